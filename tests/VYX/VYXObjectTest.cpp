// VYXObjectTest.cpp
// Scene objects, lights and the owning lists, without a GL context.
#include "VYXObject.h"

#include "VYXLight.h"
#include "VYXLightList.h"
#include "VYXModelList.h"
#include "VYXObjectList.h"
#include "VYXPointList.h"
#include "VYXTextureList.h"
#include "VYXTriangleList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A heap object with the given name and uid, for the list tests that take ownership of it.
VYXObject* named(const char* name, int uid)
{
	VYXObject* o = new VYXObject();
	o->setName(name);
	o->setuid(uid);
	return o;
}

// Counts how many of these were deleted.
int destroyedTextures = 0;
class CountedTexture : public VYXTexture
{
public:
	~CountedTexture() override { destroyedTextures++; }
};
} // namespace

// Defaults: the name "-1", uid and model -1, scale 1, visible, alpha 1. A 300-character name is
// cut to 255, and the 'x' at index 254 shows the 255th character is kept. Setting the colour from
// three floats leaves alpha as it was.
TEST(VYXObject, DefaultsAndLongNames)
{
	VYXObject o;
	EXPECT_STREQ(o.getName(), "-1");
	EXPECT_EQ(o.getuid(), -1);
	EXPECT_EQ(o.getModel(), -1);
	EXPECT_EQ(o.getScale()->y, 1.0f);
	EXPECT_TRUE(o.isVisible());
	EXPECT_EQ(o.getColor().a, 1.0f);

	std::string longName(300, 'n');
	longName[254] = 'x';
	o.setName(longName.c_str());
	EXPECT_EQ(std::string(o.getName()), longName.substr(0, 255));

	o.setColor(setColor(0.1f, 0.2f, 0.3f, 0.4f));
	o.setColor(1.0f, 0.5f, 0.25f);
	EXPECT_EQ(o.getColor().a, 0.4f);
	EXPECT_EQ(o.getColor().g, 0.5f);
}

// copyObjectProperties takes visibility, model, transform, alpha, and the light and wireframe
// flags. The copy keeps its own uid and name, its ignore-model-colour flag and its colour, whose
// red stays 1 although the source is black. copyProperties keeps the target's model but takes the
// position and visibility.
TEST(VYXObject, CopyingPropertiesKeepsIdentity)
{
	VYXObject src;
	src.setVisible(false);
	src.setModel(7);
	src.setPos(1, 2, 3);
	src.setAngle(10, 20, 30);
	src.setScale(2, 2, 2);
	src.setAlpha(0.5f);
	src.setIgnoreLights(true);
	src.setWireframe(true);
	src.setIgnoreModelColor(true);
	src.setColor(0.0f, 0.0f, 0.0f);

	VYXObject copy;
	copy.setuid(42);
	copy.setName("copy");
	copy.copyObjectProperties(&src);
	EXPECT_FALSE(copy.isVisible());
	EXPECT_EQ(copy.getModel(), 7);
	EXPECT_EQ(copy.getPos()->z, 3.0f);
	EXPECT_EQ(copy.getAngle()->y, 20.0f);
	EXPECT_EQ(copy.getScale()->x, 2.0f);
	EXPECT_EQ(copy.getAlpha(), 0.5f);
	EXPECT_TRUE(copy.isIgnoreLights());
	EXPECT_TRUE(copy.isWireframe());
	EXPECT_FALSE(copy.isIgnoreModelColor());
	EXPECT_EQ(copy.getColor().r, 1.0f);
	EXPECT_EQ(copy.getuid(), 42);
	EXPECT_STREQ(copy.getName(), "copy");

	VYXObject detail;
	detail.setModel(3);
	detail.copyProperties(&src);
	EXPECT_EQ(detail.getModel(), 3);
	EXPECT_EQ(detail.getPos()->x, 1.0f);
	EXPECT_FALSE(detail.isVisible());
}

