// ArcadeRecipes.h
// The arcade survival mode's hulls for the ship generator: its three fighters
// (built from their ".ship" files, which place their guns and nozzles) and the
// "Riz Orer", the escaping ship of the game-over scene (a model of its own).
#pragma once

#include "HullMesh.h"
#include "HullPainter.h"

// Halcyon: a slim dart with a delta wing and one engine, about 2.5 units long;
// white with teal flashes.
void buildHalcyon(HullMesh& m);
Livery halcyonLivery();
// Starling: forward-swept wings and two engine pods, about 2.6 units long;
// violet and pale grey.
void buildStarling(HullMesh& m);
Livery starlingLivery();
// Warden: a broad armoured body between two heavy nacelles, about 2.7 units
// long; olive drab with amber hazard trim.
void buildWarden(HullMesh& m);
Livery wardenLivery();
// Riz Orer: a long liner, nose +z at 5 units, two engine pods whose hot
// nozzles end 4 units behind the centre, 0.3 below it and 0.6 to either side;
// ivory and gold with a lit row of windows.
void buildRizOrer(HullMesh& m);
Livery rizOrerLivery();
