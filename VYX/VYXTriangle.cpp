// VYXTriangle.cpp
#include "VYXTriangle.h"

void VYXTriangle::setPoints(int p1, int p2, int p3)
{
	points[0] = p1;
	points[1] = p2;
	points[2] = p3;
}

void VYXTriangle::setTexPoints(point2df p1, point2df p2, point2df p3)
{
	tex[0] = p1;
	tex[1] = p2;
	tex[2] = p3;
}

void VYXTriangle::setColors(point3df c1, point3df c2, point3df c3)
{
	color[0] = c1;
	color[1] = c2;
	color[2] = c3;
}

void VYXTriangle::setNormals(point3df n1, point3df n2, point3df n3)
{
	normals[0] = n1;
	normals[1] = n2;
	normals[2] = n3;
}

void VYXTriangle::setNormal(int i, point3df n)
{
	if (i >= 0 && i < 3)
	{
		normals[i] = n;
	}
}

void VYXTriangle::computeDefaultNormals(point3df v1, point3df v2, point3df v3)
{
	// Edges taken from v3. Example v1 (1, 0, 0), v2 (0, 1, 0), v3 (0, 0, 0) gives (0, 0, 1); a
	// degenerate triangle gives (0, 0, 0).
	point3df n = normal3d(cross(v1 - v3, v2 - v3));
	setNormals(n, n, n);
}

void VYXTriangle::computeSphericalNormals(point3df v1, point3df v2, point3df v3)
{
	// Each position is normalized on its own; (0, 2, 0) gives (0, 1, 0).
	setNormals(normal3d(v1), normal3d(v2), normal3d(v3));
}
