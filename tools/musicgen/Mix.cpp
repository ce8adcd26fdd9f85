// Mix.cpp
#include "Mix.h"

#include <algorithm>
#include <cmath>

using namespace dsp;

namespace
{
float timeOf(size_t k)
{
	return static_cast<float>(k) / static_cast<float>(RATE);
}

size_t framesOf(float seconds)
{
	return static_cast<size_t>(seconds * static_cast<float>(RATE));
}

float expDecay(float t, float seconds)
{
	return std::exp(-t / seconds);
}

float detune(float hz, float cents)
{
	return hz * std::pow(2.0f, cents / 1200.0f);
}
} // namespace

Mix::Mix(size_t loopFrames, float beatSeconds, uint32_t seed)
	: dry(loopFrames)
	, reverbSend(loopFrames)
	, delaySend(loopFrames)
	, beat(beatSeconds)
	, random(seed)
{
}

size_t Mix::frameAt(double beats) const
{
	return static_cast<size_t>(std::llround(beats * static_cast<double>(beat) * RATE));
}

size_t Mix::framesFor(double beats) const
{
	return frameAt(beats);
}

void Mix::add(size_t frame, float left, float right, const Sends& sends)
{
	// Every write goes through this modulo, so a note that starts near the end of the loop, or
	// rings past it, lands at the loop's start; sounds overlapping there add together.
	size_t i = frame % dry.frames();
	// Constant-power pan that leaves a centred sound at full level.
	float angle = (clampf(sends.pan, -1.0f, 1.0f) + 1.0f) * PI * 0.25f;
	// The √2 factor makes the centre (pan 0, angle π/4) give cos·√2 = sin·√2 = 1 on both sides;
	// pan -1 gives angle 0, so the left gain is √2 and the right gain is 0.
	float gl = std::cos(angle) * 1.41421356f;
	float gr = std::sin(angle) * 1.41421356f;
	float l = left * gl;
	float r = right * gr;
	dry.left[i] += l;
	dry.right[i] += r;
	// The sends take the panned signal, so the echo and the reverb keep the note's place in the
	// stereo field.
	reverbSend.left[i] += l * sends.reverb;
	reverbSend.right[i] += r * sends.reverb;
	delaySend.left[i] += l * sends.delay;
	delaySend.right[i] += r * sends.delay;
}

void Mix::addMono(size_t frame, float v, const Sends& sends)
{
	add(frame, v, v, sends);
}

// Each Osc here is built from the shared Rng, and so is the LFO rate, so every pad advances the
// Mix's random stream; reordering the instrument calls changes every later random draw.
void Mix::pad(double start, double length, int pitch, float velocity, const Sends& sends, float brightness)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat;
	// The attack is 40% of the gate, capped at 1.2 s: a 4-beat chord with a 0.5 s beat has a 2 s
	// gate and a 0.8 s attack.
	ADSR env{std::min(1.2f, gate * 0.4f), 1.5f, 0.8f, 1.8f};
	float hz = midiToHz(static_cast<float>(pitch));
	Osc voices[3] = {Osc(random.uniform()), Osc(random.uniform()), Osc(random.uniform())};
	const float cents[3] = {-9.0f, 0.0f, 8.0f};
	SVF filterL;
	SVF filterR;
	float lfoRate = 0.11f + 0.05f * random.uniform();
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		float e = env.at(t, gate);
		float a = voices[0].next(Wave::Saw, detune(hz, cents[0]));
		float b = voices[1].next(Wave::Saw, detune(hz, cents[1]));
		float c = voices[2].next(Wave::Saw, detune(hz, cents[2]));
		float sweep = 0.75f + 0.25f * std::sin(TWO_PI * lfoRate * t);
		// For example, at 220 Hz with brightness 0.5 the base is 220·3 + 150 = 810 Hz; it is
		// halved at zero envelope, and the sweep scales it by 0.5 to 1.
		float cutoff = (hz * (1.5f + 3.0f * brightness) + 300.0f * brightness) * (0.5f + 0.5f * e) * sweep;
		// The filter coefficients are set only every 16th frame; the cutoff moves slowly enough
		// that this is not heard.
		if ((k & 15) == 0)
		{
			filterL.set(cutoff, 0.8f);
			filterR.set(cutoff, 0.8f);
		}
		// Each side hears the shared centre voice plus a different detuned outer voice, which
		// spreads the chord in stereo.
		filterL.process(a + 0.5f * b);
		filterR.process(c + 0.5f * b);
		float level = e * velocity * 0.12f;
		add(first + k, filterL.low * level, filterR.low * level, sends);
	}
}

