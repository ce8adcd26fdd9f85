// soundgen.cpp
// Makes the game's sound effects: the two interface clicks and the flight
// sounds, each synthesised from oscillators, noise and envelopes and written
// as 16-bit mono WAV files below the asset folder given on the command line.
#include "dsp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace dsp;

namespace
{
using Samples = std::vector<float>;

// The length is cut down to a whole number of samples, so a sound always holds floor(seconds ×
// RATE) zeros; every generator sizes its loop from this vector.
Samples silence(float seconds)
{
	return Samples(static_cast<size_t>(seconds * static_cast<float>(RATE)), 0.0f);
}

// Turns a sample index into seconds from the start, so all envelopes and glides below are written
// in time rather than in samples.
float timeOf(size_t i)
{
	return static_cast<float>(i) / static_cast<float>(RATE);
}

// A gate that opens over attack seconds from t = 0 and closes over the last
// release seconds before t = length.
float fade(float t, float length, float attack, float release)
{
	// Both ramps are clamped to 0..1 and multiplied, so the gate is 1 in the middle and 0 outside
	// 0..length. For example, length 0.2, attack 0.006 and t = 0.003 give 0.5 × 1 = 0.5. attack
	// and release must be above zero.
	return clampf(t / attack, 0.0f, 1.0f) * clampf((length - t) / release, 0.0f, 1.0f);
}

// Exponential glide from a to b over the fraction x in 0..1.
float glide(float a, float b, float x)
{
	// a must be non-zero and b / a positive for the power to be defined. x is clamped, so the
	// value holds at b once the glide is over. For example, glide(1900, 1350, 0.5) = 1900 ×
	// sqrt(1350 / 1900) ≈ 1602 Hz, below the linear midpoint of 1625.
	return a * std::pow(b / a, clampf(x, 0.0f, 1.0f));
}

float decay(float t, float seconds)
{
	// Returns 0 before t = 0, so a caller can start a decay later by passing t minus an offset. At
	// t = seconds the level is e⁻¹ ≈ 0.37.
	return t < 0.0f ? 0.0f : std::exp(-t / seconds);
}

// Takes out any offset and rumble below hearing.
void removeDC(Samples& s)
{
	// A new filter for each call, so no state carries over from one sound to the next.
	SVF highPass;
	highPass.set(25.0f, 0.7f);
	for (float& x : s)
	{
		highPass.process(x);
		// Only the high output is kept, which drops whatever lies under the 25 Hz setting.
		x = highPass.high;
	}
}

// Short fades at both ends so no sound starts or stops with a click (after
// taking out any offset, which would click too).
void shapeEdges(Samples& s, float inSeconds, float outSeconds)
{
	removeDC(s);
	size_t in = static_cast<size_t>(inSeconds * RATE);
	size_t out = static_cast<size_t>(outSeconds * RATE);
	// The fade-in ramps from 0 at the first sample. When in is 0 the loop does not run, so there
	// is no division by zero, and the size check keeps short sounds in range.
	for (size_t i = 0; i < in && i < s.size(); i++)
	{
		s[i] *= static_cast<float>(i) / static_cast<float>(in);
	}
	for (size_t i = 0; i < out && i < s.size(); i++)
	{
		// Counts back from the end, so the last sample is multiplied by 0 and the gain climbs
		// toward 1 going inward.
		s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
	}
}

// Mixes a mono reverb tail into the sound.
void addReverb(Samples& s, float room, float wet)
{
	// A new reverb per call, so tails never leak between sounds.
	Reverb reverb(room, 0.5f);
	for (float& x : s)
	{
		float l = 0.0f;
		float r = 0.0f;
		// The mono sample feeds both inputs, and the two outputs are averaged back into one
		// channel. wet scales only the tail, so the dry signal keeps its level.
		reverb.process(x, x, l, r);
		x += wet * 0.5f * (l + r);
	}
}

// A struck bell-like tone: a sine with a soft inharmonic partial.
float bell(float t, float hz, float length)
{
	// Silent before its strike time, so callers can place a bell anywhere by passing t minus its
	// start.
	if (t < 0.0f)
	{
		return 0.0f;
	}
	// A 3 ms ramp so the strike does not start on a step.
	float attack = clampf(t / 0.003f, 0.0f, 1.0f);
	float body = std::sin(TWO_PI * hz * t) * decay(t, length);
	// The inharmonic partial dies in about a third of the body's time and the octave in 0.6 of it,
	// so the tone grows purer as it rings.
	float shimmer = 0.35f * std::sin(TWO_PI * hz * 2.76f * t) * decay(t, length * 0.35f);
	float octave = 0.25f * std::sin(TWO_PI * hz * 2.0f * t) * decay(t, length * 0.6f);
	return attack * (body + shimmer + octave);
}

Samples buttonDown()
{
	Samples s = silence(0.07f);
	// Each sound that draws noise uses its own fixed seed.
	Rng rng(11);
	SVF click;
	click.set(3200.0f, 1.2f);
	Osc tone;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float hz = glide(1900.0f, 1350.0f, t / 0.03f);
		float body = tone.next(Wave::Sine, hz) * decay(t, 0.018f);
		// The noise burst is gone within a few milliseconds; the band output of the 3.2 kHz filter
		// turns it into a short tick over the falling tone.
		click.process(rng.noise() * decay(t, 0.004f));
		s[i] = body + 0.6f * click.band;
	}
	shapeEdges(s, 0.0008f, 0.01f);
	normalise(s, 0.42f);
	return s;
}

