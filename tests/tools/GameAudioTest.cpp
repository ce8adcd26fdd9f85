// GameAudioTest.cpp
// The sounds and songs that soundgen and musicgen make at build time, measured
// as the game reads them: silent edges, no clipping or offset, nothing folded
// up near the top of the band, a level balance that lets the alarm stand out,
// and songs that loop without a step.
#include "OpenAL/coalhelper.h"
#include "Support/texthelper.h"
#include "linuxhelper.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{
const int RATE = 44100;
const size_t WINDOW_50MS = RATE / 20;

const char* const GAME_SOUNDS[] = {"ui/buttondown", "ui/buttonup", "shieldcharge",  "alarm",        "warp",
								   "warpin",        "speed-up",    "speed-down",    "enemy-select", "shieldhit",
								   "hullhit",       "powerup",     "crash",         "missile_lock", "repair",
								   "enemy-beam",    "missile",     "enemy-shot-01", "plasmacannon", "gunshot",
								   "explosion-01",  "explosion-02"};

// The mono 16-bit samples of a game sound, read by the game's own reader.
std::vector<int16_t> readSound(const std::string& name)
{
	int format = 0;
	int size = 0;
	int freq = 0;
	std::unique_ptr<char[]> data =
		loadWAV(loadFromHomeDir(("/assets/sounds/" + name + ".wav").c_str()).c_str(), &format, &size, &freq);
	std::vector<int16_t> samples;
	for (int i = 0; data && i + 1 < size; i += 2)
	{
		samples.push_back(
			static_cast<int16_t>(static_cast<uint8_t>(data[i]) | (static_cast<uint8_t>(data[i + 1]) << 8)));
	}
	return samples;
}

// One channel of a decoded song.
struct Song
{
	std::vector<int16_t> left;
	std::vector<int16_t> right;
};

Song decodeSong(const std::string& path)
{
	Song song;
	OggVorbis_File file;
	if (ov_fopen(path.c_str(), &file) < 0)
	{
		return song;
	}
	int channels = ov_info(&file, -1)->channels;
	std::vector<char> buffer(65536);
	std::vector<int16_t> interleaved;
	for (;;)
	{
		int section = 0;
		long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
		if (got <= 0)
		{
			break;
		}
		const int16_t* samples = reinterpret_cast<const int16_t*>(buffer.data());
		interleaved.insert(interleaved.end(), samples, samples + got / 2);
	}
	ov_clear(&file);
	for (size_t i = 0; i + 1 < interleaved.size() && channels == 2; i += 2)
	{
		song.left.push_back(interleaved[i]);
		song.right.push_back(interleaved[i + 1]);
	}
	return song;
}

// The song files that music.txt names, each once.
std::vector<std::string> listedSongs()
{
	std::string text;
	EXPECT_TRUE(loadTextFile("/assets/music/music.txt", text));
	std::set<std::string> stems;
	for (const std::string& line : splitString(text.c_str(), "\r\n"))
	{
		std::vector<std::string> fields = splitString(line.c_str(), ",");
		if (fields.size() >= 2)
		{
			stems.insert(fields[1]);
		}
	}
	std::vector<std::string> paths;
	for (const std::string& stem : stems)
	{
		paths.push_back(loadFromHomeDir(("/assets/music/" + stem + ".ogg").c_str()));
	}
	return paths;
}

double rmsOf(const std::vector<float>& x, size_t from, size_t count)
{
	double sum = 0.0;
	for (size_t i = from; i < from + count && i < x.size(); i++)
	{
		sum += static_cast<double>(x[i]) * x[i];
	}
	return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, count)));
}

std::vector<float> toFloat(const std::vector<int16_t>& samples)
{
	std::vector<float> x;
	for (int16_t s : samples)
	{
		x.push_back(static_cast<float>(s) / 32768.0f);
	}
	return x;
}

// The level of the loudest 50 ms, in dB below full scale.
double loudestWindowDb(const std::vector<int16_t>& samples)
{
	std::vector<float> x = toFloat(samples);
	double loudest = 0.0;
	for (size_t start = 0; start < x.size(); start += WINDOW_50MS / 2)
	{
		loudest = std::max(loudest, rmsOf(x, start, std::min(WINDOW_50MS, x.size() - start)));
	}
	return 20.0 * std::log10(std::max(loudest, 1e-9));
}