void Mix::softBass(double start, double length, int pitch, float velocity)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat;
	ADSR env{0.012f, 0.4f, 0.8f, 0.3f};
	float hz = midiToHz(static_cast<float>(pitch));
	Osc sine;
	Osc tri;
	// The fields are pan, reverb, delay in that order: centred, with a little reverb and no echo.
	Sends sends{0.0f, 0.05f, 0.0f};
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		float v = sine.next(Wave::Sine, hz) + 0.25f * tri.next(Wave::Triangle, hz * 2.0f);
		addMono(first + k, softClip(1.4f * v) * env.at(t, gate) * velocity * 0.35f, sends);
	}
}

void Mix::pluckBass(double start, double length, int pitch, float velocity, float drive)
{
	size_t first = frameAt(start);
	// The 0.9 factor shortens the gate so that repeated notes on the same pitch don't run into
	// each other.
	float gate = static_cast<float>(length) * beat * 0.9f;
	ADSR env{0.003f, 0.2f, 0.7f, 0.06f};
	float hz = midiToHz(static_cast<float>(pitch));
	Osc saw;
	Osc square;
	Osc sub;
	SVF filter;
	Sends sends{0.0f, 0.03f, 0.0f};
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		if ((k & 7) == 0)
		{
			// The cutoff opens at 160 + 2400·velocity Hz and closes towards 160 Hz; at full
			// velocity it is 2560 Hz at the attack and about 1043 Hz after 0.09 s.
			filter.set(160.0f + 2400.0f * expDecay(t, 0.09f) * velocity, 1.4f);
		}
		filter.process(saw.next(Wave::Saw, hz) + 0.6f * square.next(Wave::Square, detune(hz, 7.0f)));
		float v = filter.low + 0.5f * sub.next(Wave::Sine, hz);
		// Dividing by drive undoes the gain applied before softClip, so drive mostly changes the
		// amount of clipping rather than the level.
		addMono(first + k, softClip(drive * v) / drive * env.at(t, gate) * velocity * 0.4f, sends);
	}
}

void Mix::bell(double start, double length, int pitch, float velocity, const Sends& sends, float ratio)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat;
	float hz = midiToHz(static_cast<float>(pitch));
	// The ring grows with the note but is capped: a 0.5 s gate rings for 1.1 s, and any gate of
	// 1.9 s or more rings for 2.5 s.
	float ring = std::min(2.5f, 0.6f + gate);
	size_t n = framesOf(gate + ring);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		// The FM index falls from 2.4 towards 0.2, so the strike is bright and the tail is nearly
		// a pure sine; ratio sets the modulator's frequency as a multiple of the pitch.
		float index = 2.2f * expDecay(t, 0.3f) + 0.2f;
		float mod = std::sin(TWO_PI * hz * ratio * t) * index;
		float amp = std::min(1.0f, t / 0.002f) * expDecay(t, 0.9f);
		// The note's end damps the ring over 0.3 s.
		if (t > gate)
		{
			amp *= std::max(0.0f, 1.0f - (t - gate) / ring);
		}
		float v = std::sin(TWO_PI * hz * t + mod) * amp * velocity * 0.16f;
		addMono(first + k, v, sends);
	}
}

void Mix::electricPiano(double start, double length, int pitch, float velocity, const Sends& sends)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat;
	float hz = midiToHz(static_cast<float>(pitch));
	const float release = 0.35f;
	size_t n = framesOf(gate + release);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		// Harder notes start with a larger modulation index, so they sound brighter, and the index
		// falls to 0.25 within about a second.
		float index = 1.6f * expDecay(t, 0.22f) * velocity + 0.25f;
		float mod = std::sin(TWO_PI * hz * t) * index;
		float body = std::sin(TWO_PI * hz * t + mod);
		// The tine is a click fourteen times the pitch, gone within a few tens of milliseconds.
		float tine = 0.12f * std::sin(TWO_PI * hz * 14.0f * t) * expDecay(t, 0.015f);
		float amp = std::min(1.0f, t / 0.002f) * (0.35f + 0.65f * expDecay(t, 0.7f));
		if (t > gate)
		{
			float x = (t - gate) / release;
			// The quadratic release reaches 0 at the end of n: halfway through the 0.35 s it
			// leaves a quarter of the level.
			amp *= (1.0f - x) * (1.0f - x);
		}
		float v = (body + tine) * amp * velocity * 0.1f;
		// A gentle stereo tremolo.
		float wobble = 0.15f * std::sin(TWO_PI * 4.2f * t);
		// The two sides move in opposite directions by ±15% at 4.2 Hz, so the total level stays
		// steady while the sound sways.
		add(first + k, v * (1.0f - wobble), v * (1.0f + wobble), sends);
	}
}