Samples buttonUp()
{
	Samples s = silence(0.09f);
	Osc low;
	Osc high;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// The pitch rises 1000 to 1180 Hz over 20 ms, then holds. The second oscillator adds an
		// octave at 0.35 level.
		float hz = glide(1000.0f, 1180.0f, t / 0.02f);
		s[i] = (low.next(Wave::Sine, hz) + 0.35f * high.next(Wave::Sine, hz * 2.0f)) * decay(t, 0.028f);
	}
	shapeEdges(s, 0.0015f, 0.015f);
	normalise(s, 0.4f);
	return s;
}

Samples shieldCharge()
{
	const float length = 1.5f;
	Samples s = silence(length);
	Osc saw;
	Osc fifth;
	Osc sub;
	Osc tremolo;
	SVF filter;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// x goes 0 to 1 over the first 1.2 s. Squaring it for the pitch keeps the rise slow at
		// first and steep near the end, while the cutoff glides on plain x.
		float x = clampf(t / 1.2f, 0.0f, 1.0f);
		float hz = glide(110.0f, 330.0f, x * x);
		filter.set(glide(300.0f, 4000.0f, x), 4.0f);
		float raw = saw.next(Wave::Saw, hz) + 0.6f * fifth.next(Wave::Saw, hz * 1.5f);
		filter.process(raw);
		float rate = 6.0f + 20.0f * x;
		float wobble = 0.75f + 0.25f * tremolo.next(Wave::Sine, rate);
		// A 0.15 s fade-in, then a fast 80 ms decay after 1.2 s, so the sweep stops near when the
		// bell sounds.
		float swell = clampf(t / 0.15f, 0.0f, 1.0f) * (t < 1.2f ? 1.0f : decay(t - 1.2f, 0.08f));
		// The bell is struck at 1.18 s, just before the swell cuts, so the ding covers the drop.
		float ding = 0.5f * bell(t - 1.18f, 1760.0f, 0.25f);
		s[i] = swell * wobble * (filter.low + 0.3f * sub.next(Wave::Sine, hz * 0.5f)) + ding;
	}
	addReverb(s, 0.5f, 0.25f);
	shapeEdges(s, 0.002f, 0.05f);
	normalise(s, 0.7f);
	return s;
}

Samples alarm()
{
	Samples s = silence(0.85f);
	Osc osc;
	SVF tone;
	tone.set(2400.0f, 0.8f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// The 0.85 s sound splits into 0.2 s steps 0 to 4: even steps 880 Hz, odd steps 660 Hz,
		// and step 4 (t ≥ 0.8) is silenced, which leaves four beeps.
		int step = static_cast<int>(t / 0.2f);
		float local = t - 0.2f * static_cast<float>(step);
		float hz = step % 2 == 0 ? 880.0f : 660.0f;
		float gate = fade(local, 0.2f, 0.006f, 0.008f);
		// The filter runs on every sample, in the silent step too, so its state stays continuous.
		tone.process(osc.next(Wave::Square, hz));
		s[i] = step < 4 ? gate * tone.low : 0.0f;
	}
	shapeEdges(s, 0.002f, 0.02f);
	normalise(s, 0.45f);
	return s;
}

Samples warpOut()
{
	const float length = 2.6f;
	Samples s = silence(length);
	Rng rng(23);
	SVF whoosh;
	SVF toneFilter;
	Osc tone;
	Osc tone2;
	Osc rumble;
	Osc zipTone;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float x = clampf(t / 2.2f, 0.0f, 1.0f);
		// Both the noise band and the tone's pitch climb on powers of x (squared and cubed), so
		// most of the rise happens in the last part of the 2.2 s build.
		whoosh.set(glide(200.0f, 7000.0f, x * x), 2.0f);
		whoosh.process(rng.noise());
		float hz = glide(55.0f, 880.0f, x * x * x);
		toneFilter.set(glide(300.0f, 6000.0f, x), 1.5f);
		// A second saw detuned by 0.7% beats against the first, which thickens the tone.
		toneFilter.process(tone.next(Wave::Saw, hz) + tone2.next(Wave::Saw, hz * 1.007f));
		float build = x * std::sqrt(x);
		// After 2.2 s everything but the zip dies within tens of milliseconds.
		float cut = t < 2.2f ? 1.0f : decay(t - 2.2f, 0.05f);
		// The closing zip sweeps 1.5 to 6 kHz; its phase follows the sweep so the
		// pitch really glides instead of racing past the top of the band.
		float zip =
			t > 2.05f && t < 2.25f ? zipTone.next(Wave::Sine, glide(1500.0f, 6000.0f, (t - 2.05f) / 0.2f)) : 0.0f;
		// The 55 Hz rumble fades in over 0.3 s and is weighted by 1 − x, so it leaves as the build
		// takes over. The zip gets its own short ramps in and out.
		s[i] = cut * (build * (0.9f * whoosh.band + 0.45f * toneFilter.low) +
					  (1.0f - x) * 0.35f * rumble.next(Wave::Sine, 55.0f) * clampf(t / 0.3f, 0.0f, 1.0f)) +
			   0.25f * zip * clampf((t - 2.05f) / 0.02f, 0.0f, 1.0f) * clampf((2.25f - t) / 0.05f, 0.0f, 1.0f);
	}
	addReverb(s, 0.8f, 0.5f);
	shapeEdges(s, 0.01f, 0.2f);
	normalise(s, 0.85f);
	return s;
}

