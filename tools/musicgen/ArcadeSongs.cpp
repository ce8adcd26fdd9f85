// ArcadeSongs.cpp
// The arcade pieces, written out bar by bar: chords, bass, drums and a
// melody of fixed notes, each with an ending that rings out.
#include "ArcadeSongs.h"

#include "Mix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const std::vector<int> ADD9 = {0, 4, 7, 14};
const std::vector<int> MAJ7 = {0, 4, 7, 11};
const std::vector<int> MAJ9 = {0, 4, 7, 11, 14};
const std::vector<int> MIN7 = {0, 3, 7, 10};
const std::vector<int> MIN9 = {0, 3, 7, 10, 14};
const std::vector<int> SUS9 = {0, 5, 7, 10, 14};
const std::vector<int> DOM7 = {0, 4, 7, 10};
const std::vector<int> MAJ = {0, 4, 7};
const std::vector<int> MIN = {0, 3, 7};

struct Bar
{
	int root; // MIDI note of the root in the bass register
	std::vector<int> intervals;
};

// A note of a written melody: beat within its bar, length in beats, pitch.
struct Note
{
	double beat;
	double length;
	int pitch;
};
using Phrase = std::vector<std::vector<Note>>; // one list of notes per bar

// The chord's tones placed as close as possible around centre, ascending.
std::vector<int> voice(const Bar& bar, int centre)
{
	std::vector<int> notes;
	for (int i : bar.intervals)
	{
		int p = bar.root + i;
		while (p < centre - 6)
		{
			p += 12;
		}
		while (p >= centre + 6)
		{
			p -= 12;
		}
		if (std::find(notes.begin(), notes.end(), p) == notes.end())
		{
			notes.push_back(p);
		}
	}
	std::sort(notes.begin(), notes.end());
	return notes;
}

// The seconds a piece of this many beats and this tempo takes, with a tail.
size_t pieceFrames(double beats, float bpm, float tailSeconds)
{
	return static_cast<size_t>((beats * 60.0 / bpm + tailSeconds) * dsp::RATE);
}

void padBar(Mix& mix, const Bar& bar, double start, double beats, int centre, float velocity, float brightness,
			float reverb)
{
	std::vector<int> notes = voice(bar, centre);
	for (size_t v = 0; v < notes.size(); v++)
	{
		float pan = notes.size() > 1 ? -0.5f + static_cast<float>(v) / static_cast<float>(notes.size() - 1) : 0.0f;
		mix.pad(start, beats + 0.25, notes[v], velocity, Sends{pan, reverb, 0.0f}, brightness);
	}
}

// ---------------------------------------------------------------- Long Road Ahead