// The largest share of a 50 ms window's energy that lies above 15 kHz, where a
// sound made at 44.1 kHz should hold little more than the top of its noise.
double topBandShare(const std::vector<int16_t>& samples)
{
	// A Blackman-windowed sinc high-pass.
	const int TAPS = 63;
	const double CUTOFF = 15000.0 / RATE;
	const double PI = 3.14159265358979;
	std::vector<double> h(TAPS);
	for (int i = 0; i < TAPS; i++)
	{
		double m = i - (TAPS - 1) / 2.0;
		double lowPass = m == 0.0 ? 2.0 * CUTOFF : std::sin(2.0 * PI * CUTOFF * m) / (PI * m);
		double window = 0.42 - 0.5 * std::cos(2.0 * PI * i / (TAPS - 1)) + 0.08 * std::cos(4.0 * PI * i / (TAPS - 1));
		h[static_cast<size_t>(i)] = -lowPass * window;
	}
	h[(TAPS - 1) / 2] += 1.0;

	std::vector<float> x = toFloat(samples);
	std::vector<float> high(x.size(), 0.0f);
	for (size_t n = TAPS; n < x.size(); n++)
	{
		double y = 0.0;
		for (size_t k = 0; k < TAPS; k++)
		{
			y += h[k] * x[n - k];
		}
		high[n] = static_cast<float>(y);
	}
	double worst = 0.0;
	for (size_t start = TAPS; start + WINDOW_50MS <= x.size(); start += WINDOW_50MS)
	{
		double all = rmsOf(x, start, WINDOW_50MS);
		if (all > 1e-4)
		{
			double top = rmsOf(high, start, WINDOW_50MS);
			worst = std::max(worst, (top * top) / (all * all));
		}
	}
	return worst;
}

bool clips(const std::vector<int16_t>& samples)
{
	return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s == 32767 || s == -32768; });
}

// How far the song jumps from its last sample back to its first, against the
// steps it takes inside: a seamless loop jumps no further than its 99.9th
// percentile step.
void expectSeamless(const std::vector<int16_t>& x)
{
	ASSERT_GT(x.size(), 2u);
	std::vector<int> steps;
	for (size_t i = 1; i < x.size(); i++)
	{
		steps.push_back(std::abs(x[i] - x[i - 1]));
	}
	size_t rank = steps.size() * 999 / 1000;
	std::nth_element(steps.begin(), steps.begin() + static_cast<long>(rank), steps.end());
	EXPECT_LE(std::abs(x.front() - x.back()), steps[rank]);
}
} // namespace

TEST(GameSounds, StartAndEndInSilenceWithoutOffsetOrClipping)
{
	for (const char* name : GAME_SOUNDS)
	{
		SCOPED_TRACE(name);
		std::vector<int16_t> s = readSound(name);
		ASSERT_GT(s.size(), WINDOW_50MS);
		EXPECT_LE(std::abs(s.front()), 32);
		EXPECT_LE(std::abs(s.back()), 32);
		EXPECT_FALSE(clips(s));
		double mean = 0.0;
		for (int16_t v : s)
		{
			mean += v;
		}
		EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.002 * 32768.0);
		EXPECT_GT(loudestWindowDb(s), -30.0);
	}
}

TEST(GameSounds, NothingFoldsUpToTheTopOfTheBand)
{
	for (const char* name : GAME_SOUNDS)
	{
		SCOPED_TRACE(name);
		EXPECT_LT(topBandShare(readSound(name)), 0.02);
	}
}

TEST(GameSounds, AlarmStandsAboveTheSelectionBlipsAndClicks)
{
	double alarm = loudestWindowDb(readSound("alarm"));
	for (const char* name : {"enemy-select", "ui/buttondown", "ui/buttonup"})
	{
		SCOPED_TRACE(name);
		EXPECT_LT(loudestWindowDb(readSound(name)), alarm - 3.0);
	}
}

TEST(GameSongs, DecodeUnclippedAndLoopWithoutAStep)
{
	std::vector<std::string> songs = listedSongs();
	ASSERT_FALSE(songs.empty());
	for (const std::string& path : songs)
	{
		SCOPED_TRACE(path);
		Song song = decodeSong(path);
		ASSERT_GT(song.left.size(), static_cast<size_t>(RATE * 10));
		EXPECT_FALSE(clips(song.left));
		EXPECT_FALSE(clips(song.right));
		expectSeamless(song.left);
		expectSeamless(song.right);
	}
}