Samples warpIn()
{
	const float length = 2.2f;
	Samples s = silence(length);
	Rng rng(29);
	SVF whoosh;
	Osc zip;
	Osc boom;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// The falling zip drops 5000 to 180 Hz in 0.22 s and is gated off at 0.3 s, so the
		// oscillator only advances inside that window.
		float zipHz = glide(5000.0f, 180.0f, t / 0.22f);
		float zipPart = t < 0.3f ? 0.35f * zip.next(Wave::Sine, zipHz) * fade(t, 0.3f, 0.01f, 0.08f) : 0.0f;
		// The boom starts 0.18 s in, as the zip ends, with a 10 ms attack and a pitch falling 120
		// to 40 Hz.
		float b = t - 0.18f;
		float boomPart = b > 0.0f ? boom.next(Wave::Sine, glide(120.0f, 40.0f, b / 0.5f)) *
										clampf(b / 0.01f, 0.0f, 1.0f) * decay(b, 0.45f)
								  : 0.0f;
		// The noise band falls from 5 kHz to 150 Hz over 1.6 s, the reverse of the warp-out
		// whoosh.
		whoosh.set(glide(5000.0f, 150.0f, clampf(t / 1.6f, 0.0f, 1.0f)), 1.5f);
		whoosh.process(rng.noise());
		float rush = whoosh.band * clampf(t / 0.05f, 0.0f, 1.0f) * decay(t, 0.55f);
		s[i] = zipPart + 0.9f * boomPart + 0.8f * rush;
	}
	addReverb(s, 0.8f, 0.45f);
	shapeEdges(s, 0.002f, 0.25f);
	normalise(s, 0.85f);
	return s;
}

// An engine spooling between two pitches.
Samples spool(float fromHz, float toHz, float fromCutoff, float toCutoff, bool rising)
{
	const float length = 0.9f;
	Samples s = silence(length);
	// Rising and falling spools use different seeds, so their noise differs.
	Rng rng(rising ? 31u : 37u);
	Osc a;
	Osc b;
	SVF filter;
	SVF air;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float x = clampf(t / 0.75f, 0.0f, 1.0f);
		// Rising uses x², slow then fast; falling uses 1 − (1 − x)², fast then slow. At x = 0.5
		// these give 0.25 and 0.75; speed-up's pitch there is 70 × (190/70)^0.25 ≈ 90 Hz.
		float curve = rising ? x * x : 1.0f - (1.0f - x) * (1.0f - x);
		float hz = glide(fromHz, toHz, curve);
		filter.set(glide(fromCutoff, toCutoff, curve), 2.5f);
		filter.process(a.next(Wave::Saw, hz) + b.next(Wave::Saw, hz * 1.01f));
		// The air noise is filtered an octave above the tone's cutoff and follows the same curve.
		air.set(glide(fromCutoff * 2.0f, toCutoff * 2.0f, curve), 1.0f);
		air.process(rng.noise());
		// Rising grows from 0.6 to full level; falling drops from 1 to 0.3.
		float level = rising ? 0.6f + 0.4f * x : 1.0f - 0.7f * x;
		float env = fade(t, length, 0.03f, 0.15f);
		s[i] = env * level * (filter.low + 0.25f * air.band);
	}
	shapeEdges(s, 0.003f, 0.02f);
	normalise(s, 0.65f);
	return s;
}

Samples enemySelect()
{
	Samples s = silence(0.22f);
	Osc osc;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float hz = 0.0f;
		float local = 0.0f;
		float length = 0.0f;
		// Two beeps: 1320 Hz for 0 to 0.06 s, then 1760 Hz for 0.09 to 0.2 s. Outside them hz
		// stays 0 and the gate is 0.
		if (t < 0.06f)
		{
			hz = 1320.0f;
			local = t;
			length = 0.06f;
		}
		else if (t >= 0.09f && t < 0.2f)
		{
			hz = 1760.0f;
			local = t - 0.09f;
			length = 0.11f;
		}
		float gate = hz > 0.0f ? fade(local, length, 0.004f, 0.012f) : 0.0f;
		// During gaps the oscillator keeps running at 1320 Hz, so its phase never jumps.
		float v = osc.next(Wave::Sine, hz > 0.0f ? hz : 1320.0f);
		// Adding 0.15 v³ bends the sine slightly, which adds odd harmonics.
		s[i] = gate * (v + 0.15f * v * v * v);
	}
	shapeEdges(s, 0.001f, 0.01f);
	// Holding the target keys repeats this every quarter second: it sits with
	// the missile lock beeps, well under the low-hull alarm.
	normalise(s, 0.3f);
	return s;
}

