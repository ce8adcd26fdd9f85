// dsp.h
// The small signal-processing kit shared by the sound and music generators:
// oscillators, noise, envelopes, filters, a reverb and sample-format writers.
// Everything runs at a fixed rate and is deterministic (seeded noise), so every
// build makes the same assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dsp
{
const int RATE = 44100;
const float PI = 3.14159265358979f;
const float TWO_PI = 2.0f * PI;

float midiToHz(float note);
float dbToGain(float db);
float clampf(float v, float lo, float hi);
// Soft saturation that keeps small signals unchanged.
float softClip(float x);

// A small fast generator for noise and choices; the same seed gives the same
// sequence on every machine.
class Rng
{
public:
	explicit Rng(uint32_t seed)
		: state(seed ? seed : 0x9e3779b9u)
	{
	}
	uint32_t next();
	// Uniform in [0, 1).
	float uniform();
	// Uniform in [-1, 1).
	float noise() { return uniform() * 2.0f - 1.0f; }
	int range(int lo, int hi); // inclusive

private:
	uint32_t state;
};

enum class Wave
{
	Sine,
	Triangle,
	Saw,
	Square
};

// A band-limited oscillator (polyBLEP for the saw and the square).
class Osc
{
public:
	explicit Osc(float startPhase = 0.0f)
		: phase(startPhase)
	{
	}
	// One sample at frequency hz; pulse width applies to the square.
	float next(Wave wave, float hz, float pulseWidth = 0.5f);
	float getPhase() const { return phase; }

private:
	float phase;
};

// Attack, decay, sustain level and release, in seconds, in that order in a
// braced initialiser; gate is how long the note is held. Curves are smooth
// enough not to click.
struct ADSR
{
	float attack = 0.005f;
	float decay = 0.1f;
	float sustain = 1.0f;
	float release = 0.05f;
	float at(float t, float gate) const;
	// The time after which the envelope is silent.
	float length(float gate) const { return gate + release; }
};

// Zero-delay-feedback state-variable filter.
class SVF
{
public:
	void set(float cutoffHz, float q);
	// Processes one sample; the three outputs are kept.
	void process(float x);
	float low = 0.0f;
	float band = 0.0f;
	float high = 0.0f;

private:
	float g = 0.0f;
	float k = 1.0f;
	float ic1 = 0.0f;
	float ic2 = 0.0f;
};

// A one-pole low-pass for smoothing and gentle tone shaping.
class OnePole
{
public:
	void set(float cutoffHz);
	float process(float x);

private:
	float a = 1.0f;
	float z = 0.0f;
};

// A stereo hall reverb of parallel combs and serial all-passes.
class Reverb
{
public:
	Reverb(float roomSize, float damping);
	// Adds the wet signal of (inL, inR) to outL and outR.
	void process(float inL, float inR, float& outL, float& outR);

private:
	struct Comb
	{
		std::vector<float> buf;
		size_t pos = 0;
		float store = 0.0f;
	};
	struct AllPass
	{
		std::vector<float> buf;
		size_t pos = 0;
	};
	float combStep(Comb& c, float x);
	static float allPassStep(AllPass& a, float x);

	std::vector<Comb> combsL, combsR;
	std::vector<AllPass> allPassL, allPassR;
	float feedback;
	float damp;
};

// A stereo buffer of float samples.
struct Stereo
{
	std::vector<float> left;
	std::vector<float> right;
	explicit Stereo(size_t frames = 0)
		: left(frames, 0.0f)
		, right(frames, 0.0f)
	{
	}
	size_t frames() const { return left.size(); }
};

// Scales so the loudest sample reaches peak.
void normalise(std::vector<float>& samples, float peak);
void normalise(Stereo& s, float peak);

// 16-bit PCM mono WAV with a 16-byte format chunk and nothing but "data"
// after it; true on success.
bool writeWav16(const std::string& path, const std::vector<float>& samples, int rate);
// Ogg Vorbis (variable bit rate at quality 0..1); true on success.
bool writeOgg(const std::string& path, const Stereo& s, int rate, float quality, const std::string& title);
} // namespace dsp