TEST(VYXLight, RadiusFromAttenuation)
{
	testing::internal::CaptureStdout();
	VYXLight light;
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Light radius = 19.531250\n");
	EXPECT_EQ(light.getLightRadius(), 19.53125f);

	struct Case
	{
		float c, l, q, radius;
	};
	const Case cases[] = {
		{1.0f, 0.2f, 0.08f, 18.798828125f}, {0.75f, 0.2f, 0.08f, 18.798828125f}, {1.0f, 0.0f, 0.0f, 100000.0f}};
	for (const Case& c : cases)
	{
		light.setAttenuation(c.c, c.l, c.q);
		EXPECT_EQ(light.getLightRadius(), c.radius) << c.c << " " << c.l << " " << c.q;
	}

	testing::internal::CaptureStdout();
	light.setAttenuation(1.0f, 0.0f, 0.0f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(VYXLight, SingleFactorSettersLeaveRadiusUntilRecomputed)
{
	VYXLight light;
	light.setLinearAttenuation(0.2f);
	// The single-factor setter leaves the stored radius unchanged. Only computeLightRadius over
	// the range 0 to 1000 updates it, to the value setAttenuation(1, 0.2, 0.08) gives.
	EXPECT_EQ(light.getLightRadius(), 19.53125f);
	light.computeLightRadius(0.0f, 1000.0f);
	EXPECT_EQ(light.getLightRadius(), 18.798828125f);
}

TEST(VYXLight, UnreachableWindowStillEnds)
{
	VYXLight light;
	// Too weak anywhere: the search closes on the near end.
	light.setAttenuation(40.0f, 0.01f, 0.0f);
	EXPECT_EQ(light.getLightRadius(), 0.0f);
	// Still too strong at 1000 units: it closes on the far end.
	light.setAttenuation(1.0f, 0.0f, 1e-9f);
	EXPECT_NEAR(light.getLightRadius(), 1000.0f, 0.001f);
}

// A name lookup returns the first match, here uid 2. Unknown names, uid -1 and indices out of
// range give null or -1. Deleting by index shifts the later objects down in order.
TEST(VYXObjectList, FindAndDeleteKeepOrder)
{
	VYXObjectList list;
	list.addObject(named("a", 1));
	list.addObject(named("b", 2));
	list.addObject(named("b", 3));
	EXPECT_EQ(list.getObject("b")->getuid(), 2);
	EXPECT_EQ(list.getObjectIndex("b"), 1);
	EXPECT_EQ(list.getObjectIndex("c"), -1);
	EXPECT_EQ(list.getObject("c"), nullptr);
	EXPECT_EQ(list.getObjectByUID(3)->getuid(), 3);
	EXPECT_EQ(list.getObjectByUID(-1), nullptr);
	EXPECT_EQ(list.getObject(3), nullptr);
	EXPECT_EQ(list.getObject(-1), nullptr);

	list.delObject(0);
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(list.getObject(0)->getuid(), 2);
	EXPECT_EQ(list.getObject(1)->getuid(), 3);

	VYXObject stranger;
	// Deleting an object the list does not hold, or an index past the end, leaves the list
	// unchanged.
	list.delObject(&stranger);
	list.delObject(5);
	EXPECT_EQ(list.size(), 2);
	list.delObject(list.getObject(1));
	ASSERT_EQ(list.size(), 1);
	EXPECT_EQ(list.getObject(0)->getuid(), 2);
}

// Lights are removed by index or by pointer. An index past the end changes nothing, and reading
// past the end gives null.
TEST(VYXLightList, DeleteRemovesTheLight)
{
	VYXLightList list;
	VYXLight* lights[3];
	for (VYXLight*& l : lights)
	{
		l = new VYXLight();
		list.addLight(l);
	}
	list.delLight(0);
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(list.getLight(0), lights[1]);
	list.delLight(lights[2]);
	ASSERT_EQ(list.size(), 1);
	EXPECT_EQ(list.getLight(0), lights[1]);
	list.delLight(7);
	EXPECT_EQ(list.size(), 1);
	EXPECT_EQ(list.getLight(1), nullptr);
}

TEST(VYXModelList, IndexLookup)
{
	VYXModelList list;
	VYXModel* m = new VYXModel();
	list.addModel(new VYXModel());
	list.addModel(m);
	VYXModel outsider;
	// Indices follow the list order, so deleting model 0 moves m from 1 to 0. An object not in the
	// list gives -1.
	EXPECT_EQ(list.getModelIdx(m), 1);
	EXPECT_EQ(list.getModelIdx(&outsider), -1);
	list.delModel(0);
	EXPECT_EQ(list.getModelIdx(m), 0);
	EXPECT_EQ(list.getModel(1), nullptr);
}

// addTexture marks each texture list-managed. delTexture and the list's destructor delete only
// textures still marked. The count reaches 2 with the deleted index 2 and the first texture;
// "kept" was unmarked first and is deleted by the test.
TEST(VYXTextureList, DeletesOnlyListManagedTextures)
{
	destroyedTextures = 0;
	CountedTexture* kept = new CountedTexture();
	{
		VYXTextureList list;
		list.addTexture(new CountedTexture());
		list.addTexture(kept);
		list.addTexture(new CountedTexture());
		EXPECT_TRUE(kept->isListManaged());
		EXPECT_EQ(list.getTextureIdx(kept), 1);
		list.delTexture(2);
		EXPECT_EQ(destroyedTextures, 1);
		// Taken back by its user: the list must leave it alone.
		kept->setListManaged(false);
	}
	EXPECT_EQ(destroyedTextures, 2);
	delete kept;
}

// One addTriangle overload takes three corner colours, the other three UVs.
TEST(VYXTriangleList, AddSetAndDelete)
{
	VYXTriangleList list;
	list.addTriangle(0, 1, 2, point3df{1, 0, 0}, point3df{0, 1, 0}, point3df{0, 0, 1});
	list.addTriangle(3, 4, 5, point2df{0, 0}, point2df{1, 0}, point2df{1, 1});
	EXPECT_EQ(list.getTriangle(0)->getColors()[1].y, 1.0f);
	EXPECT_EQ(list.getTriangle(1)->getPoints()[2], 5);
	EXPECT_EQ(list.getTriangle(1)->getTexPoints()[1].x, 1.0f);

	// The replaced triangle goes back to its owner, here the stack.
	VYXTriangle* first = list.getTriangle(0);
	VYXTriangle* replacement = new VYXTriangle();
	list.setTriangle(0, replacement);
	EXPECT_EQ(list.getTriangle(0), replacement);
	// setTriangle does not delete the triangle it replaces; the test deletes it itself.
	delete first;
	list.delTriangle(0);
	ASSERT_EQ(list.size(), 1);
	EXPECT_EQ(list.getTriangle(0)->getPoints()[0], 3);
}

// Reading out of range gives the zero point, and setting or deleting out of range is ignored.
// Deleting index 0 shifts the rest down.
TEST(VYXPointList, OutOfRangeIsHarmless)
{
	VYXPointList list;
	list.addPoint(1, 2, 3);
	list.addPoint(point3df{4, 5, 6});
	list.addPoint(7, 8, 9);
	EXPECT_EQ(list.getPoint(-1).x, 0.0f);
	EXPECT_EQ(list.getPoint(3).z, 0.0f);
	list.setPoint(3, {1, 1, 1});
	list.delPoint(-1);
	EXPECT_EQ(list.size(), 3);
	list.delPoint(0);
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(list.getPoint(0).y, 5.0f);
	EXPECT_EQ(list.getPoint(1).y, 8.0f);
}
