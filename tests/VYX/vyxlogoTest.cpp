// vyxlogoTest.cpp
#include "VYX.h"
#include "VYXModel.h"
#include "vyxlogo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Exact comparison: colours must match bit for bit.
void expectColor(point3df c, float r, float g, float b)
{
	EXPECT_EQ(c.x, r);
	EXPECT_EQ(c.y, g);
	EXPECT_EQ(c.z, b);
}

// Twice the signed area of a triangle's corners in the x-y plane.
float windingOf(VYXModel* model, const VYXTriangle* tri)
{
	const int* idx = tri->getPoints();
	point3df a = model->getPoints()->getPoint(idx[0]);
	point3df b = model->getPoints()->getPoint(idx[1]);
	point3df c = model->getPoints()->getPoint(idx[2]);
	// This is the 2D cross product of b - a and c - a. It is positive for counter-clockwise
	// corners seen from +z: (0,0), (1,0), (0,1) gives 1.
	return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
} // namespace

TEST(VYXLogo, GradientFollowsHeightUnclamped)
{
	VYXModel model;
	// With height 4, the expected colours follow t = (y + 2) / 4 between bottom and top. So y = -2
	// gives 0, y = 0 gives 0.5, y = 2 gives 1, and y = 3 gives 1.25 with no clamping.
	model.addPoint({0, -2, 0});
	model.addPoint({0, 0, 0});
	model.addPoint({0, 2, 0});
	model.addPoint({0, 3, 0});
	model.getTriangles()->addTriangle(0, 1, 2, vec_zero, vec_zero, vec_zero);
	// Index 9 is past the four points; the expectation below treats that corner as height 0.
	model.getTriangles()->addTriangle(3, 3, 9, vec_zero, vec_zero, vec_zero);
	doGradient(&model, {1, 1, 1}, {0, 0, 0}, 4.0f);
	const point3df* first = model.getTriangles()->getTriangle(0)->getColors();
	expectColor(first[0], 0, 0, 0);
	expectColor(first[1], 0.5f, 0.5f, 0.5f);
	expectColor(first[2], 1, 1, 1);
	const point3df* second = model.getTriangles()->getTriangle(1)->getColors();
	expectColor(second[0], 1.25f, 1.25f, 1.25f);
	// A corner naming no point sits at height 0.
	expectColor(second[2], 0.5f, 0.5f, 0.5f);
}

TEST(VYXLogo, DupeReversesWindingAndKeepsColourSlots)
{
	VYXModel model;
	model.addPoint({0, 0, 0});
	model.addPoint({1, 0, 0});
	model.addPoint({0, 1, 0});
	model.getTriangles()->addTriangle(0, 1, 2, point3df{1, 0, 0}, point3df{0, 1, 0}, point3df{0, 0, 1});

	// The copy belongs to no scene, so the test deletes it through unique_ptr.
	std::unique_ptr<VYXModel> copy(dupeModel(&model));
	ASSERT_EQ(copy->getPoints()->size(), 3);
	EXPECT_EQ(copy->getPoints()->getPoint(1).x, 1.0f);
	ASSERT_EQ(copy->getTriangles()->size(), 1);
	const VYXTriangle* tri = copy->getTriangles()->getTriangle(0);
	// The second and third indices are swapped, reversing the winding, while the colours stay in
	// their slots instead of following the indices.
	EXPECT_EQ(tri->getPoints()[0], 0);
	EXPECT_EQ(tri->getPoints()[1], 2);
	EXPECT_EQ(tri->getPoints()[2], 1);
	expectColor(tri->getColors()[0], 1, 0, 0);
	expectColor(tri->getColors()[1], 0, 1, 0);
	expectColor(tri->getColors()[2], 0, 0, 1);
}

