// KXStarSystemBody.h
// One star, planet or moon: its orbit and spin, its three levels of detail,
// its optional ring and its camera-facing halo.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXObject;
class VYXTexture;
class KXBodyHalo;
class KXStarSystemManager;

// Body types.
enum
{
	BODY_ROCKY = 0,
	BODY_GAS = 1,
	BODY_STAR = 2,
	BODY_MOON = 3,
};

// Built by system generation and owned by its star system (a moon by its
// planet). A body circles its origin (the system's centre, or its planet's
// orbit position for a moon) at a fixed radius and speed, spins about the
// vertical axis, and sits bodyPos below that orbit (155 units under the flight
// plane). All bodies share the three planet models of the scene: a body binds
// its own texture to the model it is about to draw, so body textures must be
// list-managed by the scene (the model drops the texture it replaces
// otherwise). Main thread; drawing needs the GL context.
class KXStarSystemBody
{
public:
	// Closer than this the full model is drawn, beyond the low one; between
	// them the medium one.
	static constexpr float FULL_DETAIL_RANGE = 1000.0f;
	static constexpr float MEDIUM_DETAIL_RANGE = 2000.0f;

	// Neither is owned. No objects, textures or halo; name "NONE", white albedo.
	KXStarSystemBody(VYX* vyx, KXStarSystemManager* systemManager);
	// Deletes its moons and its own objects (the three detail objects and the ring).
	virtual ~KXStarSystemBody();
	KXStarSystemBody(const KXStarSystemBody&) = delete;
	KXStarSystemBody& operator=(const KXStarSystemBody&) = delete;

	void setOrigin(point3df o) { origin = o; }
	point3df getOrigin() const { return origin; }
	void setBodyPos(point3df p) { bodyPos = p; }
	point3df getBodyPos() const { return bodyPos; }
	// BODY_ROCKY to BODY_MOON, -1 for any other.
	void setBodyType(int t) { bodyType = t; }
	int getBodyType() const { return bodyType; }
	void setBodyName(const char* name) { bodyName = name ? name : ""; }
	const char* getBodyName() const { return bodyName.c_str(); }
	// Orbit radius in world units; speeds in degrees per second, angles in degrees.
	void setOrbit(float o) { orbit = o; }
	float getOrbit() const { return orbit; }
	void setBodyRadius(float r) { bodyRadius = r; }
	float getBodyRadius() const { return bodyRadius; }
	void setOrbitalSpeed(float s) { orbitalSpeed = s; }
	float getOrbitalSpeed() const { return orbitalSpeed; }
	void setOrbitalAngle(float a) { orbitalAngle = a; }
	float getOrbitalAngle() const { return orbitalAngle; }
	void setRotationSpeed(float s) { rotationSpeed = s; }
	float getRotationSpeed() const { return rotationSpeed; }
	void setRotationAngle(float a) { rotationAngle = a; }
	float getRotationAngle() const { return rotationAngle; }

	// The detail objects and the ring object are owned once set.
	void setBodyObject(VYXObject* o);
	// Binds the body's texture to the main object's model and returns the
	// main object, whose position is the body's current place.
	VYXObject* getBodyObject();
	void setBodyObjectMedres(VYXObject* o);
	VYXObject* getBodyObjectMedres() const { return bodyObjectMedres.get(); }
	void setBodyObjectLowres(VYXObject* o);
	VYXObject* getBodyObjectLowres() const { return bodyObjectLowres.get(); }
	// The body's current place: the main object's position (origin + bodyPos
	// before the body has an object or has moved).
	point3df getPosition() const;
	// Textures and the halo are shared, not owned.
	void setBodyTexture(VYXTexture* t) { bodyTexture = t; }
	VYXTexture* getBodyTexture() const { return bodyTexture; }
	void setRingObject(VYXObject* o);
	VYXObject* getRingObject() const { return ringObject.get(); }
	void setRingTexture(VYXTexture* t) { ringTexture = t; }
	VYXTexture* getRingTexture() const { return ringTexture; }
	void setBodyHalo(KXBodyHalo* h) { bodyHalo = h; }
	KXBodyHalo* getBodyHalo() const { return bodyHalo; }
	void setAlbedoColor(float r, float g, float b) { albedoColor = {r, g, b, 1.0f}; }
	void setAlbedoColor(color c) { albedoColor = c; }
	color getAlbedoColor() const { return albedoColor; }

	// Moons, owned once added; getSubBody is null out of range.
	int getNumSubBodies() const { return static_cast<int>(bodyList.size()); }
	KXStarSystemBody* getSubBody(int i) const;
	void addSubBody(KXStarSystemBody* moon);

	// Orbit and spin by ms of world time, or by whole seconds; the ring turns
	// a face to the orbit centre and the moons follow.
	void process(float ms);
	void advanceState(unsigned int seconds);
	// The body at its level of detail, its halo, ring and moons.
	void drawSpaceFlight();
	// Its orbit line and medium object under the system map's transform, its
	// ring and its moons.
	void drawSystemMap();

	// The detail level drawn for an eye at that point: 0 full, 1 medium, 2 low.
	int getDetailLevel(point3df eye) const;
	// The halo's scale for an eye at that point under a camera turned
	// cameraAngleX degrees about x; 0 without a halo.
	float getHaloSize(point3df eye, float cameraAngleX) const;

private:
	void move(float dt);
	// Binds the body texture to the model of o.
	void bindTexture(const VYXObject* o, VYXTexture* t) const;
	// Halo passes over the body: white additive for a glow, otherwise the
	// albedo colour at a quarter twice (colour-multiplied, then added).
	void drawHalo(point3df eye) const;
	VYXObject* objectForLevel(int level) const;

	VYX* vyx;
	KXStarSystemManager* systemManager;
	point3df origin = {0.0f, 0.0f, 0.0f};
	point3df bodyPos = {0.0f, 0.0f, 0.0f};
	color albedoColor = {1.0f, 1.0f, 1.0f, 1.0f};
	int bodyType = BODY_ROCKY;
	std::string bodyName = "NONE";
	std::vector<std::unique_ptr<KXStarSystemBody>> bodyList;
	float orbit = 0.0f;
	float bodyRadius = 1.0f;
	float orbitalSpeed = 0.0f;
	float orbitalAngle = 0.0f;
	float rotationSpeed = 0.0f;
	float rotationAngle = 0.0f;
	std::unique_ptr<VYXObject> bodyObject;
	std::unique_ptr<VYXObject> bodyObjectMedres;
	std::unique_ptr<VYXObject> bodyObjectLowres;
	VYXTexture* bodyTexture = nullptr;
	std::unique_ptr<VYXObject> ringObject;
	VYXTexture* ringTexture = nullptr;
	KXBodyHalo* bodyHalo = nullptr;
};
