// VYXModel.cpp
#include "VYXModel.h"

#include "VYXTexture.h"
#include "VYXTriangle.h"

#include <cmath>
#include <cstdio>

VYXModel::VYXModel()
	: points(std::make_unique<VYXPointList>())
	, triangles(std::make_unique<VYXTriangleList>())
{
}

VYXModel::~VYXModel()
{
	// Each slot is released and then nulled, so a texture held in two slots counts as shared at
	// its first slot and is deleted only once, at its last.
	for (int t = 0; t < getNumTextures(); t++)
	{
		dropTexture(textures[t], t);
		textures[t] = nullptr;
	}
}

void VYXModel::dropTexture(VYXTexture* tex, int fromSlot)
{
	// Null textures are skipped, and list-managed ones are left to their list.
	if (!tex || tex->isListManaged())
	{
		return;
	}
	// fromSlot itself is not counted, so the slot being released does not keep its own texture
	// alive.
	for (int t = 0; t < getNumTextures(); t++)
	{
		if (t != fromSlot && textures[t] == tex)
		{
			return;
		}
	}
	delete tex;
}

void VYXModel::scale(float sx, float sy, float sz)
{
	// Only the points change. Corner normals and the flat arrays keep their old values.
	for (int i = 0; i < points->size(); i++)
	{
		point3df p = points->getPoint(i);
		points->setPoint(i, {p.x * sx, p.y * sy, p.z * sz});
	}
}

void VYXModel::translate(point3df mv)
{
	for (int i = 0; i < points->size(); i++)
	{
		points->setPoint(i, points->getPoint(i) + mv);
	}
}

void VYXModel::scaleUVs(float us, float vs)
{
	for (int t = 0; t < triangles->size(); t++)
	{
		// The three UVs are the triangle's own and are changed in place through this pointer.
		point2df* uv = triangles->getTriangle(t)->getTexPoints();
		for (int k = 0; k < 3; k++)
		{
			uv[k].x *= us;
			uv[k].y *= vs;
		}
	}
}

void VYXModel::computeVertexArrays()
{
	const int count = triangles->size();
	// assign both resizes and zeroes, so a null triangle leaves its slots at zero. Triangle t
	// always starts at float 9t in mesh and normals and at 6t in texpts. For example, triangle 2,
	// corner 1 starts at mesh[21] and texpts[14].
	mesh.assign(static_cast<size_t>(count) * 9, 0.0f);
	normals.assign(static_cast<size_t>(count) * 9, 0.0f);
	texpts.assign(static_cast<size_t>(count) * 6, 0.0f);
	for (int t = 0; t < count; t++)
	{
		const VYXTriangle* tri = triangles->getTriangle(t);
		if (!tri)
		{
			continue;
		}
		for (int k = 0; k < 3; k++)
		{
			point3df p = points->getPoint(tri->getPoints()[k]);
			point3df n = tri->getNormals()[k];
			point2df uv = tri->getTexPoints()[k];
			float* v = &mesh[9 * t + 3 * k];
			float* nv = &normals[9 * t + 3 * k];
			v[0] = p.x;
			v[1] = p.y;
			v[2] = p.z;
			nv[0] = n.x;
			nv[1] = n.y;
			nv[2] = n.z;
			texpts[6 * t + 2 * k] = uv.x;
			texpts[6 * t + 2 * k + 1] = uv.y;
		}
	}
}

void VYXModel::computeMaxRadius()
{
	maxRadius = 0.0f;
	maxYRadius = 0.0f;
	for (int i = 0; i < points->size(); i++)
	{
		point3df p = points->getPoint(i);
		// maxRadius is measured from the origin, not from avgCenter. maxYRadius uses only x and z:
		// the point (3, 10, 4) gives 5 for it and about 11.18 for maxRadius.
		maxRadius = std::fmax(maxRadius, distance(p, vec_zero));
		maxYRadius = std::fmax(maxYRadius, distance(point2df{p.x, p.z}, point2df{0.0f, 0.0f}));
	}
}

void VYXModel::computeAverageCenter()
{
	const int count = points->size();
	// An empty point list would otherwise divide by zero.
	if (count == 0)
	{
		avgCenter = vec_zero;
		return;
	}
	point3df sum = vec_zero;
	for (int i = 0; i < count; i++)
	{
		sum = sum + points->getPoint(i);
	}
	const float n = static_cast<float>(count);
	avgCenter = {sum.x / n, sum.y / n, sum.z / n};
}