void Mix::lead(double start, double length, int pitch, float velocity, const Sends& sends)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat * 0.95f;
	ADSR env{0.012f, 0.35f, 0.75f, 0.18f};
	Osc a(random.uniform());
	Osc b(random.uniform());
	Osc c(random.uniform());
	SVF filter;
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		// The vibrato is off for the first 0.25 s and then grows over 0.3 s to 0.14 semitones;
		// midiToHz takes the fractional note, so bend is in semitones.
		float depth = 0.14f * clampf((t - 0.25f) / 0.3f, 0.0f, 1.0f);
		float bend = depth * std::sin(TWO_PI * 5.4f * t);
		float hz = midiToHz(static_cast<float>(pitch) + bend);
		if ((k & 7) == 0)
		{
			filter.set(900.0f + 2600.0f * expDecay(t, 0.3f) * velocity, 1.1f);
		}
		filter.process(a.next(Wave::Saw, detune(hz, -6.0f)) + b.next(Wave::Saw, detune(hz, 6.0f)) +
					   0.4f * c.next(Wave::Square, hz * 0.5f));
		addMono(first + k, filter.low * env.at(t, gate) * velocity * 0.13f, sends);
	}
}

void Mix::arp(double start, double length, int pitch, float velocity, const Sends& sends)
{
	size_t first = frameAt(start);
	// At 70% of its length the gate makes each arpeggio note staccato.
	float gate = static_cast<float>(length) * beat * 0.7f;
	ADSR env{0.002f, 0.12f, 0.35f, 0.06f};
	float hz = midiToHz(static_cast<float>(pitch));
	Osc osc;
	SVF filter;
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		if ((k & 7) == 0)
		{
			filter.set(700.0f + 3800.0f * expDecay(t, 0.06f), 1.6f);
		}
		filter.process(osc.next(Wave::Square, hz, 0.35f));
		addMono(first + k, filter.low * env.at(t, gate) * velocity * 0.1f, sends);
	}
}

void Mix::brass(double start, double length, int pitch, float velocity, const Sends& sends)
{
	size_t first = frameAt(start);
	float gate = static_cast<float>(length) * beat * 0.9f;
	ADSR env{0.025f, 0.3f, 0.7f, 0.2f};
	float hz = midiToHz(static_cast<float>(pitch));
	const float cents[4] = {-11.0f, -4.0f, 4.0f, 11.0f};
	Osc voices[4] = {Osc(random.uniform()), Osc(random.uniform()), Osc(random.uniform()), Osc(random.uniform())};
	SVF filterL;
	SVF filterR;
	size_t n = framesOf(env.length(gate));
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		// The swell rises over 40 ms and settles towards 0.4, which opens the filter for the
		// attack.
		float swell = std::min(1.0f, t / 0.04f) * (0.4f + 0.6f * expDecay(t, 0.25f));
		if ((k & 7) == 0)
		{
			float cutoff = 350.0f + 3200.0f * swell * velocity;
			filterL.set(cutoff, 0.9f);
			filterR.set(cutoff, 0.9f);
		}
		float v0 = voices[0].next(Wave::Saw, detune(hz, cents[0]));
		float v1 = voices[1].next(Wave::Saw, detune(hz, cents[1]));
		float v2 = voices[2].next(Wave::Saw, detune(hz, cents[2]));
		float v3 = voices[3].next(Wave::Saw, detune(hz, cents[3]));
		filterL.process(v0 + v2);
		filterR.process(v1 + v3);
		float level = env.at(t, gate) * velocity * 0.08f;
		add(first + k, filterL.low * level, filterR.low * level, sends);
	}
}