Samples shieldHit()
{
	Samples s = silence(0.55f);
	Rng rng(41);
	SVF crackle;
	crackle.set(2200.0f, 3.0f);
	SVF zapFilter;
	Osc zap;
	Osc buzz;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		crackle.process(rng.noise());
		// The zap falls tenfold over 0.3 s. The 70 Hz square moves its level between about 0.2 and
		// 1, which gives the buzz.
		float hz = glide(1400.0f, 140.0f, t / 0.3f);
		zapFilter.set(glide(5000.0f, 600.0f, t / 0.3f), 5.0f);
		float ring = 0.6f + 0.4f * buzz.next(Wave::Square, 70.0f);
		zapFilter.process(zap.next(Wave::Saw, hz) * ring);
		// The crackle is gone in about 30 ms; the zap lasts a little longer and gets a 2 ms
		// attack.
		s[i] = 0.8f * crackle.band * decay(t, 0.03f) + zapFilter.low * decay(t, 0.12f) * clampf(t / 0.002f, 0.0f, 1.0f);
	}
	addReverb(s, 0.4f, 0.3f);
	shapeEdges(s, 0.001f, 0.05f);
	normalise(s, 0.75f);
	return s;
}

Samples hullHit()
{
	Samples s = silence(0.9f);
	Rng rng(43);
	SVF dirt;
	dirt.set(1500.0f, 0.7f);
	Osc thud;
	// Five fixed partials with their own decay times. Each is weighted by 1 / (p + 2), so they
	// fall from 1/2 to 1/6.
	const float partials[] = {341.0f, 583.0f, 871.0f, 1247.0f, 1733.0f};
	const float lengths[] = {0.45f, 0.35f, 0.28f, 0.2f, 0.14f};
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float body = thud.next(Wave::Sine, glide(130.0f, 52.0f, t / 0.15f)) * decay(t, 0.18f);
		dirt.process(rng.noise());
		float metal = 0.0f;
		for (int p = 0; p < 5; p++)
		{
			// The partials are fixed pitches, so they are computed straight from t rather than
			// through oscillators.
			metal += std::sin(TWO_PI * partials[p] * t) * decay(t, lengths[p]) / static_cast<float>(p + 2);
		}
		s[i] = clampf(t / 0.0015f, 0.0f, 1.0f) * (body + 0.7f * dirt.low * decay(t, 0.05f) + 0.6f * metal);
	}
	addReverb(s, 0.35f, 0.2f);
	shapeEdges(s, 0.0005f, 0.1f);
	normalise(s, 0.85f);
	return s;
}

Samples pickUp()
{
	Samples s = silence(0.6f);
	const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f};
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float v = 0.0f;
		for (int n = 0; n < 4; n++)
		{
			// Four bells struck 55 ms apart; the last rings 0.22 s against 0.12 s for the others,
			// so the top note lasts.
			v += bell(t - 0.055f * static_cast<float>(n), midiToHz(notes[n]), n == 3 ? 0.22f : 0.12f);
		}
		s[i] = v;
	}
	addReverb(s, 0.5f, 0.3f);
	shapeEdges(s, 0.001f, 0.06f);
	normalise(s, 0.6f);
	return s;
}

Samples crash()
{
	Samples s = silence(1.5f);
	Rng rng(47);
	SVF crunch;
	SVF debris;
	debris.set(3500.0f, 1.5f);
	Osc boom;
	// Debris falling after the impact: short grains at random moments.
	std::vector<float> grains;
	// The grain times are drawn before the sample loop, so the noise sequence that follows depends
	// on these 14 draws having been taken first.
	for (int g = 0; g < 14; g++)
	{
		// Multiplying two draws bunches the grains toward the start of the debris.
		grains.push_back(0.08f + 0.7f * rng.uniform() * rng.uniform());
	}
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		crunch.set(glide(4000.0f, 400.0f, t / 0.6f), 0.9f);
		float n = rng.noise();
		crunch.process(n);
		// One noise sample feeds both filters, so crunch and debris share a source.
		debris.process(n);
		float grainLevel = 0.0f;
		for (float g : grains)
		{
			float d = t - g;
			if (d > 0.0f && d < 0.05f)
			{
				// Later grains are weighted by 1 − g, so falling debris gets quieter. Overlapping
				// grains add.
				grainLevel += decay(d, 0.012f) * (1.0f - g);
			}
		}
		float low = boom.next(Wave::Sine, glide(100.0f, 40.0f, t / 0.25f)) * decay(t, 0.2f);
		s[i] = clampf(t / 0.001f, 0.0f, 1.0f) *
			   (0.8f * low + 2.0f * crunch.low * decay(t, 0.3f) + 1.2f * debris.band * grainLevel +
				0.3f * std::sin(TWO_PI * 437.0f * t) * decay(t, 0.3f));
	}
	for (float& x : s)
	{
		// Gain of 1.5 into the clipper rounds off the loud impact before reverb and normalising.
		x = softClip(1.5f * x);
	}
	addReverb(s, 0.6f, 0.35f);
	shapeEdges(s, 0.0005f, 0.2f);
	normalise(s, 0.9f);
	return s;
}

