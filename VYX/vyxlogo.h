// vyxlogo.h
// The engine's title scene: the word "PHYSICS" in flat letters lit from dark
// below to bright above, each over an upside-down reflection.
#pragma once

#include "primitives.h"

class VYX;
class VYXModel;

// Adds twelve models (six letters and their mirrored copies) and fourteen
// objects (seven letters, then seven reflections) to scene, which owns them
// from then on. Sets no camera, light or animation: the letters stand at
// z = -20 from x = -14 to 14, the reflections below y = 0.
void loadLogo(VYX* scene);

// Colours every corner of mdl by the height of its point: ecol at y = -2 up to
// scol at y = dist - 2, continuing the same line beyond both (not clamped).
void doGradient(VYXModel* mdl, point3df scol, point3df ecol, float dist);

// A new model (the caller's) with mdl's points and, for each triangle, one
// with the winding reversed (corners 1, 3, 2) and the same corner colours in
// the same slots. Normals, UVs, textures and radii are not copied.
VYXModel* dupeModel(VYXModel* mdl);
