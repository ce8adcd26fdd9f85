// arcadehelper.h
// What the arcade screens share: their clock and frame timing, the drain of
// the input queue, and loading a model with its textures.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GUIPageManager;
class TQEventQueue;
class VYXModel;

// The clock an arcade screen reads, in milliseconds. The screens read SDL's
// ticks (getTicks); tests put their own in place.
using ArcadeTickSource = unsigned int (*)();

// One frame's time in milliseconds as the arcade screens measure it:
// current = now; elapsed = current - last; a clock that went back restarts
// (last = current, elapsed 0), otherwise last = current. last starts at 0,
// so a screen's first frame measures the whole tick count.
float arcadeElapsed(unsigned int now, float& current, float& last);

// Takes every queued event off the queue under the input lock and deletes
// it. Pointer presses, releases and moves go to ui (when given) as
// (event y, h - event x, button), which undoes the events' quarter turn for a
// page manager whose context is h pixels high; keys, pads and wheels are
// dropped. Returns true when a pointer release was among the events. Does
// nothing without a lock or a queue. The caller must not hold the lock.
bool drainArcadeEvents(std::mutex* lock, TQEventQueue* queue, GUIPageManager* ui, int h);

// Reads the model at modelPath (below the executable's folder) and gives it
// the TGA texture at texturePath and, when glowPath is given, the glow map
// as its second texture. A texture that cannot be read is left off (the
// model draws untextured there). Without the model, missing is printed once
// for each texture that would have gone on it and null is returned.
std::unique_ptr<VYXModel> loadArcadeModel(const char* modelPath, const char* texturePath, const char* glowPath,
										  const char* missing);

// The full paths of the arcade fighters' files: every entry of the ships
// folder (below the executable's folder) whose name holds ".ship", in name
// order (digit runs by value), so that a fighter's index is the same on every
// machine. False, after a message, when the folder cannot be listed.
bool listArcadeShipFiles(std::vector<std::string>& paths);
// The ships folder that listArcadeShipFiles reads, "/assets/ships/" unless a
// test points it elsewhere (a path below the executable's folder ending in
// '/'); null goes back to the game's.
void setArcadeShipsFolder(const char* relative);