Samples missileLock()
{
	Samples s = silence(0.95f);
	Osc osc;
	// Beeps that come faster and faster, then the lock tone.
	std::vector<float> beeps;
	float at = 0.0f;
	float gap = 0.11f;
	// The gap shrinks by 0.78 each time down to 45 ms. Traced: beeps at 0, 0.11, 0.196, 0.263,
	// 0.315, 0.360, 0.405, 0.450, 0.495 (nine in all), and at ends near 0.54.
	while (at < 0.5f)
	{
		beeps.push_back(at);
		at += gap;
		gap = std::max(0.045f, gap * 0.78f);
	}
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float gate = 0.0f;
		for (float b : beeps)
		{
			float d = t - b;
			if (d >= 0.0f && d < 0.035f)
			{
				// Beeps are 35 ms and gaps at least 45 ms, so at most one matches a sample.
				gate = fade(d, 0.035f, 0.003f, 0.006f);
			}
		}
		// The lock tone starts where the beep list ended (about 0.54 s) and fades out by 0.93 s,
		// just before the 0.95 s end.
		float hold = t >= at ? clampf((t - at) / 0.005f, 0.0f, 1.0f) * clampf((0.93f - t) / 0.04f, 0.0f, 1.0f) : 0.0f;
		float v = osc.next(Wave::Triangle, 1046.5f);
		float fifth = std::sin(TWO_PI * 1568.0f * t);
		s[i] = gate * v + hold * (0.7f * v + 0.4f * fifth);
	}
	shapeEdges(s, 0.001f, 0.01f);
	normalise(s, 0.5f);
	return s;
}

Samples repair()
{
	Samples s = silence(1.3f);
	Rng rng(53);
	SVF ratchet;
	ratchet.set(3000.0f, 4.0f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		ratchet.process(rng.noise());
		float clicks = 0.0f;
		for (int c = 0; c < 6; c++)
		{
			// Six ratchet clicks 75 ms apart, the last at 0.375 s; each adds a short 2.3 kHz ping
			// to the click.
			float d = t - 0.075f * static_cast<float>(c);
			if (d >= 0.0f)
			{
				clicks += decay(d, 0.008f) + 0.3f * std::sin(TWO_PI * 2300.0f * d) * decay(d, 0.02f);
			}
		}
		// Two chimes at 0.5 and 0.62 s, after the clicks; the second rings longer.
		float chime = bell(t - 0.5f, midiToHz(88.0f), 0.3f) + bell(t - 0.62f, midiToHz(95.0f), 0.45f);
		s[i] = 0.5f * ratchet.band * clicks + 0.5f * chime;
	}
	addReverb(s, 0.45f, 0.25f);
	shapeEdges(s, 0.001f, 0.1f);
	normalise(s, 0.6f);
	return s;
}

// A beam gun's sustained hum: a crackling zap onset that settles into a
// buzzing, slowly wavering energy tone for the length of a beam.
Samples enemyBeam()
{
	const float length = 1.6f;
	Samples s = silence(length);
	Rng rng(59);
	Osc saw;
	Osc saw2;
	Osc sub;
	Osc shimmer;
	Osc wobble;
	Osc zap;
	SVF body;
	SVF crackle;
	crackle.set(3800.0f, 2.5f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// A 5.5 Hz vibrato of ±1.2% on the 98 Hz base.
		float vibrato = 1.0f + 0.012f * wobble.next(Wave::Sine, 5.5f);
		float hz = 98.0f * vibrato;
		// The filter cutoff swings 400 to 1400 Hz at 0.9 Hz, which is the slow waver.
		body.set(900.0f + 500.0f * std::sin(TWO_PI * 0.9f * t), 3.0f);
		body.process(saw.next(Wave::Saw, hz) + saw2.next(Wave::Saw, hz * 1.503f));
		crackle.process(rng.noise());
		float hum = body.low + 0.5f * sub.next(Wave::Sine, hz * 0.5f) +
					0.18f * shimmer.next(Wave::Sine, hz * 9.0f) * (0.6f + 0.4f * std::sin(TWO_PI * 7.0f * t));
		// The zap only runs in the first 0.12 s, falling 2400 to 200 Hz.
		float zapPart = t < 0.12f ? zap.next(Wave::Saw, glide(2400.0f, 200.0f, t / 0.12f)) * decay(t, 0.04f) : 0.0f;
		float fizz = crackle.band * (0.25f + 0.35f * decay(t, 0.1f));
		// The fade spans the whole 1.6 s with a 0.25 s release.
		s[i] = fade(t, length, 0.02f, 0.25f) * (hum + 0.4f * fizz) + 0.5f * zapPart;
	}
	addReverb(s, 0.35f, 0.15f);
	shapeEdges(s, 0.002f, 0.05f);
	normalise(s, 0.6f);
	return s;
}

