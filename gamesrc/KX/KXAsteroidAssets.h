// KXAsteroidAssets.h
// The asteroid model types and the billboard image that far asteroids show.
#pragma once

#include <memory>
#include <vector>

class VYX;
class KXBodyHalo;

// One instance for the whole run, created and owned by the star-system
// manager; every belt draws with it. The models go into the scene's model
// list. A type whose model or texture cannot be read keeps its number but
// has no model (never drawn); without a model its radius is 0 too. Built on
// the main thread with the GL context current (textures are uploaded).
class KXAsteroidAssets
{
public:
	// Loads the billboard "/assets/images/asteroid/asteroid.tga" and the one
	// type "asteroid" (see init). vyx: the scene, not owned. load false is
	// for work without a display: no billboard image, no texture and no model
	// in the scene, only each type's size read from its model, so that belts
	// lay out, are steered around and take hits as in the game.
	explicit KXAsteroidAssets(VYX* vyx, bool load = true);
	virtual ~KXAsteroidAssets();
	KXAsteroidAssets(const KXAsteroidAssets&) = delete;
	KXAsteroidAssets& operator=(const KXAsteroidAssets&) = delete;

	// Type 0: "/assets/models/asteroid/asteroid.vyx" with "asteroid.tga",
	// five times its size.
	void init();
	// Adds a type from "/assets/models/<model>/<model>.vyx" and the texture
	// "/assets/models/<model>/<texture>.tga" (glowtexture, when not null, as
	// its glow map), scaled by (sx, sy, sz).
	void addAsteroidType(const char* model, const char* texture, const char* glowtexture, float sx, float sy, float sz);

	int getNumAsteroidTypes() const { return static_cast<int>(models.size()); }
	// The scene model index; -1 for an unknown type or one without a model.
	int getAsteroidModel(int type) const;
	// The scaled model's greatest radius, truncated; 0 for an unknown type.
	int getAsteroidMaxRadius(int type) const;
	// The far-asteroid image (owned).
	KXBodyHalo* getAsteroidBillboard() const { return asteroidBillboard.get(); }

private:
	VYX* vyx;
	bool upload;
	std::vector<int> models;
	std::vector<float> asteroidMaxRadius;
	std::unique_ptr<KXBodyHalo> asteroidBillboard;
};
