// AudioFiles.h
// Small sound files for the audio tests, and a reader for what OpenAL Soft's
// wave-file backend writes.
#pragma once

#include <string>
#include <vector>

// A 16-bit PCM WAV (16-byte format chunk) of a sine tone; true on success.
bool writeToneWav(const std::string& path, float seconds, float hz, int rate, int channels);
// An Ogg Vorbis song of a sine tone; true on success.
bool writeToneOgg(const std::string& path, float seconds, float hz, int rate, int channels);
// The 16-bit samples of the "data" chunk of a WAV file (any format chunk
// size); empty when there are none.
std::vector<short> readWavSamples(const std::string& path);
// The channel count and sample rate of a WAV file's format chunk; false
// (both left alone) when it has none.
bool readWavFormat(const std::string& path, int* channels, int* rate);
// The largest absolute sample value.
int peakOf(const std::vector<short>& samples);
