// VYXTriangleList.cpp
#include "VYXTriangleList.h"

#include <memory>

VYXTriangleList::VYXTriangleList() = default;
VYXTriangleList::~VYXTriangleList() = default;

void VYXTriangleList::addTriangle(int p1, int p2, int p3, point3df c1, point3df c2, point3df c3)
{
	auto tri = std::make_unique<VYXTriangle>();
	tri->setPoints(p1, p2, p3);
	// Normals and UVs keep their zero defaults.
	tri->setColors(c1, c2, c3);
	triangles.add(tri.release());
}

void VYXTriangleList::addTriangle(int p1, int p2, int p3, point2df t1, point2df t2, point2df t3)
{
	auto tri = std::make_unique<VYXTriangle>();
	tri->setPoints(p1, p2, p3);
	// Colours keep (0, 0, 0), so this form suits textured models.
	tri->setTexPoints(t1, t2, t3);
	triangles.add(tri.release());
}