TEST(VYXLogo, SceneHoldsTwelveModelsAndFourteenObjects)
{
	// Stdout is captured to keep the destructor's messages out of the log. The inner block
	// destroys the scene before the capture ends.
	testing::internal::CaptureStdout();
	{
		VYX scene(640, 480);
		loadLogo(&scene);
		ASSERT_EQ(scene.getModels()->size(), 12);
		ASSERT_EQ(scene.getObjects()->size(), 14);

		// Objects 0-6 are the letters and 7-13 their reflections. Letter 6 reuses model 3 and its
		// reflection reuses model 9, so twelve models serve fourteen objects.
		VYXObjectList* objects = scene.getObjects();
		EXPECT_EQ(objects->getObject(6)->getModel(), objects->getObject(3)->getModel());
		EXPECT_EQ(objects->getObject(13)->getModel(), objects->getObject(10)->getModel());
		// These are the letters' x positions. Reflections share them, sit at y = -2 instead of 2,
		// and are turned 180 degrees about x.
		const float xs[7] = {-12.0f, -7.5f, -3.0f, 1.5f, 4.5f, 7.5f, 12.0f};
		for (int i = 0; i < 7; ++i)
		{
			VYXObject* letter = objects->getObject(i);
			VYXObject* reflection = objects->getObject(7 + i);
			EXPECT_EQ(letter->getPos()->x, xs[i]);
			EXPECT_EQ(letter->getPos()->y, 2.0f);
			EXPECT_EQ(letter->getPos()->z, -20.0f);
			EXPECT_EQ(letter->getAngle()->x, 0.0f);
			EXPECT_EQ(reflection->getPos()->x, xs[i]);
			EXPECT_EQ(reflection->getPos()->y, -2.0f);
			EXPECT_EQ(reflection->getAngle()->x, 180.0f);
			EXPECT_EQ(letter->getModel(), i == 6 ? 3 : i);
			EXPECT_EQ(reflection->getModel(), i == 6 ? 9 : 6 + i);
			EXPECT_STRNE(letter->getName(), reflection->getName());
		}
		// In a fresh scene the fourteen objects take uids 1 to 14 in the order they were added.
		EXPECT_EQ(objects->getObject(0)->getuid(), 1);
		EXPECT_EQ(objects->getObject(13)->getuid(), 14);
	}
	testing::internal::GetCapturedStdout();
}

// Letters face the camera (counter-clockwise from +z) within their square, and
// their mirrored copies wind the other way.
TEST(VYXLogo, LettersAreFlatAndFaceTheCamera)
{
	testing::internal::CaptureStdout();
	{
		VYX scene(640, 480);
		loadLogo(&scene);
		int points = 0;
		int triangles = 0;
		// Models 0-5 are the letters and models 6-11 their mirrored copies, in the same order, so
		// copy m has as many triangles as letter m.
		for (int m = 0; m < 6; ++m)
		{
			VYXModel* letter = scene.getModels()->getModel(m);
			VYXModel* copy = scene.getModels()->getModel(6 + m);
			// The fifth letter is moved 1.5 to the right.
			float shift = m == 4 ? 1.5f : 0.0f;
			points += letter->getPoints()->size();
			triangles += letter->getTriangles()->size();
			ASSERT_EQ(copy->getTriangles()->size(), letter->getTriangles()->size());
			// Each point must lie in a 4-unit square centred on the origin once the fifth letter's
			// shift is taken off, and flat on z = 0.
			for (int p = 0; p < letter->getPoints()->size(); ++p)
			{
				point3df pt = letter->getPoints()->getPoint(p);
				EXPECT_GE(pt.x - shift, -2.0f) << "letter " << m;
				EXPECT_LE(pt.x - shift, 2.0f) << "letter " << m;
				EXPECT_GE(pt.y, -2.0f) << "letter " << m;
				EXPECT_LE(pt.y, 2.0f) << "letter " << m;
				EXPECT_EQ(pt.z, 0.0f);
			}
			for (int t = 0; t < letter->getTriangles()->size(); ++t)
			{
				EXPECT_GT(windingOf(letter, letter->getTriangles()->getTriangle(t)), 0.0f)
					<< "letter " << m << " triangle " << t;
				// The copies must wind the other way, which matches dupeModel's index swap.
				EXPECT_LT(windingOf(copy, copy->getTriangles()->getTriangle(t)), 0.0f)
					<< "copy " << m << " triangle " << t;
			}
		}
		// These totals cover the six letter models only.
		EXPECT_EQ(points, 100);
		EXPECT_EQ(triangles, 57);

		// Letters: dark at the foot, the base colour at the top.
		VYXModel* h = scene.getModels()->getModel(1);
		// The expected values are the base colour (0.169, 0.388, 0.616) times 0.3 at y = -2 and
		// times 1.5 at y = 2. Corners between are not checked.
		const VYXTriangle* tri = h->getTriangles()->getTriangle(0);
		for (int k = 0; k < 3; ++k)
		{
			float y = h->getPoints()->getPoint(tri->getPoints()[k]).y;
			if (y == -2.0f)
			{
				EXPECT_FLOAT_EQ(tri->getColors()[k].x, 0.0507f);
				EXPECT_FLOAT_EQ(tri->getColors()[k].y, 0.1164f);
				EXPECT_FLOAT_EQ(tri->getColors()[k].z, 0.1848f);
			}
			if (y == 2.0f)
			{
				expectColor(tri->getColors()[k], 0.169f * 1.5f, 0.388f * 1.5f, 0.616f * 1.5f);
			}
		}
	}
	// The captured output is discarded.
	testing::internal::GetCapturedStdout();
}
