// Composer.cpp
// Arrangements by style, and a melody writer that builds phrases from rhythm
// patterns, chord tones and stepwise motion, repeating its motifs the way a
// tune does (statement, answer, contrast, return).
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace dsp;

namespace
{
// Scales are semitone offsets from the song's key, and inScale matches a pitch's class relative to
// song.key against them. For example, with key 2 and DORIAN, pitch 65 gives pitchClass(63) = 3,
// which is listed, so the pitch is in the scale.
const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> DORIAN = {0, 2, 3, 5, 7, 9, 10};

// Chord shapes.
const std::vector<int> MIN9 = {0, 3, 7, 10, 14};
// An interval of 14 is a ninth. inChord folds it to pitch class 2, and voiceChord may place it
// below the root's octave.
const std::vector<int> MAJ9 = {0, 4, 7, 11, 14};
const std::vector<int> MIN7 = {0, 3, 7, 10};
const std::vector<int> MAJ7 = {0, 4, 7, 11};
const std::vector<int> DOM7 = {0, 4, 7, 10};
const std::vector<int> DOM9 = {0, 4, 7, 10, 14};
const std::vector<int> SUS9 = {0, 5, 7, 10, 14};
const std::vector<int> ADD9 = {0, 4, 7, 14};
const std::vector<int> MADD9 = {0, 3, 7, 14};
const std::vector<int> MAJ6 = {0, 4, 7, 9};
const std::vector<int> MAJ = {0, 4, 7};
const std::vector<int> MIN = {0, 3, 7};

// One hit of a rhythm pattern. The patterns below span eight beats (two bars), and start is
// measured from the phrase start.
struct Hit
{
	double start;  // beats from the phrase start
	double length; // beats
};
using Rhythm = std::vector<Hit>;

// Unlike Hit.start, start here is an absolute beat from the song start (phrase base plus hit
// start), ready to pass to Mix.
struct MelodyNote
{
	double start;
	double length;
	int pitch;
};

int pitchClass(int pitch)
{
	// The double modulo keeps negative pitches in 0..11: for -1, -1 % 12 = -1, then +12 gives 11.
	return ((pitch % 12) + 12) % 12;
}

bool inChord(int pitch, const Chord& chord)
{
	// Matching by pitch class means any octave of a chord tone, and the ninth's folded class,
	// count as in the chord.
	for (int i : chord.intervals)
	{
		if (pitchClass(chord.root + i) == pitchClass(pitch))
		{
			return true;
		}
	}
	return false;
}

// The chord's tones placed as close as possible around centre.
std::vector<int> voiceChord(const Chord& chord, int centre)
{
	// Each tone is folded into [centre-6, centre+6), duplicates are dropped and the result is
	// sorted. Root 38 with MIN9 around 60 gives {57, 60, 62, 64, 65}.
	std::vector<int> notes;
	for (int i : chord.intervals)
	{
		int p = chord.root + i;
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

// Every chord tone between low and high, ascending.
std::vector<int> chordTonesIn(const Chord& chord, int low, int high)
{
	std::vector<int> tones;
	// Inclusive at both ends, one semitone at a time. The result is empty when no chord tone lies
	// in the span.
	for (int p = low; p <= high; p++)
	{
		if (inChord(p, chord))
		{
			tones.push_back(p);
		}
	}
	return tones;
}

int nearestChordTone(int pitch, const Chord& chord)
{
	// Searches outward one semitone at a time and tries upward before downward, so ties go up. For
	// root 36 MAJ and pitch 62, 64 is found before 60. If the chord has no intervals, the pitch
	// comes back unchanged.
	for (int d = 0; d < 12; d++)
	{
		if (inChord(pitch + d, chord))
		{
			return pitch + d;
		}
		if (inChord(pitch - d, chord))
		{
			return pitch - d;
		}
	}
	return pitch;
}

bool inScale(int pitch, const Song& song)
{
	int pc = pitchClass(pitch - song.key);
	return std::find(song.scale.begin(), song.scale.end(), pc) != song.scale.end();
}

// Moves a pitch by whole scale steps (snapping it onto the scale first).
int scaleStep(int pitch, int steps, const Song& song)
{
	// Off-scale pitches are snapped downward before stepping, so zero steps just snaps. In D
	// dorian (key 2), 66 snaps to 65, and one step up then reaches 67.
	while (!inScale(pitch, song))
	{
		pitch--;
	}
	int dir = steps > 0 ? 1 : -1;
	for (int s = 0; s != steps; s += dir)
	{
		do
		{
			pitch += dir;
		} while (!inScale(pitch, song));
	}
	return pitch;
}

// A scale note a semitone from a chord tone that lies outside the scale (the
// raised seventh of a minor key's dominant) takes the chord's note instead.
int fitToChord(int pitch, const Chord& chord, const Song& song)
{
	// Below is tried before above. In A minor (key 9) over root 40 MAJ, pitch 67 becomes 68,
	// because 68 is a chord tone whose class 11 is not in MINOR.
	for (int d : {-1, 1})
	{
		if (inChord(pitch + d, chord) && !inScale(pitch + d, song))
		{
			return pitch + d;
		}
	}
	return pitch;
}

const Chord& chordAt(const Song& song, double beat)
{
	// floor keeps negative beats in the right bar, and the double modulo wraps either way round
	// the bar list. With 16 bars, beat 70 is bar 17, which reads bar 1, so phrases that run past
	// the end follow the loop.
	int bar = static_cast<int>(std::floor(beat / 4.0));
	int bars = static_cast<int>(song.bars.size());
	return song.bars[static_cast<size_t>(((bar % bars) + bars) % bars)];
}

bool isStrong(const Hit& hit)
{
	// Strong means starting on beat 0 or 2 of a two-beat grid, or lasting at least 1.5 beats.
	// {1.5, 1.5} is strong by length; {3, 1} is weak.
	return std::fmod(hit.start, 2.0) == 0.0 || hit.length >= 1.5;
}

// Writes melodies within [low, high] from the song's chords and scale, drawing from the mix's
// random stream. previous carries the last pitch from one phrase to the next, so phrases join up.
// repeat reads notes that earlier calls appended, so section's call order matters.
class MelodyWriter
{
public:
	// previous starts mid-range, so 64..79 starts the first phrase around 71.
	MelodyWriter(const Song& song, Rng& rng, int low, int high)
		: song(song)
		, rng(rng)
		, low(low)
		, high(high)
		, previous((low + high) / 2)
	{
	}

	// Four two-bar phrases from bar: a motif, its answer on the new chords, a
	// contrasting phrase, and the motif again ending on the tonic chord's root.
	std::vector<MelodyNote> section(int bar, const Rhythm& motif, const Rhythm& contrast)
	{
		// Eight bars (32 beats) in all. Both repeats reuse the motif's step list; the contrast's
		// list is discarded. Only the final phrase closes on the root.
		std::vector<MelodyNote> notes;
		double base = bar * 4.0;
		std::vector<int> steps = fresh(base, motif, notes, false);
		repeat(base + 8.0, motif, steps, notes, false);
		fresh(base + 16.0, contrast, notes, false);
		repeat(base + 24.0, motif, steps, notes, true);
		return notes;
	}

private:
	// Shifts by octaves into range and turns dir back toward the middle, so the following notes
	// head away from the edge just crossed. The ranges passed in span 15 to 19 semitones.
	int clampToRange(int pitch, int& dir)
	{
		while (pitch > high)
		{
			pitch -= 12;
			dir = -1;
		}
		while (pitch < low)
		{
			pitch += 12;
			dir = 1;
		}
		return pitch;
	}

	// A new phrase; returns its motion in scale steps for later repeats.
	std::vector<int> fresh(double base, const Rhythm& rhythm, std::vector<MelodyNote>& out, bool close)
	{
		// The first note sits near previous. Strong notes and the last note jump to chord tones
		// within a fourth. Weak notes move one or two scale steps. The order of rng calls is
		// fixed, so a song's seed reproduces the same tune.
		std::vector<int> steps;
		int dir = rng.uniform() < 0.5f ? 1 : -1;
		int pitch = previous;
		for (size_t i = 0; i < rhythm.size(); i++)
		{
			const Hit& hit = rhythm[i];
			double at = base + hit.start;
			const Chord& chord = chordAt(song, at);
			// The turn falls at the middle hit, which is index 3 for a seven-hit rhythm.
			if (i == rhythm.size() / 2)
			{
				dir = -dir; // an arch: up then down, or down then up
			}
			int next = pitch;
			if (i == 0)
			{
				// A jitter of up to two semitones either way, then snapped to a chord tone.
				next = nearestChordTone(pitch + rng.range(-2, 2), chord);
			}
			else if (isStrong(hit) || i + 1 == rhythm.size())
			{
				std::vector<int> tones = chordTonesIn(chord, pitch - 5, pitch + 5);
				std::vector<int> ahead;
				for (int t : tones)
				{
					if ((t - pitch) * dir > 0)
					{
						ahead.push_back(t);
					}
				}
				// Tones in the current direction are preferred; otherwise tones either way are
				// used. Only when nothing lies within five semitones does it fall back to the
				// nearest chord tone.
				const std::vector<int>& pool = ahead.empty() ? tones : ahead;
				next = pool.empty() ? nearestChordTone(pitch, chord)
									: pool[static_cast<size_t>(rng.range(0, static_cast<int>(pool.size()) - 1))];
			}
			else
			{
				// 75% one step and 25% two steps; 80% of moves follow dir.
				int size = rng.uniform() < 0.75f ? 1 : 2;
				int way = rng.uniform() < 0.8f ? dir : -dir;
				// Snapping to the chord after the step lets a minor key's weak notes take a
				// dominant's raised seventh.
				next = fitToChord(scaleStep(pitch, size * way, song), chord, song);
			}
			next = clampToRange(next, dir);
			if (close && i + 1 == rhythm.size())
			{
				next = closeOnRoot(next, chord);
			}
			// The step is measured to the final pitch, after any clamping octave shift and root
			// close, so a repeat reproduces the same motion. The first entry is 0 because repeat
			// never reads steps[0].
			steps.push_back(i == 0 ? 0 : scaleDistance(pitch, next));
			pitch = next;
			out.push_back({at, hit.length, pitch});
		}
		previous = pitch;
		return steps;
	}

	// The same rhythm and motion, started on a tone of the chord now sounding;
	// long and strong notes are bent onto the harmony.
	void repeat(double base, const Rhythm& rhythm, const std::vector<int>& steps, std::vector<MelodyNote>& out,
				bool close)
	{
		const Chord& first = chordAt(song, base);
		// Starts from the note written rhythm.size() notes back, snapped to the chord at base. In
		// section's first repeat, that is the motif's first note.
		int pitch = nearestChordTone(out.empty() ? previous : out[out.size() - rhythm.size()].pitch, first);
		int dir = 1;
		pitch = clampToRange(pitch, dir);
		for (size_t i = 0; i < rhythm.size(); i++)
		{
			double at = base + rhythm[i].start;
			const Chord& chord = chordAt(song, at);
			if (i > 0)
			{
				// Needs steps to be at least as long as rhythm; section always pairs the motif's
				// own steps with the motif.
				pitch = scaleStep(pitch, steps[i], song);
			}
			// Only strong notes are forced onto the chord, but every note goes through fitToChord.
			if (isStrong(rhythm[i]) && !inChord(pitch, chord))
			{
				pitch = nearestChordTone(pitch, chord);
			}
			pitch = fitToChord(pitch, chord, song);
			pitch = clampToRange(pitch, dir);
			if (close && i + 1 == rhythm.size())
			{
				pitch = closeOnRoot(pitch, chord);
			}
			out.push_back({at, rhythm[i].length, pitch});
		}
		previous = pitch;
	}

	int closeOnRoot(int pitch, const Chord& chord)
	{
		// 99 exceeds any distance within the ranges used. The strict < keeps the lower of two
		// equally near roots, and with no root in range the pitch is returned as is. For root 36
		// in 64..79, pitch 70 becomes 72.
		int best = pitch;
		int bestDistance = 99;
		for (int p = low; p <= high; p++)
		{
			if (pitchClass(p) == pitchClass(chord.root) && std::abs(p - pitch) < bestDistance)
			{
				best = p;
				bestDistance = std::abs(p - pitch);
			}
		}
		return best;
	}

	int scaleDistance(int from, int to) const
	{
		// Counts scale steps from a start snapped downward, stopping on reaching or passing to. In
		// D dorian, 62 to 67 runs 64, 65, 67, giving 3; equal pitches give 0.
		int steps = 0;
		int p = from;
		while (!inScale(p, song))
		{
			p--;
		}
		int dir = to > from ? 1 : -1;
		while ((to - p) * dir > 0)
		{
			p = scaleStep(p, dir, song);
			steps += dir;
		}
		return steps;
	}

	// Held by reference, so the song and the Mix that owns rng must outlive the writer.
	const Song& song;
	Rng& rng;
	int low;
	int high;
	int previous;
};

// How many beats the chord at bar lasts (bars holding the same chord merge).
int chordSpanBars(const Song& song, int bar)
{
	// Counts bars, not beats, and does not wrap past the last bar. A progression built with
	// bars(..., 2, 2) gives a span of 2 at each chord's first bar.
	int span = 1;
	int bars = static_cast<int>(song.bars.size());
	while (bar + span < bars &&
		   song.bars[static_cast<size_t>(bar + span)].root == song.bars[static_cast<size_t>(bar)].root &&
		   song.bars[static_cast<size_t>(bar + span)].intervals == song.bars[static_cast<size_t>(bar)].intervals)
	{
		span++;
	}
	return span;
}

// Sustained chords, one pad voice per note, tied across repeated bars.
void padChords(Mix& mix, const Song& song, int fromBar, int toBar, int centre, float velocity, float brightness,
			   float reverb)
{
	for (int bar = fromBar; bar < toBar;)
	{
		// The span is cut at toBar. Each pad runs a quarter beat into the next chord so the change
		// overlaps.
		int span = std::min(chordSpanBars(song, bar), toBar - bar);
		std::vector<int> notes = voiceChord(song.bars[static_cast<size_t>(bar)], centre);
		for (size_t v = 0; v < notes.size(); v++)
		{
			// Voices fan out from -0.5 (lowest) to +0.5 (highest); a single voice is centred.
			float pan = notes.size() > 1 ? -0.5f + static_cast<float>(v) / static_cast<float>(notes.size() - 1) : 0.0f;
			mix.pad(bar * 4.0, span * 4.0 + 0.25, notes[v], velocity, Sends{pan, reverb, 0.0f}, brightness);
		}
		bar += span;
	}
}

void playMelody(Mix& mix, const std::vector<MelodyNote>& notes, int instrument, const Sends& sends, float velocity)
{
	for (size_t i = 0; i < notes.size(); i++)
	{
		const MelodyNote& n = notes[i];
		// Notes on a bar's downbeat get the full velocity, and all others 85% of it.
		float accent = std::fmod(n.start, 4.0) == 0.0 ? 1.0f : 0.85f;
		switch (instrument)
		{
		// Instruments 0 and 1 are bells that differ only in the last argument, 2.0 or 1.0; any
		// other value uses the lead.
		case 0:
			mix.bell(n.start, n.length, n.pitch, velocity * accent, sends, 2.0f);
			break;
		case 1:
			mix.bell(n.start, n.length, n.pitch, velocity * accent, sends, 1.0f);
			break;
		default:
			mix.lead(n.start, n.length, n.pitch, velocity * accent, sends);
			break;
		}
	}
}

void arrangeSpace(Mix& mix, const Song& song)
{
	int bars = static_cast<int>(song.bars.size());
	Rng& rng = mix.rng();
	padChords(mix, song, 0, bars, 60, 0.85f, 0.3f, 0.6f);
	for (int bar = 0; bar < bars;)
	{
		int span = chordSpanBars(song, bar);
		// One bass note per merged chord span, released a quarter beat before the change.
		mix.softBass(bar * 4.0, span * 4.0 - 0.25, song.bars[static_cast<size_t>(bar)].root, 0.5f);
		bar += span;
	}
	// A slow, glassy arpeggio in the second half.
	const int order[8] = {0, 2, 1, 3, 2, 4, 3, 1};
	// Starts at half the song's beats, so with 16 bars this covers beats 32 to 63.
	for (int beat = bars * 2; beat < bars * 4; beat++)
	{
		const Chord& chord = chordAt(song, beat);
		std::vector<int> tones = chordTonesIn(chord, 72, 88);
		// About one beat in five is left silent at random.
		if (tones.empty() || rng.uniform() < 0.2f)
		{
			continue;
		}
		// The order index wraps modulo the tone count, so chords with fewer tones in 72..88 still
		// cycle.
		int pitch = tones[static_cast<size_t>(order[beat % 8]) % tones.size()];
		float pan = beat % 2 == 0 ? -0.45f : 0.45f;
		mix.bell(beat, 0.9, pitch, 0.45f, Sends{pan, 0.5f, 0.35f}, 3.5f);
	}
	MelodyWriter writer(song, rng, 64, 79);
	const Rhythm motif = {{0, 3}, {3, 1}, {4, 4}};
	const Rhythm answer = {{0, 1.5}, {1.5, 1.5}, {3, 1}, {4, 2}, {6, 2}};
	const Rhythm drift = {{1, 2}, {3, 1}, {4, 3}};
	playMelody(mix, writer.section(0, motif, answer), 0, Sends{0.1f, 0.5f, 0.3f}, 1.0f);
	// The second section starts at bar 8 and fits only songs of 16 bars or more; every Space song
	// here has 16.
	if (bars >= 16)
	{
		playMelody(mix, writer.section(8, drift, motif), 0, Sends{-0.1f, 0.5f, 0.3f}, 0.9f);
	}
}

void arrangeStation(Mix& mix, const Song& song)
{
	int bars = static_cast<int>(song.bars.size());
	Rng& rng = mix.rng();
	padChords(mix, song, 0, bars, 60, 0.4f, 0.2f, 0.4f);
	const Hit comp[3] = {{0.0, 1.0}, {1.5, 1.0}, {3.0, 0.75}};
	const float compVelocity[3] = {0.8f, 0.6f, 0.65f};
	for (int bar = 0; bar < bars; bar++)
	{
		const Chord& chord = song.bars[static_cast<size_t>(bar)];
		// Wraps to bar 0, so the last bar's bass leads back into the loop.
		const Chord& next = song.bars[static_cast<size_t>((bar + 1) % bars)];
		std::vector<int> notes = voiceChord(chord, 64);
		for (int h = 0; h < 3; h++)
		{
			for (int p : notes)
			{
				mix.electricPiano(bar * 4.0 + comp[h].start, comp[h].length, p, compVelocity[h],
								  Sends{0.0f, 0.3f, 0.0f});
			}
		}
		// Bass: root, root, fifth, then a step that leads to the next chord.
		double b = bar * 4.0;
		int root = chord.root;
		// A semitone below a higher next root, and otherwise a semitone above. If that is more
		// than 7 semitones from the current root, the fifth is used instead: root 36 before 46
		// would give 45, which becomes 43.
		int approach = next.root + (next.root > root ? -1 : 1);
		if (std::abs(approach - root) > 7)
		{
			approach = root + 7;
		}
		mix.softBass(b, 1.4, root, 0.8f);
		mix.softBass(b + 1.5, 0.45, root, 0.6f);
		mix.softBass(b + 2.0, 0.9, root + 7, 0.7f);
		mix.softBass(b + 3.0, 0.9, approach, 0.65f);
		// Drums: a soft kick, a rim click and a shaker.
		mix.kick(b, 0.55f);
		mix.kick(b + 2.5, 0.4f);
		mix.rim(b + 1.0, 0.6f);
		mix.rim(b + 3.0, 0.6f);
		for (int s = 0; s < 8; s++)
		{
			mix.shaker(b + s * 0.5, s % 2 == 1 ? 0.7f : 0.4f);
		}
		// Only in the second half of the bars.
		if (bar >= bars / 2)
		{
			mix.hat(b + 3.5, 0.35f, true);
		}
	}
	MelodyWriter writer(song, rng, 65, 81);
	const Rhythm motif = {{0, 1}, {1, 0.5}, {1.5, 1.5}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
	const Rhythm answer = {{0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 1.5}, {4, 1}, {5, 1}, {6, 1.5}};
	const Rhythm lift = {{0, 1.5}, {1.5, 0.5}, {2, 2}, {4, 0.5}, {4.5, 0.5}, {5, 1}, {6, 2}};
	playMelody(mix, writer.section(0, motif, answer), 1, Sends{0.15f, 0.35f, 0.2f}, 0.75f);
	if (bars >= 16)
	{
		playMelody(mix, writer.section(8, lift, motif), 1, Sends{0.15f, 0.35f, 0.2f}, 0.75f);
	}
}

void drumFill(Mix& mix, double bar, float strength)
{
	for (int s = 0; s < 4; s++)
	{
		// Four sixteenths from beat 3 with rising velocity: 0.5, 0.65, 0.8 and 0.95 times
		// strength.
		mix.snare(bar * 4.0 + 3.0 + s * 0.25, strength * (0.5f + 0.15f * static_cast<float>(s)));
	}
}

void arrangeAction(Mix& mix, const Song& song)
{
	int bars = static_cast<int>(song.bars.size());
	Rng& rng = mix.rng();
	padChords(mix, song, 0, bars, 62, 0.5f, 0.5f, 0.35f);
	for (int bar = 0; bar < bars; bar++)
	{
		const Chord& chord = song.bars[static_cast<size_t>(bar)];
		double b = bar * 4.0;
		// Sections are eight bars long. Section 0 lacks the pushed kick, and section 1 drops the
		// arpeggio.
		int section = bar / 8;
		for (int beat = 0; beat < 4; beat++)
		{
			mix.kick(b + beat, 0.9f);
			mix.hat(b + beat + 0.5, 0.8f, beat == 3);
			mix.hat(b + beat, 0.45f, false);
		}
		if (section > 0)
		{
			mix.kick(b + 2.75, 0.6f);
		}
		mix.snare(b + 1.0, 0.85f);
		// Every eighth bar swaps the beat-3 snare for the fill.
		if (bar % 8 == 7)
		{
			drumFill(mix, bar, 0.9f);
		}
		else
		{
			mix.snare(b + 3.0, 0.85f);
		}
		if (bar % 8 == 0)
		{
			mix.cymbal(b, 0.8f);
		}
		// Driving eighths on the root, an octave leap at the end of the bar.
		for (int e = 0; e < 8; e++)
		{
			int pitch = chord.root + (e == 7 ? 12 : 0);
			mix.pluckBass(b + e * 0.5, 0.5, pitch, e % 2 == 0 ? 0.95f : 0.75f, 2.0f);
		}
		// Sixteenth arpeggios up and down the chord, except in the middle section.
		if (section != 1)
		{
			std::vector<int> tones = chordTonesIn(chord, 64, 84);
			const int shape[8] = {0, 1, 2, 3, 4, 3, 2, 1};
			for (int s = 0; s < 16 && !tones.empty(); s++)
			{
				// Index 4 wraps modulo the tone count if fewer than five tones fall in 64..84.
				int pitch = tones[static_cast<size_t>(shape[s % 8]) % tones.size()];
				mix.arp(b + s * 0.25, 0.25, pitch, s % 4 == 0 ? 0.9f : 0.6f,
						Sends{s % 2 == 0 ? -0.3f : 0.3f, 0.15f, 0.3f});
			}
		}
	}
	// The melody starts at bar 8 and leaves the first eight bars to the groove. Each of the two
	// sections is eight bars, so 24 bars are needed; every Action song has exactly 24.
	if (bars >= 24)
	{
		MelodyWriter writer(song, rng, 67, 84);
		const Rhythm motif = {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 1.5}, {4, 0.5}, {4.5, 0.5}, {5, 1}, {6, 2}};
		const Rhythm answer = {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
		const Rhythm run = {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 2}, {4, 0.75}, {4.75, 0.75}, {5.5, 0.5}, {6, 2}};
		playMelody(mix, writer.section(8, motif, answer), 2, Sends{0.0f, 0.25f, 0.25f}, 0.9f);
		playMelody(mix, writer.section(16, run, motif), 2, Sends{0.0f, 0.25f, 0.25f}, 0.95f);
	}
}

void arrangeBattle(Mix& mix, const Song& song)
{
	int bars = static_cast<int>(song.bars.size());
	Rng& rng = mix.rng();
	// Sixteenth-step patterns: the kick sounds on 7 of the 16 steps, and the gallop drives the
	// bass on 12.
	const bool kickSteps[16] = {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0};
	const bool gallop[16] = {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1};
	for (int bar = 0; bar < bars; bar++)
	{
		const Chord& chord = song.bars[static_cast<size_t>(bar)];
		double b = bar * 4.0;
		int section = bar / 8;
		for (int s = 0; s < 16; s++)
		{
			double at = b + s * 0.25;
			if (kickSteps[s])
			{
				mix.kick(at, s % 4 == 0 ? 1.0f : 0.75f);
			}
			mix.hat(at, s % 2 == 0 ? 0.55f : 0.3f, false);
			if (gallop[s])
			{
				mix.pluckBass(at, 0.25, chord.root, s % 4 == 0 ? 1.0f : 0.7f, 3.0f);
			}
		}
		// Every eighth bar drops the beat-3 snare for a descending tom fill from beat 2.5.
		if (bar % 8 == 7)
		{
			mix.snare(b + 1.0, 0.9f);
			const int toms[6] = {52, 50, 47, 45, 43, 40};
			for (int t = 0; t < 6; t++)
			{
				mix.tom(b + 2.5 + t * 0.25, toms[t], 0.9f);
			}
		}
		else
		{
			mix.snare(b + 1.0, 0.9f);
			mix.snare(b + 3.0, 0.9f);
		}
		if (bar % 8 == 0)
		{
			mix.cymbal(b, 0.9f);
		}
		std::vector<int> notes = voiceChord(chord, 62);
		if (section != 1)
		{
			// Brass stabs: a long hit and two pushes.
			for (int p : notes)
			{
				mix.brass(b, 1.5, p, 0.9f, Sends{0.0f, 0.3f, 0.0f});
				mix.brass(b + 2.5, 0.5, p, 0.75f, Sends{0.0f, 0.3f, 0.0f});
				mix.brass(b + 3.0, 0.75, p, 0.8f, Sends{0.0f, 0.3f, 0.0f});
			}
		}
		else
		{
			for (size_t v = 0; v < notes.size(); v++)
			{
				// The pan spreads as v/4, so five voices span -0.4 to +0.4, while a triad spans
				// -0.4 to 0.
				mix.pad(b, 4.25, notes[v], 0.55f, Sends{-0.4f + 0.8f * static_cast<float>(v) / 4.0f, 0.4f, 0.0f}, 0.6f);
			}
		}
		// Section 2 adds a rising sixteenth arpeggio that cycles through the tones in 67..86.
		if (section == 2)
		{
			std::vector<int> tones = chordTonesIn(chord, 67, 86);
			for (int s = 0; s < 16 && !tones.empty(); s++)
			{
				int pitch = tones[static_cast<size_t>(s) % tones.size()];
				mix.arp(b + s * 0.25, 0.25, pitch, s % 4 == 0 ? 0.8f : 0.5f,
						Sends{s % 2 == 0 ? -0.35f : 0.35f, 0.1f, 0.25f});
			}
		}
	}
	if (bars >= 24)
	{
		MelodyWriter writer(song, rng, 67, 86);
		const Rhythm motif = {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
		const Rhythm charge = {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 2},
							   {4, 0.5}, {4.5, 0.5}, {5, 1},   {6, 2}};
		const Rhythm hold = {{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}};
		playMelody(mix, writer.section(8, motif, charge), 2, Sends{0.0f, 0.3f, 0.2f}, 0.95f);
		playMelody(mix, writer.section(16, hold, motif), 2, Sends{0.0f, 0.3f, 0.2f}, 1.0f);
	}
}

// Repeats a list of chords to fill a number of bars, each chord held barsEach.
std::vector<Chord> bars(std::vector<Chord> chords, int barsEach, int repeats)
{
	// Each chord is repeated barsEach times in a row, then the whole list repeats: {A, B} with 2
	// and 2 gives A A B B A A B B. Zero repeats gives an empty list.
	std::vector<Chord> out;
	for (int r = 0; r < repeats; r++)
	{
		for (const Chord& c : chords)
		{
			for (int b = 0; b < barsEach; b++)
			{
				out.push_back(c);
			}
		}
	}
	return out;
}

// Concatenates the parts in the order given.
std::vector<Chord> join(std::initializer_list<std::vector<Chord>> parts)
{
	std::vector<Chord> out;
	for (const std::vector<Chord>& p : parts)
	{
		out.insert(out.end(), p.begin(), p.end());
	}
	return out;
}
} // namespace

const std::vector<Song>& allSongs()
{
	// Built once on first call; the references and pointers handed out stay valid for the rest of
	// the program. Space and Station songs have 16 bars and Action and Battle songs have 24, which
	// decides which melody sections they get.
	static const std::vector<Song> songs = {
		{"space_quiet_orbit", "Quiet Orbit", SongKind::Space, 66.0f, 2, DORIAN,
		 bars({{38, MIN9}, {46, MAJ9}, {41, MAJ9}, {36, ADD9}}, 2, 2), 101},
		{"space_long_drift", "Long Drift", SongKind::Space, 63.0f, 4, MAJOR,
		 bars({{40, MAJ9}, {37, MIN9}, {45, MAJ9}, {47, SUS9}}, 2, 2), 202},
		{"space_far_lanterns", "Far Lanterns", SongKind::Space, 64.0f, 9, MINOR,
		 bars({{45, MIN9}, {41, MAJ9}, {36, MAJ9}, {43, {0, 4, 7, 9, 14}}}, 2, 2), 303},
		{"station_docking_lights", "Docking Lights", SongKind::Station, 84.0f, 5, MAJOR,
		 join({bars({{41, MAJ9}, {38, MIN9}, {43, MIN9}, {36, SUS9}}, 1, 2),
			   bars({{46, MAJ7}, {45, MIN7}, {43, MIN9}, {36, DOM9}}, 1, 2)}),
		 404},
		{"station_concourse", "Concourse", SongKind::Station, 90.0f, 10, MAJOR,
		 join({bars({{46, MAJ9}, {43, MIN9}, {39, MAJ9}, {41, MAJ6}}, 1, 2),
			   bars({{36, MIN9}, {41, DOM9}, {38, MIN7}, {43, MIN9}, {36, MIN9}, {41, DOM9}, {39, MAJ9}, {41, SUS9}}, 1,
					1)}),
		 505},
		{"action_pursuit", "Pursuit", SongKind::Action, 126.0f, 4, MINOR,
		 join({bars({{40, MADD9}, {36, ADD9}, {43, MAJ}, {38, MAJ}}, 1, 2),
			   bars({{40, MIN}, {36, MAJ}, {45, MIN}, {47, MAJ}}, 1, 2),
			   bars({{36, ADD9}, {38, MAJ}, {40, MIN}, {40, MADD9}, {36, MAJ}, {38, MAJ}, {47, MAJ}, {47, DOM7}}, 1,
					1)}),
		 606},
		{"action_hard_burn", "Hard Burn", SongKind::Action, 132.0f, 7, MINOR,
		 join({bars({{43, MIN}, {39, MAJ}, {46, MAJ}, {41, MAJ}}, 1, 2),
			   bars({{36, MIN}, {43, MIN}, {39, MAJ}, {38, MAJ}}, 1, 2),
			   bars({{39, MAJ}, {41, MAJ}, {43, MIN}, {43, MADD9}, {39, MAJ7}, {41, MAJ}, {38, MAJ}, {38, DOM7}}, 1,
					1)}),
		 707},
		{"battle_broadside", "Broadside", SongKind::Battle, 144.0f, 0, MINOR,
		 join({bars({{36, MIN}, {44, MAJ}, {41, MIN}, {43, MAJ}}, 1, 2),
			   bars({{36, MIN}, {46, MAJ}, {44, MAJ}, {43, MAJ}}, 1, 2),
			   bars({{41, MIN}, {44, MAJ}, {46, MAJ}, {43, MAJ}}, 1, 2)}),
		 808},
		{"battle_last_stand", "Last Stand", SongKind::Battle, 150.0f, 2, MINOR,
		 join({bars({{38, MIN}, {46, MAJ}, {36, MAJ}, {45, MAJ}}, 1, 2),
			   bars({{43, MIN}, {38, MIN}, {46, MAJ}, {45, MAJ}}, 1, 2),
			   bars({{38, MIN}, {41, MAJ}, {36, MAJ}, {45, DOM7}}, 1, 2)}),
		 909},
	};
	return songs;
}

const Song* findSong(const std::string& stem)
{
	// A linear search by stem. It returns a pointer into the static list, or nullptr for an
	// unknown stem.
	for (const Song& song : allSongs())
	{
		if (stem == song.stem)
		{
			return &song;
		}
	}
	return nullptr;
}

dsp::Stereo composeSong(const Song& song)
{
	// The Vorbis encoder overshoots the peaks of a dense, drum-heavy mix by up
	// to about 1 dB, so those songs keep 2 dB of headroom to decode unclipped.
	const float SONG_PEAK_DENSE = 0.79f;
	// Whole frames per beat keep every bar, and so the loop, on the grid.
	size_t framesPerBeat = static_cast<size_t>(std::lround(60.0 / song.bpm * RATE));
	// The loop length is a whole number of rounded beats: four per bar times the bar count.
	size_t loopFrames = framesPerBeat * 4 * song.bars.size();
	// Derived from the rounded frame count, so Mix's beat timing matches the frames exactly.
	float beatSeconds = static_cast<float>(framesPerBeat) / static_cast<float>(RATE);
	Mix mix(loopFrames, beatSeconds, song.seed);
	switch (song.kind)
	{
	case SongKind::Space:
		arrangeSpace(mix, song);
		return mix.finish(1.5f, 0.45f, 0.85f, 0.5f);
	case SongKind::Station:
		arrangeStation(mix, song);
		return mix.finish(0.75f, 0.3f, 0.6f, 0.62f);
	case SongKind::Action:
		arrangeAction(mix, song);
		return mix.finish(0.75f, 0.3f, 0.55f, SONG_PEAK_DENSE);
	case SongKind::Battle:
		arrangeBattle(mix, song);
		return mix.finish(0.75f, 0.25f, 0.5f, SONG_PEAK_DENSE);
	}
	// Reached only for a kind outside the four handled above.
	return mix.finish(0.75f, 0.3f, 0.5f, 0.8f);
}
