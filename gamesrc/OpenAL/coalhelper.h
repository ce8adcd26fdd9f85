// coalhelper.h
// The WAV reader behind COAL::loadSound.
#pragma once

#include <memory>

// Reads a 16-bit PCM WAV file: "RIFF", "WAVE", a format chunk read as 16 bytes
// (plus the extra bytes of a non-PCM format), any "FLLR" or "JUNK" chunks, then
// "data". Returns the sample bytes and sets format (AL_FORMAT_MONO16 or
// AL_FORMAT_STEREO16), size (bytes) and freq (Hz). Any other chunk before
// "data", a size that runs past the end of the file, or a channel count other
// than 1 or 2 prints a message and returns null with the outputs untouched.
std::unique_ptr<char[]> loadWAV(const char* filename, int* format, int* size, int* freq);
