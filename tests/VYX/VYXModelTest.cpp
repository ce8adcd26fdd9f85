// VYXModelTest.cpp
// Models: flat arrays, radii, normals and texture ownership, without GL.
#include "VYXModel.h"

#include "VYXTexture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Raised by each CountedTexture destructor, so a test can count which textures a model deleted.
int destroyedTextures = 0;
class CountedTexture : public VYXTexture
{
public:
	~CountedTexture() override { destroyedTextures++; }
};

// A unit square in the x-z plane as two triangles, with UVs and colours.
void addSquare(VYXModel& m)
{
	m.addPoint({0, 0, 0});
	m.addPoint({1, 0, 0});
	m.addPoint({1, 0, 1});
	m.addPoint({0, 0, 1});
	auto* a = new VYXTriangle();
	a->setPoints(0, 1, 2);
	a->setTexPoints({0, 0}, {1, 0}, {1, 1});
	a->setNormals({0, 1, 0}, {0, 2, 0}, {0, 3, 0});
	auto* b = new VYXTriangle();
	// Point 9 does not exist in this four-point model, and triangle b's normals are left unset.
	b->setPoints(2, 3, 9);
	b->setTexPoints({1, 1}, {0, 1}, {0.5f, 0.25f});
	m.addTriangle(a);
	m.addTriangle(b);
}
} // namespace

TEST(VYXModel, FlatArraysFollowTriangleOrder)
{
	VYXModel m;
	addSquare(m);
	m.computeVertexArrays();
	ASSERT_EQ(m.getArrayTriangleCount(), 2);
	const float* v = m.getVertexBuffer();
	const float* n = m.getNormalBuffer();
	const float* uv = m.getTextureBuffer();
	// Triangle b's third corner, point 9, comes out as (0,0,0), the zero point that an
	// out-of-range lookup returns.
	const float expectedVerts[18] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0};
	for (int i = 0; i < 18; i++)
	{
		EXPECT_EQ(v[i], expectedVerts[i]) << i;
	}
	// Three floats per corner: n[4] is the y of triangle a's corner 1 and n[7] the y of its corner
	// 2. UVs take two floats per corner, so uv[10] starts triangle 1's corner 2: (1*3 + 2) * 2 =
	// 10.
	EXPECT_EQ(n[4], 2.0f);
	EXPECT_EQ(n[7], 3.0f);
	EXPECT_EQ(uv[10], 0.5f);
	EXPECT_EQ(uv[11], 0.25f);

	VYXModel empty;
	empty.computeVertexArrays();
	// A model with no triangles gives zero array triangles.
	EXPECT_EQ(empty.getArrayTriangleCount(), 0);
}

TEST(VYXModel, Radii)
{
	VYXModel m;
	m.computeMaxRadius();
	EXPECT_EQ(m.getMaxRadius(), 0.0f);
	EXPECT_EQ(m.getMaxYRadius(), 0.0f);
	m.addPoint({3, 4, 12});
	m.computeMaxRadius();
	// Point (3,4,12) is 13 from the origin, and its distance from the y axis is sqrt(3² + 12²) =
	// sqrt(153).
	EXPECT_EQ(m.getMaxRadius(), 13.0f);
	// Distance from the y axis: the radius on the x-z flight plane.
	EXPECT_FLOAT_EQ(m.getMaxYRadius(), std::sqrt(153.0f));

	m.computeAverageCenter();
	// With one point the average centre is that point. A model with no points keeps a zero centre.
	EXPECT_EQ(m.getAverageCenter().z, 12.0f);
	VYXModel none;
	none.computeAverageCenter();
	EXPECT_EQ(none.getAverageCenter().x, 0.0f);
}

TEST(VYXModel, ReshapingPointsAndUVs)
{
	VYXModel m;
	addSquare(m);
	// Point 2 at (1,0,1) is scaled to (2,0,4) and then moved to (3,1,5). UV (0.5,0.25) scaled by
	// (8,2) becomes (4,0.5).
	m.scale(2, 3, 4);
	m.translate({1, 1, 1});
	m.scaleUVs(8, 2);
	EXPECT_EQ(m.getPoints()->getPoint(2).x, 3.0f);
	EXPECT_EQ(m.getPoints()->getPoint(2).y, 1.0f);
	EXPECT_EQ(m.getPoints()->getPoint(2).z, 5.0f);
	EXPECT_EQ(m.getTriangles()->getTriangle(1)->getTexPoints()[2].x, 4.0f);
	EXPECT_EQ(m.getTriangles()->getTriangle(1)->getTexPoints()[2].y, 0.5f);
}

