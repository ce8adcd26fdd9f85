// VYXPointList.cpp
#include "VYXPointList.h"

// Later points move down one index, changing what triangles naming them get.
void VYXPointList::delPoint(int n)
{
	if (inRange(n))
	{
		points.erase(points.begin() + n);
	}
}

void VYXPointList::setPoint(int n, point3df p)
{
	if (inRange(n))
	{
		points[n] = p;
	}
}
