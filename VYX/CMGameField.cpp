// CMGameField.cpp
// Triangle centres of a model.
#include "CMGameField.h"

#include "VYXModel.h"

CMGameField::CMGameField() = default;

CMGameField::~CMGameField() = default;

void CMGameField::computeCenterPoints(VYXModel* mod)
{
	VYXTriangleList* tris = mod->getTriangles();
	VYXPointList* pts = mod->getPoints();
	// Resizing and zeroing in one step drops every old centre, so a model with no triangles leaves
	// an empty table.
	centerPoints.assign(static_cast<size_t>(tris->size()), vec_zero);
	for (int t = 0; t < tris->size(); ++t)
	{
		const int* idx = tris->getTriangle(t)->getPoints();
		point3df p1 = pts->getPoint(idx[0]);
		point3df p2 = pts->getPoint(idx[1]);
		point3df p3 = pts->getPoint(idx[2]);
		// Each centre is the mean of the three corners; corner x values 0, 3 and 6 give 3.
		centerPoints[t] = {((p1.x + p2.x) + p3.x) / 3.0f, ((p1.y + p2.y) + p3.y) / 3.0f, ((p1.z + p2.z) + p3.z) / 3.0f};
	}
}

int CMGameField::size() const
{
	return static_cast<int>(centerPoints.size());
}

point3df CMGameField::getPoint(int n) const
{
	// A bad index gives the zero vector instead of failing, so callers need not check size first.
	if (n < 0 || n >= size())
	{
		return vec_zero;
	}
	return centerPoints[n];
}
