// HullRecipes.h
// The ships' hull recipes: shape and livery per model, and the hardware that
// the generator adds at the mounts a ship file gives (gun barrels, missile
// racks, engine nozzles).
#pragma once

#include "HullMesh.h"
#include "HullPainter.h"

#include <string>
#include <vector>

// Mounts in model units (the ship file's offsets divided by its scale).
struct HullMounts
{
	std::vector<point3df> guns;
	std::vector<point3df> launchers;
	std::vector<point3df> engines;
	float nozzleRadius = 0.2f; // from the flame's width
};

struct HullRecipe
{
	const char* stem;         // the model's file stem: "shrike" for shrike.vyx
	void (*build)(HullMesh&); // the bare hull, as closed parts
	Livery (*livery)();
	int textureSize;
	float hardwareScale; // size of barrels and racks (1 for fighters)
};

// The recipe of a model stem; null when there is none. A new model (a
// missile, a station module) is one more entry in the table in the .cpp.
const HullRecipe* findHullRecipe(const std::string& stem);
const std::vector<HullRecipe>& hullRecipes();

// Adds barrels, racks and nozzles at the mounts.
void addMountHardware(HullMesh& mesh, const HullMounts& mounts, float hardwareScale);