// Slow and open, in D major: a pad-and-bell introduction, the tune on bells,
// its answer an octave of air higher with a glassy arpeggio under it, a coda
// that settles, and a held last chord.
dsp::Stereo longRoadAhead()
{
	const float bpm = 62.0f;
	const Bar D = {38, ADD9}, G7 = {43, MAJ7}, G9 = {43, MAJ9}, Bm7 = {35, MIN7}, Bm9 = {35, MIN9}, Asus = {45, SUS9},
			  Aadd = {45, ADD9}, A7 = {45, DOM7}, Em9 = {40, MIN9}, Em7 = {40, MIN7};
	const std::vector<Bar> bars = {D, G9,   D,   G7, Bm7, Asus, D,  G7,   Em9, A7, Bm9, G9,
								   D, Aadd, Bm9, G9, Em7, A7,   G7, Asus, Bm7, G9, D,   D};
	const int INTRO = 2, A = 2, B = 10, CODA = 18, END = 22;
	const Phrase tuneA = {{{0, 1.5, 74}, {1.5, 0.5, 76}, {2, 2, 78}},
						  {{0, 1, 78}, {1, 1, 76}, {2, 1, 74}, {3, 1, 71}},
						  {{0, 3, 74}, {3, 1, 76}},
						  {{0, 4, 76}},
						  {{0, 1.5, 74}, {1.5, 0.5, 76}, {2, 1, 78}, {3, 1, 81}},
						  {{0, 2, 83}, {2, 1, 81}, {3, 1, 78}},
						  {{0, 2, 79}, {2, 1, 78}, {3, 1, 76}},
						  {{0, 2, 76}, {2, 2, 73}}};
	const Phrase tuneB = {{{0, 1, 71}, {1, 1, 74}, {2, 2, 78}},
						  {{0, 1.5, 79}, {1.5, 0.5, 78}, {2, 2, 74}},
						  {{0, 1, 76}, {1, 1, 78}, {2, 2, 81}},
						  {{0, 3, 83}, {3, 1, 81}},
						  {{0, 1, 78}, {1, 1, 81}, {2, 2, 86}},
						  {{0, 2, 83}, {2, 1, 81}, {3, 1, 79}},
						  {{0, 2, 78}, {2, 2, 76}},
						  {{0, 1, 76}, {1, 1, 73}, {2, 2, 69}}};
	const Phrase coda = {{{0, 2, 74}, {2, 2, 71}}, {{0, 4, 76}}, {{0, 2, 74}, {2, 2, 78}}, {{0, 4, 76}}};

	const double beats = bars.size() * 4.0;
	Mix mix(pieceFrames(beats, bpm, 8.0f), 60.0f / bpm, 1201u);
	for (int b = 0; b < static_cast<int>(bars.size()); b++)
	{
		const double at = b * 4.0;
		const bool last = b >= END;
		if (b == END)
		{
			// The last chord is held through both closing bars and beyond.
			padBar(mix, bars[b], at, 9.0, 60, 0.8f, 0.22f, 0.7f);
			mix.softBass(at, 8.0, bars[b].root, 0.5f);
			mix.softBass(at, 8.0, bars[b].root - 12, 0.35f);
		}
		else if (!last)
		{
			padBar(mix, bars[b], at, 4.0, 60, b < A ? 0.6f : 0.8f, 0.25f, 0.6f);
			if (b >= INTRO)
			{
				mix.softBass(at, 3.75, bars[b].root, 0.45f);
			}
			if (b >= B && b < CODA)
			{
				mix.softBass(at + 2.5, 1.25, bars[b].root + 7, 0.3f);
			}
		}
		// A slow glassy arpeggio under the answer and the coda.
		if (b >= B && b < END)
		{
			std::vector<int> tones = voice(bars[b], 84);
			const int order[4] = {0, 2, 1, 3};
			for (int beat = 0; beat < 4; beat++)
			{
				int pitch = tones[static_cast<size_t>(order[beat]) % tones.size()];
				mix.bell(at + beat + 0.5, 0.9, pitch, 0.35f, Sends{beat % 2 == 0 ? -0.45f : 0.45f, 0.5f, 0.35f}, 3.5f);
			}
		}
	}
	// The introduction: two high bells over the pad.
	mix.bell(0.5, 3.0, 86, 0.55f, Sends{-0.3f, 0.6f, 0.4f}, 2.0f);
	mix.bell(4.5, 3.0, 81, 0.5f, Sends{0.3f, 0.6f, 0.4f}, 2.0f);
	auto play = [&](const Phrase& phrase, int fromBar, float ratio, float velocity, float pan)
	{
		for (size_t b = 0; b < phrase.size(); b++)
		{
			for (const Note& n : phrase[b])
			{
				const double at = (fromBar + static_cast<double>(b)) * 4.0 + n.beat;
				const float accent = n.beat == 0.0 ? 1.0f : 0.85f;
				mix.bell(at, n.length, n.pitch, velocity * accent, Sends{pan, 0.5f, 0.3f}, ratio);
			}
		}
	};
	play(tuneA, A, 2.0f, 0.95f, 0.1f);
	play(tuneB, B, 1.0f, 0.9f, -0.1f);
	play(coda, CODA, 2.0f, 0.8f, 0.1f);
	// The close: the tonic in three octaves, left to ring.
	for (int pitch : {62, 69, 74, 86})
	{
		mix.bell(END * 4.0, 6.0, pitch, 0.55f, Sends{0.0f, 0.7f, 0.4f}, pitch > 80 ? 3.5f : 2.0f);
	}
	return mix.finishOnce(1.5f, 0.4f, 0.88f, 0.5f, 2.5f);
}

// ---------------------------------------------------------------- Epic Unease