void Mix::kick(double start, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{0.0f, 0.02f, 0.0f};
	Osc body;
	size_t n = framesOf(0.5f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		// The pitch falls from 164 Hz towards 44 Hz: it is about 88 Hz after 30 ms.
		float hz = 44.0f + 120.0f * expDecay(t, 0.03f);
		// The last factor brings the level to exactly zero at 0.5 s, where n ends, so the cut is
		// not heard.
		float amp = std::min(1.0f, t / 0.0008f) * expDecay(t, 0.22f) * std::max(0.0f, 1.0f - t / 0.5f);
		float click = random.noise() * expDecay(t, 0.002f) * 0.25f;
		addMono(first + k, softClip(1.6f * body.next(Wave::Sine, hz) * amp + click) * velocity * 0.55f, sends);
	}
}

void Mix::snare(double start, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{0.05f, 0.22f, 0.0f};
	Osc body;
	SVF noise;
	noise.set(1500.0f, 0.7f);
	size_t n = framesOf(0.35f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		noise.process(random.noise());
		// This fade reaches zero at 0.35 s, the end of n.
		float fade = std::max(0.0f, 1.0f - t / 0.35f);
		float v = 0.6f * body.next(Wave::Sine, 180.0f + 60.0f * expDecay(t, 0.01f)) * expDecay(t, 0.05f) +
				  noise.high * expDecay(t, 0.11f);
		addMono(first + k, std::min(1.0f, t / 0.0008f) * fade * v * velocity * 0.3f, sends);
	}
}

void Mix::rim(double start, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{-0.15f, 0.25f, 0.0f};
	SVF noise;
	noise.set(2500.0f, 2.0f);
	size_t n = framesOf(0.07f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		noise.process(random.noise());
		float v = 0.7f * std::sin(TWO_PI * 1650.0f * t) * expDecay(t, 0.007f) + noise.band * expDecay(t, 0.01f);
		addMono(first + k, std::min(1.0f, t / 0.0005f) * (1.0f - t / 0.07f) * v * velocity * 0.2f, sends);
	}
}

void Mix::hat(double start, float velocity, bool open)
{
	size_t first = frameAt(start);
	Sends sends{0.3f, 0.08f, 0.0f};
	SVF filter;
	filter.set(7500.0f, 0.9f);
	// An open hat lasts 0.3 s with a slower decay, and a closed hat lasts 0.06 s.
	float length = open ? 0.3f : 0.06f;
	float ring = open ? 0.12f : 0.022f;
	size_t n = framesOf(length);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		filter.process(random.noise());
		float v = filter.high * expDecay(t, ring) * (1.0f - t / length);
		addMono(first + k, std::min(1.0f, t / 0.0005f) * v * velocity * 0.12f, sends);
	}
}

void Mix::shaker(double start, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{-0.35f, 0.12f, 0.0f};
	SVF filter;
	filter.set(6000.0f, 1.4f);
	size_t n = framesOf(0.11f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		filter.process(random.noise());
		float env = std::min(1.0f, t / 0.008f) * expDecay(t, 0.035f) * (1.0f - t / 0.11f);
		addMono(first + k, filter.band * env * velocity * 0.16f, sends);
	}
}

void Mix::tom(double start, int pitch, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{0.0f, 0.2f, 0.0f};
	Osc body;
	float hz = midiToHz(static_cast<float>(pitch));
	size_t n = framesOf(0.5f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		float f = hz * (1.0f + 0.6f * expDecay(t, 0.04f));
		float amp = std::min(1.0f, t / 0.001f) * expDecay(t, 0.18f) * (1.0f - t / 0.5f);
		addMono(first + k, softClip(1.5f * body.next(Wave::Sine, f) * amp) * velocity * 0.4f, sends);
	}
}

void Mix::cymbal(double start, float velocity)
{
	size_t first = frameAt(start);
	Sends sends{-0.2f, 0.3f, 0.0f};
	const float partials[6] = {205.3f, 369.6f, 304.4f, 522.7f, 540.0f, 800.0f};
	Osc metal[6];
	SVF filter;
	filter.set(6000.0f, 0.8f);
	size_t n = framesOf(2.2f);
	for (size_t k = 0; k < n; k++)
	{
		float t = timeOf(k);
		float m = 0.0f;
		for (int p = 0; p < 6; p++)
		{
			// Six square oscillators at four times the listed partials (821.2 Hz up to 3200 Hz)
			// give the metallic clang, mixed under the noise.
			m += metal[p].next(Wave::Square, partials[p] * 4.0f);
		}
		filter.process(0.15f * m + random.noise());
		float env = std::min(1.0f, t / 0.001f) * expDecay(t, 0.6f) * (1.0f - t / 2.2f);
		addMono(first + k, filter.high * env * velocity * 0.1f, sends);
	}
}

