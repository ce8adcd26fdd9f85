// StationPaint.h
// Paints a station's texture atlas and its glow map: hull plating, trim with
// hazard bands, window bands with lit windows, solar cells, a lit city deck,
// the launch-bay mouth, light strips and dome glass.
#pragma once

#include "StationMesh.h"

#include <vector>

// Colours of one station design (r, g, b from 0 to 1).
struct StationPalette
{
	point3df hull;
	point3df trim;
	point3df accent;
	point3df warmWindow;
	point3df coolWindow;
	point3df glass;
	point3df light;
	// Share of windows that are lit (0 to 1).
	float litShare;
	// Seeds the panel layout and the window pattern.
	unsigned int seed;
};

// The atlas regions every design maps its faces into.
enum StationMaterial
{
	MAT_HULL,
	MAT_TRIM,
	MAT_WINDOWS,
	MAT_SOLAR,
	MAT_DECK,
	MAT_BAY,
	MAT_LIGHT,
	MAT_GLASS,
	MAT_COUNT
};

const int ATLAS_SIZE = 512;

// The region of a material in the atlas.
const AtlasRegion& atlasRegion(StationMaterial m);

// The painted atlas: RGB bytes, bottom row first, ATLAS_SIZE square.
struct StationAtlas
{
	std::vector<unsigned char> base;
	std::vector<unsigned char> glow;
};

StationAtlas paintStationAtlas(const StationPalette& palette);
