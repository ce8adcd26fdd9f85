// SoundFind.cpp
// A test-only program: finds where sound effects were heard in a recording
// of the game's output (OpenAL Soft's wave-file writer). For every sound
// given it prints one line "<sound file> <seconds> <gain>" per place where
// the recording holds it, in the order heard; the gain is the sound's
// loudness there (1 as loud as the file, less for a ship far away). The
// sounds and the recording share one sample rate; a sound plays at the
// listener, so every channel of the recording carries it alike. Exit status 2
// on a file it cannot read.
#include "support/AudioFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Samples are averaged in blocks of this many frames before matching.
constexpr size_t BLOCK = 8;
// A place counts when the recording there matches the sound this well
// (normalised correlation: 1 for an exact copy at any loudness).
constexpr double MATCH = 0.8;

// The channels averaged into one and blocks of BLOCK frames into one value.
std::vector<double> blocksOf(const std::vector<short>& samples, int channels)
{
	std::vector<double> out;
	const size_t perBlock = BLOCK * static_cast<size_t>(channels);
	for (size_t at = 0; at + perBlock <= samples.size(); at += perBlock)
	{
		double sum = 0.0;
		for (size_t i = 0; i < perBlock; i++)
		{
			sum += samples[at + i];
		}
		out.push_back(sum / static_cast<double>(perBlock));
	}
	return out;
}

// A WAV file as blocks and its sample rate; empty when it cannot be read.
std::vector<double> readBlocks(const char* path, int* rate)
{
	int channels = 0;
	if (!readWavFormat(path, &channels, rate) || channels <= 0)
	{
		return {};
	}
	return blocksOf(readWavSamples(path), channels);
}

struct Match
{
	double correlation;
	double gain;
};

// How well, and how loud, the sound lies in the recording from each block.
std::vector<Match> matchesOf(const std::vector<double>& recording, const std::vector<double>& sound)
{
	std::vector<Match> matches;
	double soundEnergy = 0.0;
	for (double v : sound)
	{
		soundEnergy += v * v;
	}
	if (soundEnergy <= 0.0 || recording.size() < sound.size())
	{
		return matches;
	}
	// The recording's energy under the sound, kept running.
	double windowEnergy = 0.0;
	for (size_t i = 0; i < sound.size(); i++)
	{
		windowEnergy += recording[i] * recording[i];
	}
	for (size_t at = 0; at + sound.size() <= recording.size(); at++)
	{
		if (at > 0)
		{
			const double gone = recording[at - 1];
			const double come = recording[at + sound.size() - 1];
			windowEnergy = std::max(0.0, windowEnergy + come * come - gone * gone);
		}
		double dot = 0.0;
		for (size_t i = 0; i < sound.size(); i++)
		{
			dot += recording[at + i] * sound[i];
		}
		const double norm = std::sqrt(windowEnergy * soundEnergy);
		matches.push_back({norm > 0.0 ? dot / norm : 0.0, dot / soundEnergy});
	}
	return matches;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 3)
	{
		std::fprintf(stderr, "usage: vantrel_soundfind <recording.wav> <sound.wav>...\n");
		return 2;
	}
	int rate = 0;
	const std::vector<double> recording = readBlocks(argv[1], &rate);
	if (recording.empty() || rate <= 0)
	{
		std::fprintf(stderr, "vantrel_soundfind: cannot read the recording %s\n", argv[1]);
		return 2;
	}
	for (int s = 2; s < argc; s++)
	{
		int soundRate = 0;
		const std::vector<double> sound = readBlocks(argv[s], &soundRate);
		if (sound.empty() || soundRate != rate)
		{
			std::fprintf(stderr, "vantrel_soundfind: cannot match the sound %s\n", argv[s]);
			return 2;
		}
		const std::string file = argv[s];
		const std::string name = file.substr(file.find_last_of('/') + 1);
		// The best place of each run of good matches; the next one is looked
		// for after the sound's length.
		const std::vector<Match> matches = matchesOf(recording, sound);
		for (size_t at = 0; at < matches.size(); at++)
		{
			if (matches[at].correlation < MATCH)
			{
				continue;
			}
			size_t best = at;
			for (size_t i = at; i < matches.size() && i < at + sound.size(); i++)
			{
				best = matches[i].correlation > matches[best].correlation ? i : best;
			}
			std::printf("%s %.2f %.2f\n", name.c_str(), static_cast<double>(best * BLOCK) / rate, matches[best].gain);
			at = best + sound.size();
		}
	}
	return 0;
}
