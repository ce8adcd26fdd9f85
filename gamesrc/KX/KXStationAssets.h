// KXStationAssets.h
// The station types: model, textures, scale, spin, launch bays and flat
// hitbox of each, read once at start-up from the station list and key files.
#pragma once

#include "VYXBox2DHitbox.h"
#include "VYXModel.h"
#include "VYXTexture.h"
#include "primitives.h"

#include <memory>
#include <vector>

class VYX;

// Deletes a texture whose pixels may never have been uploaded (a texture
// leaves freeing them to whoever drops it unuploaded).
struct KXUnsentTextureDeleter
{
	void operator()(VYXTexture* tex) const;
};
using KXUnsentTexture = std::unique_ptr<VYXTexture, KXUnsentTextureDeleter>;

// One station type as read from its files, before anything reaches GL: the
// model already scaled, its textures still in memory, the bays already placed
// ((bay × scale) × 1.2) and the hitbox scaled and re-wound. A part that could
// not be read is null (model, texture or hitbox) with a message printed.
struct KXStationTypeFile
{
	std::unique_ptr<VYXModel> model;
	KXUnsentTexture texture;
	KXUnsentTexture glowTexture;
	float scale = 0.0f;
	point3df rotationSpeed = {0.0f, 0.0f, 0.0f};
	std::vector<point3df> launchBays;
	std::unique_ptr<VYXBox2DHitbox> hitbox;
	// False when a required key is missing: the type then has no model,
	// textures, bays or hitbox.
	bool complete = false;
};

// Owned by the star-system manager for the whole run; every system's station
// manager reads its types. The models go into the scene's model list, the
// hitboxes stay here. Types are numbered in list order; a type whose files
// are broken keeps its number (so later types keep theirs) but has no model
// (never drawn), radius 0 and no hitbox. Loading runs on the main thread with
// the GL context current (the textures are uploaded).
class KXStationAssets
{
public:
	// Reads every type of "/assets/systemdata/stations.txt" (init) unless
	// readList is false, which leaves the table empty for addStationType.
	// vyx: the scene (not owned) whose model list receives the station models.
	explicit KXStationAssets(VYX* vyx, bool readList = true);
	virtual ~KXStationAssets();
	KXStationAssets(const KXStationAssets&) = delete;
	KXStationAssets& operator=(const KXStationAssets&) = delete;

	// Reads the list: each non-empty line names a key file below
	// "/assets/systemdata/stations/".
	void init();
	// Adds one type from the key file at path (below the executable's folder).
	void loadStation(const char* path);
	// Reads the key file at path (below the executable's folder) and the files
	// it names into out; needs no GL. Prints "Station has %i faces!" and
	// "Loaded rotation speed: %i points." as it goes.
	static void readStationType(const char* path, KXStationTypeFile& out);
	// Appends a type; model is a scene model index or -1.
	void addStationType(int model, float maxRadius, point3df rotationSpeed, const std::vector<point3df>& launchBays,
						std::unique_ptr<VYXBox2DHitbox> hitbox);

	// Per type; out of range: -1, 0.0, (0, 0, 0), 0, null, null.
	int getNumStationTypes() const { return static_cast<int>(types.size()); }
	int getStationModel(int type) const;
	// The largest distance of the scaled model from its vertical axis.
	float getMaxRadius(int type) const;
	point3df getRotationSpeed(int type) const;
	int getNumLaunchBays(int type) const;
	// The bays in the station's own space, scaled; the array has
	// getNumLaunchBays(type) entries.
	const point3df* getLaunchBays(int type) const;
	// Null also for a type without a hitbox.
	const VYXBox2DHitbox* getHitBox(int type) const;

private:
	struct StationType
	{
		int model = -1;
		float maxRadius = 0.0f;
		point3df rotationSpeed = {0.0f, 0.0f, 0.0f};
		std::vector<point3df> launchBays;
		std::unique_ptr<VYXBox2DHitbox> hitbox;
	};
	bool isType(int type) const { return type >= 0 && type < static_cast<int>(types.size()); }

	VYX* vyx;
	std::vector<StationType> types;
};
