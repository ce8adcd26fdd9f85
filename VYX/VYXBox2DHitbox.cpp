// VYXBox2DHitbox.cpp
// Station hitbox quads and the point and segment tests against them.
#include "VYXBox2DHitbox.h"

void VYXBox2DHitbox::addQuad(quad2df q)
{
	quads.push_back(q);
}

int VYXBox2DHitbox::getNumQuads() const
{
	return static_cast<int>(quads.size());
}

quad2df VYXBox2DHitbox::getQuad(int n) const
{
	if (n < 0 || n >= getNumQuads())
	{
		return quad_zero;
	}
	return quads[n];
}

// Each corner is turned about the model's origin first and only then moved by t, so the quad turns
// around the station's own centre rather than around the world origin.
quad2df VYXBox2DHitbox::getQuad(int n, point2df t, float r) const
{
	if (n < 0 || n >= getNumQuads())
	{
		return quad_zero;
	}
	const quad2df& q = quads[n];
	return {rotate(q.v1, r) + t, rotate(q.v2, r) + t, rotate(q.v3, r) + t, rotate(q.v4, r) + t};
}

void VYXBox2DHitbox::scaleQuads(float x, float y)
{
	for (quad2df& q : quads)
	{
		for (point2df* v : {&q.v1, &q.v2, &q.v3, &q.v4})
		{
			v->x = v->x * x;
			v->y = v->y * y;
		}
	}
}

void VYXBox2DHitbox::fixWinding()
{
	for (quad2df& q : quads)
	{
		// Swapping the second and fourth corners reverses the order in which the corners are
		// visited while keeping the first in place, so (v1, v2, v3, v4) becomes (v1, v4, v3, v2).
		if (!quadIsCCW(q))
		{
			q = {q.v1, q.v4, q.v3, q.v2};
		}
	}
}

bool VYXBox2DHitbox::checkPointHit(point3df pt, point3df t, float r) const
{
	// The flight plane is x and z, so the height is dropped and the point's z goes into the 2D y,
	// matching how the quads store corners.
	point2df p = {pt.x, pt.z};
	point2df at = {t.x, t.z};
	for (int n = 0; n < getNumQuads(); n++)
	{
		if (pnpoly(getQuad(n, at, r), p))
		{
			return true;
		}
	}
	return false;
}

bool VYXBox2DHitbox::checkSegmentHit(point3df pt1, point3df pt2, point3df t, float r, point3df* closest) const
{
	point2df p1 = {pt1.x, pt1.z};
	point2df p2 = {pt2.x, pt2.z};
	point2df at = {t.x, t.z};
	// best starts at the far end with the whole segment's length, so any crossing on the segment
	// can replace it; if best still equals p2 after the loop, no quad was crossed.
	point2df best = p2;
	float bestDist = distance(p1, p2);
	for (int n = 0; n < getNumQuads(); n++)
	{
		point2df h;
		// An equally near crossing replaces the earlier one: the later quad wins.
		if (polySegmentIntersect(getQuad(n, at, r), p1, p2, &h) && distance(p1, h) <= bestDist)
		{
			best = h;
			bestDist = distance(p1, h);
		}
	}
	if (best.x == p2.x && best.y == p2.y)
	{
		return false;
	}
	closest->x = best.x;
	closest->z = best.y;
	return true;
}