// A missile's engine lighting: the igniter's pop, then a rushing whoosh that
// opens up and rises as the motor comes to full thrust and streaks away.
Samples missileIgnition()
{
	const float length = 1.4f;
	Samples s = silence(length);
	Rng rng(61);
	SVF rush;
	SVF roar;
	SVF pop;
	pop.set(1800.0f, 1.0f);
	Osc thump;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// One noise sample drives the pop, rush and roar filters.
		float n = rng.noise();
		pop.process(n);
		float popPart =
			pop.band * decay(t, 0.012f) + thump.next(Wave::Sine, glide(160.0f, 60.0f, t / 0.1f)) * decay(t, 0.07f);
		float x = clampf(t / 0.45f, 0.0f, 1.0f);
		rush.set(glide(350.0f, 3200.0f, x), 1.6f);
		rush.process(n);
		roar.set(glide(120.0f, 500.0f, x), 0.8f);
		roar.process(n);
		// The swell starts 30 ms after the pop, is full by about 0.21 s, holds to 0.5 s, then
		// decays.
		float swell = clampf((t - 0.03f) / 0.18f, 0.0f, 1.0f) * (t < 0.5f ? 1.0f : decay(t - 0.5f, 0.35f));
		s[i] = popPart + swell * (0.9f * rush.band + 1.4f * roar.low);
	}
	addReverb(s, 0.6f, 0.3f);
	shapeEdges(s, 0.001f, 0.15f);
	normalise(s, 0.75f);
	return s;
}

// The enemy laser: a bright zap that falls from high to low with a buzzy edge.
Samples laserShot()
{
	const float length = 0.26f;
	Samples s = silence(length);
	Osc carrier;
	Osc modulator;
	Osc sub;
	SVF tone;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float hz = glide(2200.0f, 260.0f, t / 0.2f);
		// The modulator's depth decays over about 80 ms, so the buzzy edge is only on the start of
		// the zap.
		float fm = modulator.next(Wave::Sine, hz * 1.5f) * 0.8f * decay(t, 0.08f);
		tone.set(glide(6000.0f, 900.0f, t / 0.22f), 1.2f);
		// The modulator scales the carrier's pitch around hz instead of adding to it.
		tone.process(carrier.next(Wave::Saw, hz * (1.0f + 0.15f * fm)));
		float body = tone.low + 0.35f * sub.next(Wave::Sine, hz * 0.5f);
		s[i] = body * clampf(t / 0.002f, 0.0f, 1.0f) * decay(t, 0.09f);
	}
	addReverb(s, 0.3f, 0.15f);
	shapeEdges(s, 0.001f, 0.03f);
	normalise(s, 0.55f);
	return s;
}

// The plasma cannon: a thick, wobbling burst with a hiss of ionised gas.
Samples plasmaCannon()
{
	const float length = 0.45f;
	Samples s = silence(length);
	Rng rng(73);
	Osc a;
	Osc b;
	Osc wobble;
	SVF tone;
	SVF hiss;
	hiss.set(5200.0f, 1.5f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// A 32 Hz wobble moves the pitch by ±6%, which makes the burst waver.
		float hz = glide(420.0f, 95.0f, t / 0.3f) * (1.0f + 0.06f * wobble.next(Wave::Sine, 32.0f));
		tone.set(glide(3500.0f, 400.0f, t / 0.35f), 6.0f);
		// A square detuned by 0.4% against the saw thickens the tone; the filter's high second
		// argument makes its band output ring.
		tone.process(a.next(Wave::Saw, hz) + 0.7f * b.next(Wave::Square, hz * 1.004f));
		hiss.process(rng.noise());
		float env = clampf(t / 0.004f, 0.0f, 1.0f) * decay(t, 0.13f);
		s[i] = env * (tone.low + 0.6f * tone.band) + 0.35f * hiss.band * decay(t, 0.05f);
	}
	addReverb(s, 0.45f, 0.25f);
	shapeEdges(s, 0.001f, 0.06f);
	normalise(s, 0.6f);
	return s;
}

