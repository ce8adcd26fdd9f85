// Mix.h
// The song's mixing desk: a looped stereo bus with reverb and delay sends, and
// the instruments that play notes into it. Notes that ring past the end of the
// loop wrap round to its start, and the effects run over the loop twice, so
// the finished song loops without a seam.
#pragma once

#include "dsp.h"

#include <cstdint>

struct Sends
{
	float pan = 0.0f;    // -1 left .. 1 right
	float reverb = 0.0f; // share sent to the reverb
	float delay = 0.0f;  // share sent to the echo
};

class Mix
{
public:
	Mix(size_t loopFrames, float beatSeconds, uint32_t seed);

	size_t frames() const { return dry.frames(); }
	float beatSeconds() const { return beat; }
	// The frame at which a time in beats falls.
	size_t frameAt(double beats) const;
	dsp::Rng& rng() { return random; }

	// Adds one sample of a note (wrapping round the loop).
	void add(size_t frame, float left, float right, const Sends& sends);
	void addMono(size_t frame, float v, const Sends& sends);

	// Instruments: start and length in beats, pitch as a MIDI note number,
	// velocity 0..1.
	void pad(double start, double length, int pitch, float velocity, const Sends& sends, float brightness);
	void softBass(double start, double length, int pitch, float velocity);
	void pluckBass(double start, double length, int pitch, float velocity, float drive);
	void bell(double start, double length, int pitch, float velocity, const Sends& sends, float ratio);
	void electricPiano(double start, double length, int pitch, float velocity, const Sends& sends);
	void lead(double start, double length, int pitch, float velocity, const Sends& sends);
	void arp(double start, double length, int pitch, float velocity, const Sends& sends);
	void brass(double start, double length, int pitch, float velocity, const Sends& sends);
	void kick(double start, float velocity);
	void snare(double start, float velocity);
	void rim(double start, float velocity);
	void hat(double start, float velocity, bool open);
	void shaker(double start, float velocity);
	void tom(double start, int pitch, float velocity);
	void cymbal(double start, float velocity);

	// Runs the effects over the loop and returns the finished song, scaled so
	// its loudest sample reaches peak.
	dsp::Stereo finish(float delayBeats, float delayFeedback, float reverbRoom, float peak);
	// The same for a piece that plays once: the effects run over the buffer a
	// single time from silence, so its end rings out into the room instead of
	// round to its start (the buffer must hold the tails), and the last
	// fadeSeconds fade to nothing.
	dsp::Stereo finishOnce(float delayBeats, float delayFeedback, float reverbRoom, float peak, float fadeSeconds);

private:
	dsp::Stereo render(float delayBeats, float delayFeedback, float reverbRoom, float peak, bool looped);
	size_t framesFor(double beats) const;

	dsp::Stereo dry;
	dsp::Stereo reverbSend;
	dsp::Stereo delaySend;
	float beat;
	dsp::Rng random;
};
