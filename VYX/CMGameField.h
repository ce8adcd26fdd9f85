// CMGameField.h
// The centre of every triangle of a model, as a table of points.
#pragma once

#include "primitives.h"

#include <vector>

class VYXModel;

// Made and owned by its user; the game itself makes none.
class CMGameField
{
public:
	CMGameField();
	virtual ~CMGameField();

	// Replaces the table with one centre per triangle of mod, in list order.
	// A corner whose point index names no point counts as (0, 0, 0).
	void computeCenterPoints(VYXModel* mod);
	int size() const;
	// Centre n, or (0, 0, 0) outside the table.
	point3df getPoint(int n) const;

private:
	std::vector<point3df> centerPoints;
};