// The mass driver: a hard crack and a short low kick.
Samples gunShot()
{
	const float length = 0.35f;
	Samples s = silence(length);
	Rng rng(79);
	SVF crack;
	Osc kick;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// The crack filter sweeps 7000 to 1200 Hz in 50 ms, so the noise darkens fast.
		crack.set(glide(7000.0f, 1200.0f, t / 0.05f), 0.9f);
		crack.process(rng.noise());
		float low = kick.next(Wave::Sine, glide(160.0f, 55.0f, t / 0.08f)) * decay(t, 0.06f);
		s[i] = clampf(t / 0.0005f, 0.0f, 1.0f) *
			   (1.2f * crack.low * decay(t, 0.018f) + 0.9f * low + 0.25f * crack.band * decay(t, 0.05f));
	}
	for (float& x : s)
	{
		// Gain of 1.4 into the clipper flattens the peak of the crack.
		x = softClip(1.4f * x);
	}
	addReverb(s, 0.4f, 0.2f);
	shapeEdges(s, 0.0003f, 0.05f);
	normalise(s, 0.6f);
	return s;
}

// An explosion: a deep boom, a roar of rushing fire and crackling debris.
// length and depth shape the two kinds: the ships' sprite blasts and the
// larger, rolling fireball.
Samples explosion(float length, float boomHz, float roarSeconds, uint32_t seed)
{
	Samples s = silence(length);
	Rng rng(seed);
	SVF roar;
	SVF crackle;
	crackle.set(4200.0f, 2.0f);
	Osc boom;
	std::vector<float> pops;
	for (int g = 0; g < 40; g++)
	{
		// Forty pop times, bunched toward the start by the product of two draws and spread over
		// about 1.3 × roarSeconds from 30 ms.
		pops.push_back(0.03f + roarSeconds * 1.3f * rng.uniform() * rng.uniform());
	}
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float n = rng.noise();
		roar.set(glide(2400.0f, 180.0f, clampf(t / roarSeconds, 0.0f, 1.0f)), 0.8f);
		roar.process(n);
		crackle.process(n);
		float popLevel = 0.0f;
		for (float p : pops)
		{
			float d = t - p;
			if (d > 0.0f && d < 0.03f)
			{
				popLevel += decay(d, 0.006f);
			}
		}
		// The boom falls to 35% of boomHz over 0.6 s, so explosion-02's 52 Hz ends near 18 Hz.
		float low = boom.next(Wave::Sine, glide(boomHz, boomHz * 0.35f, t / 0.6f)) * decay(t, 0.35f);
		float attack = clampf(t / 0.002f, 0.0f, 1.0f);
		// The roar lasts 0.45 × roarSeconds and the crackle roarSeconds, so a longer roarSeconds
		// stretches both.
		s[i] = attack * (1.1f * low + 1.6f * roar.low * decay(t, roarSeconds * 0.45f) +
						 0.5f * crackle.band * popLevel * decay(t, roarSeconds));
	}
	for (float& x : s)
	{
		x = softClip(1.6f * x);
	}
	addReverb(s, 0.75f, 0.4f);
	shapeEdges(s, 0.0005f, 0.3f);
	normalise(s, 0.9f);
	return s;
}

// The arcade fighter's red pulse cannon: a hard electric snap over a short
// falling thump, brighter and tighter than the plasma cannon.
Samples redPulse()
{
	const float length = 0.32f;
	Samples s = silence(length);
	Rng rng(83);
	Osc zap;
	Osc sub;
	Osc ring;
	SVF tone;
	SVF fizz;
	fizz.set(6500.0f, 2.0f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// Pitch drops 1400 to 180 Hz in 0.12 s; a saw at 1.51 times pitch rides on top.
		float hz = glide(1400.0f, 180.0f, t / 0.12f);
		tone.set(glide(8000.0f, 700.0f, t / 0.18f), 3.0f);
		tone.process(zap.next(Wave::Square, hz, 0.3f) + 0.5f * ring.next(Wave::Saw, hz * 1.51f));
		fizz.process(rng.noise());
		float thump = sub.next(Wave::Sine, glide(220.0f, 60.0f, t / 0.1f)) * decay(t, 0.07f);
		float env = clampf(t / 0.0015f, 0.0f, 1.0f) * decay(t, 0.06f);
		// The thump is added outside the short 60 ms envelope, so it carries on after the snap.
		s[i] = env * (tone.low + 0.7f * tone.band) + 0.8f * thump + 0.25f * fizz.band * decay(t, 0.025f);
	}
	for (float& x : s)
	{
		x = softClip(1.3f * x);
	}
	addReverb(s, 0.4f, 0.18f);
	shapeEdges(s, 0.0005f, 0.05f);
	normalise(s, 0.6f);
	return s;
}