dsp::Stereo Mix::finish(float delayBeats, float delayFeedback, float reverbRoom, float peak)
{
	return render(delayBeats, delayFeedback, reverbRoom, peak, true);
}

dsp::Stereo Mix::finishOnce(float delayBeats, float delayFeedback, float reverbRoom, float peak, float fadeSeconds)
{
	Stereo out = render(delayBeats, delayFeedback, reverbRoom, peak, false);
	const size_t n = out.frames();
	// The fade is clamped to the buffer, so a fade longer than the song covers all of it; a zero
	// fade skips the loop.
	const size_t fade = std::min(n, framesOf(fadeSeconds));
	for (size_t i = 0; i < fade; i++)
	{
		// i counts back from the end, so the last frame is multiplied by 0 and the frame fade
		// positions before the end by nearly 1, with a squared curve.
		const float k = static_cast<float>(i) / static_cast<float>(fade);
		out.left[n - 1 - i] *= k * k;
		out.right[n - 1 - i] *= k * k;
	}
	return out;
}

dsp::Stereo Mix::render(float delayBeats, float delayFeedback, float reverbRoom, float peak, bool looped)
{
	const size_t n = dry.frames();
	Stereo out(n);
	Reverb reverb(reverbRoom, 0.5f);
	// At least one frame, so that the ring buffer is never empty and the modulo on pos never
	// divides by zero.
	size_t delayFrames = std::max<size_t>(1, framesFor(delayBeats));
	std::vector<float> echoL(delayFrames, 0.0f);
	std::vector<float> echoR(delayFrames, 0.0f);
	OnePole darkL;
	OnePole darkR;
	darkL.set(3500.0f);
	darkR.set(3500.0f);
	SVF lowCutL;
	SVF lowCutR;
	lowCutL.set(28.0f, 0.7f);
	lowCutR.set(28.0f, 0.7f);
	size_t pos = 0;
	// The first pass only fills the echo and the reverb, so that the tails of
	// the loop's end are already sounding when the kept second pass begins. A
	// piece that plays once starts from silence.
	for (int pass = looped ? 0 : 1; pass < 2; pass++)
	{
		for (size_t i = 0; i < n; i++)
		{
			// Each slot is read before it is written, so a sample comes back out delayFrames
			// frames after it went in.
			float echoOutL = echoL[pos];
			float echoOutR = echoR[pos];
			// Ping-pong: the input enters on the left and bounces across.
			echoL[pos] = 0.5f * (delaySend.left[i] + delaySend.right[i]) + darkR.process(echoOutR) * delayFeedback;
			// The right side holds only feedback from the left, so each echo alternates sides; the
			// OnePole at 3500 Hz makes every repeat darker.
			echoR[pos] = darkL.process(echoOutL) * delayFeedback;
			// pos, the echo buffers, the filters and the reverb keep their state from pass 0 into
			// pass 1; that state is what carries the tails.
			pos = (pos + 1) % delayFrames;

			float wetL = 0.0f;
			float wetR = 0.0f;
			// Part of the echo also goes into the reverb, so the repeats blur into the room.
			reverb.process(reverbSend.left[i] + 0.3f * echoOutL, reverbSend.right[i] + 0.3f * echoOutR, wetL, wetR);
			float l = dry.left[i] + 0.55f * echoOutL + 0.9f * wetL;
			float r = dry.right[i] + 0.55f * echoOutR + 0.9f * wetR;
			// A 28 Hz high-pass removes sub-bass rumble and any DC offset from the mix.
			lowCutL.process(l);
			lowCutR.process(r);
			if (pass == 1)
			{
				out.left[i] = lowCutL.high;
				out.right[i] = lowCutR.high;
			}
		}
	}
	// Round off the highest peaks, then set the level.
	normalise(out, 1.0f);
	const float drive = 1.4f;
	for (size_t i = 0; i < n; i++)
	{
		// Dividing by tanh(drive) keeps a sample at ±1 at ±1 and lifts quieter ones: 0.5 becomes
		// about 0.68, so the curve compresses the peaks.
		out.left[i] = std::tanh(drive * out.left[i]) / std::tanh(drive);
		out.right[i] = std::tanh(drive * out.right[i]) / std::tanh(drive);
	}
	normalise(out, peak);
	return out;
}
