// KXBodyHalo.h
// One image on a flat 2 x 2 quad: the glow around stars and planets, star and
// asteroid billboards, and the jump, shield and engine-flare sprites of ships
// and missiles.
#pragma once

#include <memory>

class VYXTexture;

// Made and owned by its user, which sets the matrix (usually turned to the
// camera), blending and colour before drawing; the halo only draws the quad.
// The quad spans -1..1 in x and y of the current matrix at z 0, texture
// coordinates 0..1. An image that could not be loaded leaves the halo drawing
// nothing. Main thread, GL context current.
class KXBodyHalo
{
public:
	// file: a full path to a TGA image.
	explicit KXBodyHalo(const char* file);
	virtual ~KXBodyHalo();
	KXBodyHalo(const KXBodyHalo&) = delete;
	KXBodyHalo& operator=(const KXBodyHalo&) = delete;

	// Loads the image and uploads it, replacing any earlier one.
	void loadHalo(const char* file);

	// The halo adds light: its user blends it additively. False until set.
	bool isGlowHalo() const { return glowHalo; }
	void setGlowHalo(bool gh) { glowHalo = gh; }
	// A size factor for its user; 1 until set.
	float getHaloScale() const { return haloScale; }
	void setHaloScale(float hs) { haloScale = hs; }

	// The image on the quad, unlit (no normals sent), or with every normal
	// (0, 0, -1) so that the scene's lights shade it.
	void draw() const;
	void drawLighting() const;

	// The quad alone with whatever texture is bound (the nebulae share it).
	// lit: send the normals too. Leaves the vertex and texture-coordinate
	// arrays enabled and the normal and colour arrays disabled.
	static void drawQuad(bool lit);

private:
	void drawImage(bool lit) const;

	std::unique_ptr<VYXTexture> halo;
	bool glowHalo = false;
	float haloScale = 1.0f;
};
