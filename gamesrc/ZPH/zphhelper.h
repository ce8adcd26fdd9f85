// zphhelper.h
// Small loaders shared by the effect managers.
#pragma once

#include <memory>
#include <string>

class VYXTexture;

// Reads the TGA at a full path and uploads it to GL. Null when the file could
// not be read (the reader has printed why): nothing reaches GL then. Needs the
// GL context.
std::unique_ptr<VYXTexture> loadEffectTexture(const std::string& path);

// The gain of an effect sound heard at distance units from the player: with
// d = distance / divisor, 1 / max(1, d) while d is below cutoff. False (and
// gain untouched) when the sound is too far to play.
bool effectSoundGain(float distance, float divisor, float cutoff, float* gain);

// A C library rand() draw as a float in [0, 1): rand() / 2^31.
float randUnit();

class COAL;
class VYXObject;

// The sound-effect manager of the configuration, or null (no configuration).
COAL* effectAudio();
// The player's scene object through the game manager, or null while there is
// none (no game manager, or no player's ship yet).
VYXObject* effectPlayerObject();
// Loads a sound below the executable's folder; -1 without a sound manager.
int loadEffectSound(COAL* audio, const char* relativePath);