void VYXModel::normalizeNormals()
{
	for (int t = 0; t < triangles->size(); t++)
	{
		point3df* n = triangles->getTriangle(t)->getNormals();
		for (int k = 0; k < 3; k++)
		{
			n[k] = normal3d(n[k]);
		}
	}
}

void VYXModel::invertNormals()
{
	for (int t = 0; t < triangles->size(); t++)
	{
		point3df* n = triangles->getTriangle(t)->getNormals();
		for (int k = 0; k < 3; k++)
		{
			// Each corner normal is negated component by component, reversing its direction.
			n[k] = n[k] * -1.0f;
		}
	}
}

void VYXModel::computeDefaultSurfaceNormals()
{
	for (int t = 0; t < triangles->size(); t++)
	{
		VYXTriangle* tri = triangles->getTriangle(t);
		const int* p = tri->getPoints();
		// The triangle's points are looked up by index in this model's point list before it
		// derives its normals.
		tri->computeDefaultNormals(points->getPoint(p[0]), points->getPoint(p[1]), points->getPoint(p[2]));
	}
}

void VYXModel::computeSphericalNormals()
{
	for (int t = 0; t < triangles->size(); t++)
	{
		VYXTriangle* tri = triangles->getTriangle(t);
		const int* p = tri->getPoints();
		tri->computeSphericalNormals(points->getPoint(p[0]), points->getPoint(p[1]), points->getPoint(p[2]));
	}
}

void VYXModel::computeSmoothSurfaceNormals(float thresholdAngle)
{
	const int count = triangles->size();
	std::vector<point3df> shared;
	for (int t = 0; t < count; t++)
	{
		VYXTriangle* tri = triangles->getTriangle(t);
		for (int k = 0; k < 3; k++)
		{
			const int p = tri->getPoints()[k];
			const point3df n = tri->getNormals()[k];
			// The list restarts with this corner's own normal, so a corner with no neighbour
			// inside the threshold averages only with itself.
			shared.assign(1, n);
			for (int u = 0; u < count; u++)
			{
				// Only other triangles are searched, so a triangle that uses one point at two
				// corners never pairs with itself.
				if (u == t)
				{
					continue;
				}
				const VYXTriangle* other = triangles->getTriangle(u);
				for (int m = 0; m < 3; m++)
				{
					if (other->getPoints()[m] != p)
					{
						continue;
					}
					const point3df nu = other->getNormals()[m];
					const point3df c = cross(n, nu);
					// atan2(|n x nu|, n . nu) gives the angle in 0 ... 180 degrees for normals of
					// any length, since both arguments scale by the same factor. With n = (0, 1,
					// 0) and nu = (1, 0, 0), the sine is 1 and the dot is 0, which gives 90
					// degrees.
					const float sine = static_cast<float>(std::sqrt(static_cast<double>(dot(c, c))));
					const float radians =
						static_cast<float>(std::atan2(static_cast<double>(sine), static_cast<double>(dot(n, nu))));
					const float angle = radians * 180.0f / 3.1415927f;
					// A neighbour exactly at the threshold is included. Rejected neighbours print
					// their angle.
					if (thresholdAngle >= angle)
					{
						shared.push_back(nu);
					}
					else
					{
						std::printf("Angle = %f\n", angle);
					}
				}
			}
			// Corners already smoothed count with their new normals.
			point3df sum = vec_zero;
			for (const point3df& s : shared)
			{
				sum = sum + s;
			}
			const float listed = static_cast<float>(shared.size());
			tri->setNormal(k, normal3d({sum.x / listed, sum.y / listed, sum.z / listed}));
		}
	}
}

void VYXModel::setTexture(VYXTexture* tex)
{
	// The first call creates slot 0 in both vectors, keeping textures and texModes the same
	// length.
	if (textures.empty())
	{
		textures.push_back(tex);
		texModes.push_back(0);
		return;
	}
	VYXTexture* old = textures[0];
	textures[0] = tex;
	texModes[0] = 0;
	// Without this check, setting the texture already in slot 0 would hand it to dropTexture,
	// which would find no other holder and delete the texture just set.
	if (old != tex)
	{
		dropTexture(old, 0);
	}
}

void VYXModel::addTexture(VYXTexture* tex, int mode)
{
	// Nothing is dropped and duplicates are allowed. A texture added twice is still deleted only
	// once, by the destructor.
	textures.push_back(tex);
	texModes.push_back(mode);
}

VYXTexture* VYXModel::getTexture(int t) const
{
	return (t >= 0 && t < getNumTextures()) ? textures[t] : nullptr;
}

int VYXModel::getTextureMode(int t) const
{
	return (t >= 0 && t < getNumTextures()) ? texModes[t] : -1;
}