// The enemies' tri-shot: an old-fashioned pulse, a square-wave chirp that
// steps down in pitch with a coarse, crunchy edge and a short echo.
Samples pulseOld()
{
	const float length = 0.5f;
	Samples s = silence(length);
	Osc square;
	Osc wobble;
	SVF tone;
	tone.set(3800.0f, 1.0f);
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		// Four steps down, a semitone and a half apart, as the old chips did.
		float step = std::floor(clampf(t / 0.035f, 0.0f, 5.0f));
		// Each step lowers the pitch by 1.5 semitones, a factor of 2^(−1.5/12) ≈ 0.917, so step 1
		// is about 807 Hz. The step stops at 5 from t = 0.175 s. An 18 Hz wobble of ±2% rides on
		// it.
		float hz = 880.0f * std::pow(2.0f, -step * 1.5f / 12.0f) * (1.0f + 0.02f * wobble.next(Wave::Sine, 18.0f));
		tone.process(square.next(Wave::Square, hz, 0.25f));
		// Coarse steps in level give the crunch.
		float crushed = std::round(tone.low * 6.0f) / 6.0f;
		// Quantising to sixths of full scale creates the coarse edge.
		s[i] = crushed * clampf(t / 0.002f, 0.0f, 1.0f) * decay(t, 0.09f);
	}
	// A single echo an eighth of a second later.
	const size_t echo = static_cast<size_t>(0.12f * RATE);
	// The loop runs from the end down, so each s[i − echo] it reads is still dry: one echo, not a
	// feedback chain. When the sound is shorter than the echo, nothing happens.
	for (size_t i = s.size(); i-- > echo;)
	{
		s[i] += 0.35f * s[i - echo];
	}
	addReverb(s, 0.3f, 0.15f);
	shapeEdges(s, 0.001f, 0.08f);
	normalise(s, 0.55f);
	return s;
}

// An energy pickup caught: a quick rising sparkle of bell tones over a soft
// swell, bright and light.
Samples energyPickup()
{
	Samples s = silence(0.45f);
	const float notes[] = {79.0f, 86.0f, 91.0f, 98.0f};
	Osc swell;
	for (size_t i = 0; i < s.size(); i++)
	{
		float t = timeOf(i);
		float v = 0.0f;
		for (int n = 0; n < 4; n++)
		{
			// Four bells 30 ms apart with ring times growing from 0.08 to 0.17 s.
			v += bell(t - 0.03f * static_cast<float>(n), midiToHz(notes[n]), 0.08f + 0.03f * static_cast<float>(n));
		}
		// A sine swell gliding 500 to 1500 Hz, faded in and out within 0.15 s.
		float rise = swell.next(Wave::Sine, glide(500.0f, 1500.0f, t / 0.15f)) * fade(t, 0.15f, 0.01f, 0.1f);
		s[i] = v + 0.3f * rise;
	}
	addReverb(s, 0.45f, 0.25f);
	shapeEdges(s, 0.001f, 0.05f);
	normalise(s, 0.55f);
	return s;
}

struct SoundFile
{
	const char* path; // below the asset folder
	// Called once when writing; the lambdas in main bind the arguments of spool and explosion.
	std::function<Samples()> make;
};
} // namespace

int main(int argc, char** argv)
{
	// Any argument count other than one asset folder stops with exit code 2.
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: soundgen <asset folder>\n");
		return 2;
	}
	const std::string root = argv[1];
	// Every path begins with "/" and is appended to root, so the folder must be given without a
	// trailing slash to avoid a double one.
	const std::vector<SoundFile> sounds = {
		{"/sounds/ui/buttondown.wav", buttonDown},
		{"/sounds/ui/buttonup.wav", buttonUp},
		{"/sounds/shieldcharge.wav", shieldCharge},
		{"/sounds/alarm.wav", alarm},
		{"/sounds/warp.wav", warpOut},
		{"/sounds/warpin.wav", warpIn},
		{"/sounds/speed-up.wav", [] { return spool(70.0f, 190.0f, 400.0f, 2600.0f, true); }},
		{"/sounds/speed-down.wav", [] { return spool(190.0f, 60.0f, 2600.0f, 300.0f, false); }},
		{"/sounds/enemy-select.wav", enemySelect},
		{"/sounds/shieldhit.wav", shieldHit},
		{"/sounds/hullhit.wav", hullHit},
		{"/sounds/powerup.wav", pickUp},
		{"/sounds/crash.wav", crash},
		{"/sounds/missile_lock.wav", missileLock},
		{"/sounds/repair.wav", repair},
		{"/sounds/enemy-beam.wav", enemyBeam},
		{"/sounds/missile.wav", missileIgnition},
		{"/sounds/enemy-shot-01.wav", laserShot},
		{"/sounds/plasmacannon.wav", plasmaCannon},
		{"/sounds/gunshot.wav", gunShot},
		{"/sounds/explosion-01.wav", [] { return explosion(1.6f, 70.0f, 0.9f, 67u); }},
		{"/sounds/explosion-02.wav", [] { return explosion(2.4f, 52.0f, 1.5f, 71u); }},
		{"/sounds/redpulse.wav", redPulse},
		{"/sounds/pulse_old.wav", pulseOld},
		{"/sounds/energy-pickup.wav", energyPickup},
	};
	std::error_code error;
	// Creating "/sounds/ui" also creates "/sounds" above it. The error_code form means a failure
	// here does not throw; writing then fails instead.
	std::filesystem::create_directories(root + "/sounds/ui", error);
	for (const SoundFile& sound : sounds)
	{
		// The first failed write ends the run with code 1, so later sounds are not written.
		if (!writeWav16(root + sound.path, sound.make(), RATE))
		{
			return 1;
		}
	}
	return 0;
}
