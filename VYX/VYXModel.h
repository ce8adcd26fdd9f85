// VYXModel.h
// A triangle mesh with its textures and the flat per-vertex arrays that
// drawing hands to GL.
#pragma once

#include "VYXPointList.h"
#include "VYXTriangleList.h"
#include "primitives.h"

#include <memory>
#include <vector>

class VYXTexture;

// Built by a model reader (or in code), scaled and textured by its user, then
// handed to VYX::addModel, which computes its radii and flat arrays and owns it
// from then on. Its triangle count must not grow after that.
//
// Textures: slot 0 is drawn on texture unit 0, slot 1 (a glow map) is added on
// unit 1. A model deletes every texture it holds that is not list-managed; a
// texture shared by several models goes into the scene's texture list first.
class VYXModel
{
public:
	VYXModel();
	virtual ~VYXModel();

	VYXModel(const VYXModel&) = delete;
	VYXModel& operator=(const VYXModel&) = delete;

	void addPoint(point3df p) { points->addPoint(p); }
	// Takes ownership of tri.
	void addTriangle(VYXTriangle* tri) { triangles->addTriangle(tri); }
	VYXPointList* getPoints() { return points.get(); }
	VYXTriangleList* getTriangles() { return triangles.get(); }
	const VYXPointList* getPoints() const { return points.get(); }
	const VYXTriangleList* getTriangles() const { return triangles.get(); }

	// Reshape points or UVs; radii and flat arrays are not recomputed, so call
	// these before VYX::addModel (or call computeVertexArrays afterwards).
	void scale(float sx, float sy, float sz);
	void translate(point3df mv);
	void scaleUVs(float us, float vs);

	// (Re)builds the flat arrays for GL_TRIANGLES: per triangle, in list order,
	// three vertices of 3 position, 3 normal and 2 UV floats. A point index
	// outside the point list gives (0, 0, 0).
	void computeVertexArrays();
	const float* getVertexBuffer() const { return mesh.data(); }
	const float* getNormalBuffer() const { return normals.data(); }
	const float* getTextureBuffer() const { return texpts.data(); }
	// Nothing fills it: the scene colours untextured models from the corners.
	const float* getColorBuffer() const { return colors.data(); }
	// Triangles held by the flat arrays (as of the last computeVertexArrays).
	int getArrayTriangleCount() const { return static_cast<int>(mesh.size() / 9); }

	// Largest distance of a point from the origin, and from the y axis (the
	// radius on the flight plane); both 0 without points.
	void computeMaxRadius();
	float getMaxRadius() const { return maxRadius; }
	float getMaxYRadius() const { return maxYRadius; }
	// Mean of the points; (0, 0, 0) without points.
	void computeAverageCenter();
	point3df getAverageCenter() const { return avgCenter; }

	// Normal generators: they change the triangles' corner normals in place;
	// call computeVertexArrays afterwards for drawing to see them.
	void normalizeNormals();
	void computeDefaultSurfaceNormals();
	void computeSphericalNormals();
	void invertNormals();
	// Each corner averages its normal with those of the other triangles'
	// corners on the same point within thresholdAngle degrees of it.
	void computeSmoothSurfaceNormals(float thresholdAngle);

	// Makes tex the texture of slot 0 (mode 0), creating the slot when there is
	// none. The texture it replaces is deleted unless list-managed or still
	// held in another slot; setting the texture already there keeps it.
	void setTexture(VYXTexture* tex);
	// Appends a slot; the game gives mode 1 for a glow map in slot 1.
	void addTexture(VYXTexture* tex, int mode);
	// Slot 0's texture, or null without slots; slot t's, null out of range.
	VYXTexture* getTexture() const { return getTexture(0); }
	VYXTexture* getTexture(int t) const;
	// -1 out of range.
	int getTextureMode(int t) const;
	int getNumTextures() const { return static_cast<int>(textures.size()); }

private:
	// Deletes tex unless it is list-managed or another slot still holds it.
	void dropTexture(VYXTexture* tex, int fromSlot);

	float maxRadius = 0.0f;
	float maxYRadius = 0.0f;
	std::unique_ptr<VYXPointList> points;
	std::unique_ptr<VYXTriangleList> triangles;
	point3df avgCenter = {0.0f, 0.0f, 0.0f};
	std::vector<VYXTexture*> textures;
	std::vector<int> texModes;
	std::vector<float> mesh;
	std::vector<float> normals;
	std::vector<float> texpts;
	std::vector<float> colors;
};