// Tense, in E minor: a restless bass ostinato over low toms, a dark pad, brass
// stabs on the changes and a tune that keeps leaning on the note a semitone
// away; it builds over an arpeggio and ends on one hard E minor chord.
dsp::Stereo epicUnease()
{
	const float bpm = 96.0f;
	const Bar Em = {40, MIN}, C = {36, MAJ}, B = {35, MAJ}, B7 = {35, DOM7}, Am = {45, MIN}, F = {41, MAJ};
	const std::vector<Bar> bars = {Em, Em, C, B, Em, Em, C, Am, F, B, Em, B7, Am, B, C, B, Em};
	const int A = 4, BUILD = 12, END = 16;
	const Phrase tune = {{{0, 1.5, 76}, {1.5, 0.5, 77}, {2, 2, 76}},
						 {{0, 1, 79}, {1, 1, 78}, {2, 1, 76}, {3, 1, 75}},
						 {{0, 3, 76}, {3, 1, 72}},
						 {{0, 2, 72}, {2, 1, 74}, {3, 1, 76}},
						 {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 2, 72}},
						 {{0, 2, 75}, {2, 1, 78}, {3, 1, 81}},
						 {{0, 3, 79}, {3, 1, 76}},
						 {{0, 2, 75}, {2, 1, 71}, {3, 1, 75}},
						 {{0, 4, 76}},
						 {{0, 4, 78}},
						 {{0, 4, 79}},
						 {{0, 2, 78}, {2, 2, 75}}};
	// The bass's eighths: root, octave, and the semitone that will not settle.
	const int ostinato[8] = {0, 0, 12, 0, 1, 0, 7, 6};

	const double beats = bars.size() * 4.0;
	Mix mix(pieceFrames(beats, bpm, 6.0f), 60.0f / bpm, 1303u);
	for (int b = 0; b < static_cast<int>(bars.size()); b++)
	{
		const Bar& bar = bars[b];
		const double at = b * 4.0;
		if (b == END)
		{
			// The final hit: everything on the downbeat, then the room.
			std::vector<int> chord = voice(bar, 58);
			chord.push_back(bar.root + 24 + 7);
			for (int p : chord)
			{
				mix.brass(at, 3.0, p, 1.0f, Sends{0.0f, 0.45f, 0.0f});
			}
			mix.pluckBass(at, 3.0, bar.root - 12, 1.0f, 2.5f);
			mix.pad(at, 4.0, bar.root + 12, 0.7f, Sends{0.0f, 0.6f, 0.0f}, 0.5f);
			mix.kick(at, 1.0f);
			mix.tom(at, 40, 1.0f);
			mix.tom(at + 0.02, 33, 0.8f);
			break;
		}
		// The ostinato, from the first bar.
		for (int e = 0; e < 8; e++)
		{
			mix.pluckBass(at + e * 0.5, 0.5, bar.root + ostinato[e], e % 4 == 0 ? 1.0f : 0.75f, 2.5f);
		}
		// Low toms and a kick; snares and hats join as it builds.
		mix.kick(at, 0.9f);
		mix.kick(at + 2.5, 0.6f);
		mix.tom(at, 43, 0.8f);
		mix.tom(at + 1.5, 45, 0.6f);
		mix.tom(at + 2.0, 43, 0.7f);
		mix.tom(at + 3.0, 40, 0.75f);
		if (b >= A)
		{
			mix.snare(at + 1.0, 0.55f);
			mix.snare(at + 3.0, 0.6f);
			padBar(mix, bar, at, 4.0, 55, 0.5f, 0.5f, 0.45f);
			// Brass on each change of chord.
			if (b == A || bars[b - 1].root != bar.root || bars[b - 1].intervals != bar.intervals)
			{
				for (int p : voice(bar, 58))
				{
					mix.brass(at, 1.5, p, 0.8f, Sends{0.0f, 0.35f, 0.0f});
				}
			}
		}
		if (b >= BUILD)
		{
			for (int s = 0; s < 16; s++)
			{
				mix.hat(at + s * 0.25, s % 4 == 0 ? 0.55f : 0.3f, s == 14);
			}
			std::vector<int> tones = voice(bar, 76);
			for (int s = 0; s < 16; s++)
			{
				int pitch = tones[static_cast<size_t>(s) % tones.size()] + (s >= 8 ? 12 : 0);
				mix.arp(at + s * 0.25, 0.25, pitch, s % 4 == 0 ? 0.75f : 0.5f,
						Sends{s % 2 == 0 ? -0.35f : 0.35f, 0.15f, 0.25f});
			}
			mix.brass(at + 2.5, 0.5, bar.root + 24, 0.7f, Sends{0.0f, 0.3f, 0.0f});
		}
		if (b == A || b == BUILD)
		{
			mix.cymbal(at, 0.8f);
		}
		// A tom fill into the final hit.
		if (b == END - 1)
		{
			const int toms[6] = {52, 50, 47, 45, 43, 40};
			for (int t = 0; t < 6; t++)
			{
				mix.tom(at + 2.5 + t * 0.25, toms[t], 0.9f);
			}
		}
	}
	for (size_t b = 0; b < tune.size(); b++)
	{
		for (const Note& n : tune[b])
		{
			const double at = (A + static_cast<double>(b)) * 4.0 + n.beat;
			mix.lead(at, n.length, n.pitch, n.beat == 0.0 ? 0.9f : 0.75f, Sends{0.0f, 0.3f, 0.25f});
		}
	}
	return mix.finishOnce(0.75f, 0.3f, 0.6f, 0.79f, 1.5f);
}
} // namespace

bool composeArcadePiece(const std::string& stem, dsp::Stereo& out, std::string& title)
{
	if (stem == "long_road_ahead")
	{
		title = "Long Road Ahead";
		out = longRoadAhead();
		return true;
	}
	if (stem == "epic_unease")
	{
		title = "Epic Unease";
		out = epicUnease();
		return true;
	}
	return false;
}
