// MinorPiecesTest.cpp
// Triangle centres and the texture-conversion entry point.
#include "CMGameField.h"
#include "VYXModel.h"
#include "opengleshelper.h"

#include <gtest/gtest.h>

namespace
{
void expectPoint(point3df p, float x, float y, float z)
{
	EXPECT_EQ(p.x, x);
	EXPECT_EQ(p.y, y);
	EXPECT_EQ(p.z, z);
}

void addTriangle(VYXModel& model, int a, int b, int c)
{
	model.getTriangles()->addTriangle(a, b, c, vec_zero, vec_zero, vec_zero);
}
} // namespace

TEST(CMGameField, CentresOfTrianglesReplaceEarlierOnes)
{
	// Corner sums divided by three: (0,0,0)+(3,0,0)+(0,3,3) gives (1,1,1), a whole-number centre
	// that exact comparison can check.
	VYXModel model;
	model.addPoint({0, 0, 0});
	model.addPoint({3, 0, 0});
	model.addPoint({0, 3, 3});
	addTriangle(model, 0, 1, 2);

	CMGameField field;
	EXPECT_EQ(field.size(), 0);
	field.computeCenterPoints(&model);
	ASSERT_EQ(field.size(), 1);
	expectPoint(field.getPoint(0), 1, 1, 1);
	expectPoint(field.getPoint(1), 0, 0, 0);
	// Indices outside 0..size-1 return the origin.
	expectPoint(field.getPoint(-1), 0, 0, 0);

	// A corner naming no point counts as the origin.
	VYXModel bigger;
	bigger.addPoint({3, 6, 9});
	addTriangle(bigger, 0, 0, 0);
	// With corners 7 and -1 taken as the origin, the centre is (3,6,9)/3 = (1,2,3).
	addTriangle(bigger, 0, 7, -1);
	field.computeCenterPoints(&bigger);
	ASSERT_EQ(field.size(), 2);
	expectPoint(field.getPoint(1), 1, 2, 3);

	// Each call replaces the earlier centres instead of appending to them.
	field.computeCenterPoints(&model);
	EXPECT_EQ(field.size(), 1);
}

TEST(MinorPieces, ConvertTexChangesNothing)
{
	int w = 4;
	int h = 2;
	unsigned char pixels[4 * 2 * 4] = {7};
	// It returns null and leaves the sizes and pixels as they were.
	EXPECT_EQ(convertTex(&w, &h, 4, pixels), nullptr);
	EXPECT_EQ(w, 4);
	EXPECT_EQ(h, 2);
	EXPECT_EQ(pixels[0], 7);
}
