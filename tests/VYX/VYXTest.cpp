// VYXTest.cpp
// The scene's lists, uids, model set-up and light choice, without a GL context.
#include "VYX.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two corners off the origin lie size units from it. Each triangle reuses corners 0, 1 and 2
// with red, green and blue corner colours.
VYXModel* triangleModel(int triangles, float size)
{
	VYXModel* m = new VYXModel();
	m->addPoint({0, 0, 0});
	m->addPoint({size, 0, 0});
	m->addPoint({0, size, 0});
	for (int i = 0; i < triangles; i++)
	{
		m->getTriangles()->addTriangle(0, 1, 2, point3df{1, 0, 0}, point3df{0, 1, 0}, point3df{0, 0, 1});
	}
	return m;
}

// The test hands the new light to the scene and never deletes it itself.
VYXLight* lightAt(point3df pos)
{
	VYXLight* l = new VYXLight();
	l->setPos(pos);
	return l;
}
} // namespace

TEST(VYX, UidsCountUpAndAreNeverReused)
{
	VYX scene(640, 480);
	EXPECT_EQ(scene.getContextWidth(), 640);
	EXPECT_EQ(scene.getContextHeight(), 480);
	EXPECT_STREQ(scene.getCamera()->getName(), "CAMERA");
	EXPECT_STREQ(scene.getVersion(), "3.0");

	// Uids 1, 2 and 3 are given in add order. Two objects share "ship", and the checks below show
	// that delObject removes only the first match (uid 1). An unknown name leaves the list alone.
	const char* names[] = {"ship", "station", "ship"};
	for (const char* name : names)
	{
		VYXObject* o = new VYXObject();
		o->setName(name);
		scene.addObject(o);
	}
	EXPECT_EQ(scene.getObjects()->getObject(2)->getuid(), 3);

	scene.delObject("ship");
	scene.delObject("nothing");
	ASSERT_EQ(scene.getObjects()->size(), 2);
	EXPECT_EQ(scene.getObjects()->getObject(0)->getuid(), 2);
	EXPECT_EQ(scene.getObjects()->getObject(1)->getuid(), 3);

	// The next uid is 4, not 2: removing objects does not lower the counter. The removed uid 1 can
	// no longer be looked up.
	VYXObject* later = new VYXObject();
	scene.addObject(later);
	EXPECT_EQ(later->getuid(), 4);
	EXPECT_EQ(scene.getObjects()->getObjectByUID(1), nullptr);
}

TEST(VYX, AddModelPreparesItForDrawing)
{
	VYX scene(640, 480);
	VYXModel* big = triangleModel(5, 3.0f);
	scene.addModel(triangleModel(2, 1.0f));
	scene.addModel(big);
	// size() - 1 is the index of the last model added. addModel has already set big's radius and
	// triangle array.
	EXPECT_EQ(scene.getModels()->size() - 1, 1);
	EXPECT_EQ(scene.getModels()->getModel(1), big);
	EXPECT_EQ(big->getMaxRadius(), 3.0f);
	EXPECT_EQ(big->getArrayTriangleCount(), 5);

	scene.clearModels();
	EXPECT_EQ(scene.getModels()->size(), 0);
}

TEST(VYX, LightChoice)
{
	VYX scene(640, 480);
	const point3df origin = {0, 0, 0};
	// chooseLights fills this with at most VYX_MAX_LIGHTS pointers and returns how many it stored.
	const VYXLight* chosen[VYX_MAX_LIGHTS];

	// Radius 19.53125 plus the object's 0.46875 reaches exactly 20 units.
	scene.addLight(lightAt({20, 0, 0}));
	EXPECT_EQ(scene.chooseLights(origin, 0.46875f, chosen), 1);
	EXPECT_EQ(scene.chooseLights(origin, 0.46f, chosen), 0);

	// A hidden light is skipped even at distance 0, so the count stays 1.
	VYXLight* hidden = lightAt({0, 0, 0});
	hidden->setVisible(false);
	scene.addLight(hidden);
	EXPECT_EQ(scene.chooseLights(origin, 1.0f, chosen), 1);

	// Of more than eight lights in reach, the first eight in list order.
	VYXLight* all[8];
	// The list now holds the far light, the hidden one and these eight, which lie 0 to 7 units
	// away. In reach are the far light plus all[0..7], nine in all. The first eight are the far
	// light and all[0..6], so chosen[7] is all[6].
	for (int i = 0; i < 8; i++)
	{
		all[i] = lightAt({0, 0, static_cast<float>(i)});
		scene.addLight(all[i]);
	}
	ASSERT_EQ(scene.chooseLights(origin, 1.0f, chosen), VYX_MAX_LIGHTS);
	EXPECT_EQ(chosen[0], scene.getLights()->getLight(0));
	EXPECT_EQ(chosen[7], all[6]);

	// Removing lights really shortens the list.
	scene.getLights()->delLight(0);
	ASSERT_EQ(scene.chooseLights(origin, 1.0f, chosen), VYX_MAX_LIGHTS);
	EXPECT_EQ(chosen[7], all[7]);
}

TEST(VYX, DeletionOrderMessages)
{
	std::string out;
	{
		VYX scene(10, 10);
		// Capture starts inside the block, so only the destructor's messages are recorded. They
		// show models going before textures.
		testing::internal::CaptureStdout();
	}
	out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "Deleting models...\nDeleting objects...\nDeleting lights...\nDeleting textures...\n"
				   "Deleting camera...\nVYX Cleanup finished.\n");
}

TEST(VYX, ModelsDeleteTheirOwnTexturesAndLeaveSharedOnes)
{
	// A shared texture held by a model and by the list is deleted once, by
	// the list, after the model (AddressSanitizer would see a second delete).
	VYX scene(10, 10);
	// The shared texture enters the scene's list before any model, so its index is 0 and it is
	// marked list-managed. The texture b adds at slot 1 is in no list.
	VYXTexture* shared = new VYXTexture();
	scene.addTexture(shared);
	VYXModel* a = triangleModel(1, 1.0f);
	VYXModel* b = triangleModel(1, 1.0f);
	a->setTexture(shared);
	b->setTexture(shared);
	b->addTexture(new VYXTexture(), 1);
	scene.addModel(a);
	scene.addModel(b);
	EXPECT_TRUE(shared->isListManaged());
	EXPECT_EQ(scene.getTextures()->getTextureIdx(shared), 0);
}
