// MissileRecipe.h
// The missile's model and livery for the ship generator: the one model the
// missile pool flies, built with the hull kit but not a ship type.
#pragma once

#include "HullMesh.h"
#include "HullPainter.h"

// A slim body along z (nose +z, nozzle at -z, origin at the middle, about
// 2.4 units long), a pointed nose, four swept fins at the tail and a flared
// nozzle with a glowing throat.
void buildMissile(HullMesh& m);
// Off-white body, an orange warhead with a dark band behind it, a yellow and
// black arming band and steel-blue fins.
Livery missileLivery();
