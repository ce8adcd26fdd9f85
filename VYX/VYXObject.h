// VYXObject.h
// One placed instance in a scene: a model chosen by index, a position,
// rotation, scale, alpha, colour and drawing flags.
#pragma once

#include "primitives.h"

// Game managers create objects for ships, stations, bodies, junk, markers and
// effects. Objects handed to VYX::addObject belong to the scene's object list;
// the others belong to their creator, which draws them with VYX::drawObject.
// Lights and the camera derive from it.
class VYXObject
{
public:
	// Name "-1", uid -1, no model, at the origin, unrotated, scale 1, alpha 1,
	// white, visible, no flags.
	VYXObject() = default;
	virtual ~VYXObject() = default;

	// Names longer than 255 bytes keep their first 255.
	void setName(const char* name);
	const char* getName() const { return name; }

	// Index into the owning scene's model list; -1 names no model.
	void setModel(int mod) { model = mod; }
	int getModel() const { return model; }
	// Given by VYX::addObject (1, 2, 3 ...); -1 for objects never added.
	void setuid(int id) { uid = id; }
	int getuid() const { return uid; }

	// Position in world units, angles about x, y, z in degrees, per-axis scale.
	// The getters point into the object; callers read and write through them.
	void setPos(point3df p) { pos = p; }
	void setPos(float px, float py, float pz) { pos = {px, py, pz}; }
	void setAngle(point3df a) { angle = a; }
	void setAngle(float ax, float ay, float az) { angle = {ax, ay, az}; }
	void setScale(point3df sc) { scale = sc; }
	void setScale(float sx, float sy, float sz) { scale = {sx, sy, sz}; }
	point3df* getPos() { return &pos; }
	point3df* getAngle() { return &angle; }
	point3df* getScale() { return &scale; }
	const point3df* getPos() const { return &pos; }
	const point3df* getAngle() const { return &angle; }
	const point3df* getScale() const { return &scale; }

	// objectColor: the current colour of textured drawing, and of untextured
	// faces under ignoreModelColor. The three-value form keeps the alpha.
	void setColor(float r, float g, float b);
	void setColor(color obCol) { objectColor = obCol; }
	color getColor() const { return objectColor; }

	// Opacity 0 ... 1 of the object when drawn.
	float getAlpha() const { return alpha; }
	void setAlpha(float al) { alpha = al; }
	// Drawn with GL lighting off.
	void setIgnoreLights(bool il) { ignoreLights = il; }
	bool isIgnoreLights() const { return ignoreLights; }
	// VYX::drawObject draws untextured faces in objectColor.
	void setIgnoreModelColor(bool im) { ignoreModelColor = im; }
	bool isIgnoreModelColor() const { return ignoreModelColor; }
	// Stored and copied only; no drawing looks at it.
	void setWireframe(bool wf) { wireframe = wf; }
	bool isWireframe() const { return wireframe; }
	// The whole-scene pass skips hidden objects; a hidden light lights nothing.
	void setVisible(bool vis) { visible = vis; }
	bool isVisible() const { return visible; }

	// Takes over obj's visibility, model, placement, alpha, ignoreLights and
	// wireframe; keeps its own name, uid, colour and ignoreModelColor.
	void copyObjectProperties(const VYXObject* obj);
	// The same, but keeps its own model too.
	void copyProperties(const VYXObject* obj);

protected:
	char name[256] = "-1";
	int uid = -1;
	int model = -1;
	point3df pos = {0.0f, 0.0f, 0.0f};
	point3df angle = {0.0f, 0.0f, 0.0f};
	point3df scale = {1.0f, 1.0f, 1.0f};
	float alpha = 1.0f;
	bool ignoreLights = false;
	bool ignoreModelColor = false;
	bool wireframe = false;
	bool visible = true;
	color objectColor = {1.0f, 1.0f, 1.0f, 1.0f};
};
