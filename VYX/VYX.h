// VYX.h
// The scene of the fixed-function GL engine: models, objects, lights,
// textures and the camera, the draw passes, the 2D overlay mode and the
// conversions between world and window coordinates.
#pragma once

#include "VYXLightList.h"
#include "VYXModelList.h"
#include "VYXObjectList.h"
#include "VYXTextureList.h"
#include "VYXView.h"
#include "primitives.h"

#include <memory>
#include <vector>

// Most lights that shine on one object (GL_LIGHT0 ... GL_LIGHT7).
const int VYX_MAX_LIGHTS = 8;

// One scene per screen set (the flight hub, the start-up notice, each arcade
// screen); no global state. Objects are drawn in list order with no sorting or
// culling, each with up to eight lights chosen for it. Whatever is passed to
// addObject, addModel, addLight or addTexture belongs to the scene from then
// on. Objects that a manager draws with drawObject without adding them stay
// with their creator.
//
// Every call runs on the thread that owns the GL context, set up by GL_Setup.
// The constructor and the list operations need no context.
class VYX
{
public:
	// w, h: the GL context size in pixels; the 2D mode spans it.
	VYX(int w, int h);
	virtual ~VYX();

	VYX(const VYX&) = delete;
	VYX& operator=(const VYX&) = delete;

	int getContextWidth() const { return context_w; }
	int getContextHeight() const { return context_h; }
	const char* getVersion() const { return "3.0"; }

	// The owned lists and the camera ("CAMERA"); never null.
	VYXModelList* getModels() { return models.get(); }
	VYXObjectList* getObjects() { return objects.get(); }
	VYXLightList* getLights() { return lights.get(); }
	VYXTextureList* getTextures() { return textures.get(); }
	VYXView* getCamera() { return camera.get(); }

	// Gives obj the next uid (1, 2, 3 ... in call order, never reused) and
	// appends it.
	void addObject(VYXObject* obj);
	// Deletes the first object with that name; nothing when there is none.
	void delObject(const char* name);
	// Computes the model's radii and flat arrays and appends it; the caller
	// takes its index as getModels()->size() - 1. The model's triangle count
	// must not grow afterwards: drawing uses at most the triangles it had here.
	void addModel(VYXModel* model);
	// Sizes the shared vertex-colour buffer for pts vertices.
	void setMaxPts(int pts);
	// Deletes every model; objects then name nothing.
	void clearModels();
	// Makes tex list-managed: only the texture list deletes it.
	void addTexture(VYXTexture* tex);
	void addLight(VYXLight* light);

	// The lights that shine on something of the given radius at pos: visible
	// lights, in list order, whose radius plus the given one reaches pos; at
	// most VYX_MAX_LIGHTS. Returns how many were written to chosen.
	int chooseLights(point3df pos, float radius, const VYXLight* chosen[VYX_MAX_LIGHTS]) const;

	// The whole scene: every visible object under the camera, face culling on.
	// clear: clear colour, depth and stencil first.
	void draw(bool clear) const;
	// One object as draw() draws it, visible or not. transform: identity then
	// camera first, else the caller's modelview. cull: face culling on for the
	// call and off after it, else left as it is.
	void drawObject(const VYXObject* o, bool transform) const { drawObject(o, transform, true); }
	void drawObject(const VYXObject* o, bool transform, bool cull) const;
	// One object under the camera with face culling untouched and texture
	// unit 0 only (background sphere).
	void drawObjectNoCull(const VYXObject* o) const;
	// One object in one flat colour, without texture or normals; lights and
	// texture bindings are left as they are.
	void drawObjectWithColor(const VYXObject* obj, color objCol, bool transform) const;
	// Colour-coded picking at window pixel x and y counted from the top: the
	// uid of the object drawn over that pixel, 0 for none. Clears the frame.
	int draw_select(int x, int y) const;
	// draw_select under its own 45-degree picking perspective.
	int gl_select(int x, int y) const;
	// Switches on the lights that reach testPos (no model radius added) for
	// drawing that the caller does itself, after switching off the eight.
	void activateLights(point3df testPos) const;

	// Multiplies the current matrix by the camera: rotate x, then z, then y,
	// translate by pos (the negated eye), scale.
	void cameraTransform() const;
	// The camera's three rotations alone.
	void cameraRotate() const;
	// Turns the current matrix so that a quad drawn at pt faces the camera.
	void billboardTransform(point3df pt) const;

	// Pixel-space 2D mode over the whole context: origin at the bottom left,
	// y up, depth -1000 ... 1000, identity modelview. draw2DEnd restores the
	// projection but not the modelview.
	void draw2DStart() const;
	void draw2DEnd() const;

	// pt in window coordinates (x from the left, y from the bottom, depth 0 ...
	// 1; above 1 is behind the camera). transform: load the camera into the
	// modelview first, which keeps it afterwards.
	point3df getGLProject(point3df pt) const { return getGLProject(pt, true); }
	point3df getGLProject(point3df pt, bool transform) const;
	// The world point under window point (x counted from the RIGHT edge, y
	// from the bottom, window depth zval), with the current matrices.
	point3df getScreenProject(int x, int y, float zval) const;
	// World z of the point drawn at window pixel (x, y) (both from the bottom
	// left), from the depth buffer.
	float getPixelDepth(int x, int y) const;
	// The viewport as RGB bytes, rows tightly packed, bottom row first; writes
	// its size to width and height. The caller frees the buffer with free().
	// Null (sizes untouched) when the memory cannot be had.
	unsigned char* dumpScreen(int* width, int* height) const;

private:
	// Switches off GL_LIGHT0 ... GL_LIGHT7 and sets up the lights for o, drawn
	// with the given model radius.
	void setupLights(const VYXObject* o, float radius) const;
	// o's own placement: translate, rotate x, y, z, scale.
	static void placeObject(const VYXObject* o);
	// The model's triangles for o with textures, colour and arrays as the
	// whole-scene pass sets them; single: as drawObject (black material, and
	// ignoreModelColor honoured).
	void drawModel(const VYXObject* o, const VYXModel* model, bool single) const;
	// o's model in one colour under the current matrix plus o's placement.
	void drawFlat(const VYXObject* o, color objCol) const;
	// Fills the colour buffer for up to count triangles of model: each corner's
	// colour, or useColor for every corner when given, with alpha. Returns the
	// number of triangles it holds.
	int fillColorBuffer(const VYXModel* model, int count, const color* useColor, float alpha) const;
	// Triangles of model that drawing may use: those of its flat arrays.
	static int drawableTriangles(const VYXModel* model);
	// The GL texture of the current slot of the model's slot t; 0 when there
	// is none or it was never uploaded.
	static unsigned int textureId(const VYXModel* model, int t);

	int uid_iter = 1;
	int context_w;
	int context_h;
	std::unique_ptr<VYXModelList> models;
	std::unique_ptr<VYXObjectList> objects;
	std::unique_ptr<VYXLightList> lights;
	std::unique_ptr<VYXTextureList> textures;
	std::unique_ptr<VYXView> camera;
	int maxpts = 0;
	// Scratch r, g, b, a per vertex for untextured drawing; refilled per object.
	mutable std::vector<float> colorBuffer;
};