TEST(VYXModel, NormalGenerators)
{
	VYXTriangle t;
	// The default normal follows the winding: (1,0,0) × (0,0,1) = (0,-1,0) for every corner.
	// Spherical normals point each corner away from the origin: (0,5,0) gives (0,1,0) and (3,0,4)
	// gives (0.6,0,0.8), while the corner at the origin keeps x 0.
	t.computeDefaultNormals({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
	EXPECT_EQ(t.getNormals()[2].y, -1.0f);
	t.computeSphericalNormals({0, 0, 0}, {0, 5, 0}, {3, 0, 4});
	EXPECT_EQ(t.getNormals()[0].x, 0.0f);
	EXPECT_EQ(t.getNormals()[1].y, 1.0f);
	EXPECT_FLOAT_EQ(t.getNormals()[2].z, 0.8f);

	VYXModel m;
	addSquare(m);
	// Inverting negates every normal, and inverting twice restores it. Normalising turns (0,3,0)
	// into (0,1,0) and leaves triangle b's unset zero normals at zero.
	m.invertNormals();
	EXPECT_EQ(m.getTriangles()->getTriangle(0)->getNormals()[1].y, -2.0f);
	m.invertNormals();
	EXPECT_EQ(m.getTriangles()->getTriangle(0)->getNormals()[1].y, 2.0f);
	m.normalizeNormals();
	EXPECT_EQ(m.getTriangles()->getTriangle(0)->getNormals()[2].y, 1.0f);
	EXPECT_EQ(m.getTriangles()->getTriangle(1)->getNormals()[0].y, 0.0f);

	// Both triangles wind so that their faces look down -y.
	m.computeDefaultSurfaceNormals();
	EXPECT_EQ(m.getTriangles()->getTriangle(0)->getNormals()[0].y, -1.0f);
}

// Points 0 and 1 are shared by two faces 90 degrees apart. Below that threshold (45), the shared
// corners keep their own normals and the angle is printed. At 100 they average to (0, √½, √½).
TEST(VYXModel, SmoothNormalsAverageWithinThreshold)
{
	// Two triangles sharing points 0 and 1, their faces 90 degrees apart.
	VYXModel m;
	m.addPoint({0, 0, 0});
	m.addPoint({1, 0, 0});
	m.addPoint({0, 1, 0});
	m.addPoint({0, 0, 1});
	auto* a = new VYXTriangle();
	a->setPoints(0, 1, 2);
	a->setNormals({0, 0, 1}, {0, 0, 1}, {0, 0, 1});
	auto* b = new VYXTriangle();
	b->setPoints(0, 3, 1);
	b->setNormals({0, 1, 0}, {0, 1, 0}, {0, 1, 0});
	m.addTriangle(a);
	m.addTriangle(b);

	testing::internal::CaptureStdout();
	m.computeSmoothSurfaceNormals(45.0f);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("Angle = 90.000000"), std::string::npos);
	EXPECT_EQ(a->getNormals()[0].z, 1.0f);

	m.computeSmoothSurfaceNormals(100.0f);
	const float h = std::sqrt(0.5f);
	EXPECT_FLOAT_EQ(a->getNormals()[0].y, h);
	EXPECT_FLOAT_EQ(a->getNormals()[0].z, h);
	// The unshared corner keeps its own normal.
	EXPECT_EQ(a->getNormals()[2].z, 1.0f);
}

// setTexture fills slot 0 with mode 0, and addTexture adds a slot with the given mode. A slot past
// the end gives mode -1 and a null texture.
TEST(VYXModel, TextureSlots)
{
	VYXModel m;
	EXPECT_EQ(m.getTexture(), nullptr);
	VYXTexture* main = new VYXTexture();
	m.setTexture(main);
	EXPECT_EQ(m.getNumTextures(), 1);
	EXPECT_EQ(m.getTexture(), main);
	VYXTexture* glow = new VYXTexture();
	m.addTexture(glow, 1);
	EXPECT_EQ(m.getTextureMode(0), 0);
	EXPECT_EQ(m.getTextureMode(1), 1);
	EXPECT_EQ(m.getTextureMode(5), -1);
	EXPECT_EQ(m.getTexture(1), glow);
	EXPECT_EQ(m.getTexture(2), nullptr);
}

// A model deletes the texture it replaces unless that texture is list-managed, and re-setting the
// same texture deletes nothing. The count goes from 1 to 2 when "both" replaces the unnamed
// texture, and to 3 when the model deletes "both" once on leaving scope, though it fills two
// slots.
TEST(VYXModel, TextureOwnership)
{
	destroyedTextures = 0;
	CountedTexture* shared = new CountedTexture();
	shared->setListManaged(true);
	{
		VYXModel m;
		CountedTexture* own = new CountedTexture();
		m.setTexture(own);
		// Setting the texture it already holds keeps it.
		m.setTexture(own);
		EXPECT_EQ(destroyedTextures, 0);
		m.setTexture(shared);
		EXPECT_EQ(destroyedTextures, 1);
		m.setTexture(new CountedTexture());
		EXPECT_EQ(destroyedTextures, 1);
		// The same texture in two slots is deleted once.
		CountedTexture* both = new CountedTexture();
		m.setTexture(both);
		m.addTexture(both, 1);
		EXPECT_EQ(destroyedTextures, 2);
	}
	EXPECT_EQ(destroyedTextures, 3);
	delete shared;
}
