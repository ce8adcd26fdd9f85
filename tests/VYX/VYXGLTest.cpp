// VYXGLTest.cpp
// The scene drawn for real: lit and textured models seen through the camera,
// the 2D overlay, the projections and the screen dump, checked by pixels.
#include "VYX.h"
#include "VYXOpenGL.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
const point3df blue = {0, 0, 1};

// A 2 x 2 square in the x-y plane facing +z, UVs over the whole texture,
// corners coloured c.
VYXModel* square(point3df c)
{
	VYXModel* m = new VYXModel();
	m->addPoint({-1, -1, 0});
	m->addPoint({1, -1, 0});
	m->addPoint({1, 1, 0});
	m->addPoint({-1, 1, 0});
	const int corners[2][3] = {{0, 1, 2}, {2, 3, 0}};
	const point2df uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (const auto& t : corners)
	{
		VYXTriangle* tri = new VYXTriangle();
		tri->setPoints(t[0], t[1], t[2]);
		tri->setColors(c, c, c);
		tri->setTexPoints(uv[t[0]], uv[t[1]], uv[t[2]]);
		tri->setNormals({0, 0, 1}, {0, 0, 1}, {0, 0, 1});
		m->addTriangle(tri);
	}
	return m;
}

// A 4 x 4 texture of one colour, uploaded.
VYXTexture* uploadedTexture(unsigned char r, unsigned char g, unsigned char b)
{
	VYXTexture* tex = new VYXTexture();
	tex->setDimensions(4, 4, 3);
	const unsigned char px[3] = {r, g, b};
	for (int x = 0; x < 4; x++)
	{
		for (int y = 0; y < 4; y++)
		{
			tex->setPixel(x, y, px);
		}
	}
	tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	return tex;
}

// A full-strength white light without falloff.
VYXLight* whiteLight(point3df pos)
{
	VYXLight* l = new VYXLight();
	l->setAttenuation(1, 0, 0);
	l->setPos(pos);
	return l;
}

// The scene fixture: the eye 10 units in front of the origin on +z, looking
// down -z, with the screens' default projection.
class VYXSceneTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		glClearColor(0, 0, 0, 1);
		scene = std::make_unique<VYX>(WIDTH, HEIGHT);
		scene->getCamera()->setPos(0, 0, -10);
	}

	// Adds an object drawing model m at (x, y, 0); returns it.
	VYXObject* place(VYXModel* m, float x, float y)
	{
		scene->addModel(m);
		VYXObject* o = new VYXObject();
		o->setModel(scene->getModels()->size() - 1);
		o->setPos(x, y, 0);
		scene->addObject(o);
		return o;
	}

	// Window column and row (from the bottom) of world point (x, y, 0): 10
	// units away a vertical half-angle of 22.5 degrees spans 4.142 units.
	static constexpr float UNIT_PX = (HEIGHT / 2.0f) / 4.1421356f;
	static int windowX(float x) { return static_cast<int>(WIDTH / 2 + x * UNIT_PX); }
	static int windowY(float y) { return static_cast<int>(HEIGHT / 2 + y * UNIT_PX); }
	// Window pixel of world point (x, y, 0).
	static RGB at(float x, float y) { return pixelAt(windowX(x), windowY(y)); }

	std::unique_ptr<VYX> scene;
};
} // namespace

TEST_F(VYXSceneTest, LitTexturedAndColouredModelsWithOverlay)
{
	VYXModel* textured = square({1, 1, 1});
	textured->setTexture(uploadedTexture(0, 255, 0));
	place(textured, -2, 0);
	place(square(blue), 2, 0);
	VYXLight* light = whiteLight({0, 0, 5});
	scene->addLight(light);

	scene->draw(true);
	RGB left = at(-2, 0), right = at(2, 0), between = at(0, 0);
	EXPECT_GT(left.g, 230);
	EXPECT_LT(left.r + left.b, 30);
	EXPECT_GT(right.b, 230);
	EXPECT_LT(right.r + right.g, 30);
	EXPECT_EQ(between.r + between.g + between.b, 0);
	EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

	// The overlay lands in window pixels over the scene.
	scene->draw2DStart();
	glDisable(GL_LIGHTING);
	glColor4f(1, 0, 0, 1);
	drawRectangle(10, 10, 40, 20);
	scene->draw2DEnd();
	RGB overlay = pixelAt(30, 20);
	EXPECT_GT(overlay.r, 250);
	EXPECT_EQ(pixelAt(30, 35).r, 0);

	// Without the light only the ambient share is left.
	light->setVisible(false);
	scene->draw(true);
	EXPECT_LT(at(-2, 0).g, 120);
	EXPECT_GT(at(-2, 0).g, 20);
	EXPECT_LT(at(2, 0).b, 120);
}

TEST_F(VYXSceneTest, OverlayModeIsPixelSpaceAndRestoresTheProjection)
{
	float before[16], after[16], ortho[16];
	glGetFloatv(GL_PROJECTION_MATRIX, before);
	scene->draw2DStart();
	glGetFloatv(GL_PROJECTION_MATRIX, ortho);
	EXPECT_FLOAT_EQ(ortho[0], 2.0f / WIDTH);
	EXPECT_FLOAT_EQ(ortho[5], 2.0f / HEIGHT);
	EXPECT_FLOAT_EQ(ortho[10], -1.0f / 1000.0f);
	scene->draw2DEnd();
	glGetFloatv(GL_PROJECTION_MATRIX, after);
	EXPECT_EQ(std::memcmp(before, after, sizeof(before)), 0);
	GLint mode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &mode);
	EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(VYXSceneTest, AtMostEightLightsPerObject)
{
	place(square({1, 1, 1}), 0, 0);
	// Eight black lights come first in the list: the white ninth is ignored.
	for (int i = 0; i < 8; i++)
	{
		VYXLight* black = whiteLight({0, 0, 5});
		black->setColor(0, 0, 0);
		scene->addLight(black);
	}
	scene->addLight(whiteLight({0, 0, 5}));
	scene->draw(true);
	EXPECT_LT(at(0, 0).r, 120);
	EXPECT_TRUE(glIsEnabled(GL_LIGHT7));

	scene->getLights()->delLight(0);
	scene->draw(true);
	EXPECT_GT(at(0, 0).r, 230);
}

TEST_F(VYXSceneTest, ObjectsDoNotInheritEarlierLights)
{
	VYXObject* near = place(square({1, 1, 1}), -2, 0);
	VYXObject* far = place(square({1, 1, 1}), 2, 0);
	far->getPos()->z = -60;
	far->setScale(15, 15, 1);
	// Full strength at any distance but chosen only within 19.5 units: the
	// far square would show it at full brightness if it were left on.
	VYXLight* light = new VYXLight();
	light->setLinearAttenuation(0);
	light->setQuadraticAttenuation(0);
	light->setPos(-2, 0, 3);
	scene->addLight(light);

	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	scene->drawObject(near, true);
	EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
	EXPECT_GT(at(-2, 0).r, 250);
	scene->drawObject(far, true);
	EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
	EXPECT_LT(at(0.5f, 0).r, 120);
	EXPECT_GT(at(0.5f, 0).r, 20);

	// ignoreLights switches lighting off; the next lit object turns it on.
	far->setIgnoreLights(true);
	glClear(GL_DEPTH_BUFFER_BIT);
	scene->drawObject(far, true);
	EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
	EXPECT_GT(at(0.5f, 0).r, 250);
	scene->drawObject(near, true);
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(VYXSceneTest, ActivateLightsStartsFromNoLights)
{
	// Lights that earlier drawing left on must not shine on what the caller
	// draws next (asteroids).
	glEnable(GL_LIGHT1);
	glEnable(GL_LIGHT2);
	glDisable(GL_LIGHTING);
	// A default light reaches 19.53125 units; no model radius is added.
	scene->addLight(new VYXLight());
	scene->getLights()->getLight(0)->setPos(19.5f, 0, 0);
	scene->addLight(new VYXLight());
	scene->getLights()->getLight(1)->setPos(0, 19.6f, 0);
	glLoadIdentity();
	scene->activateLights({0, 0, 0});
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
	EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
	EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
	EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

TEST_F(VYXSceneTest, PickingGivesTheUidUnderThePointer)
{
	VYXObject* left = place(square(blue), -3, 2);
	VYXObject* right = place(square(blue), 3, 2);
	right->setVisible(false);
	// The pointer's y counts from the top of the window.
	const int y = HEIGHT - windowY(2);
	EXPECT_EQ(scene->draw_select(windowX(-3), y), left->getuid());
	EXPECT_EQ(scene->draw_select(windowX(3), y), right->getuid());
	EXPECT_EQ(scene->draw_select(windowX(0), y), 0);
	EXPECT_EQ(scene->gl_select(windowX(-3), y), left->getuid());
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(VYXSceneTest, TexturesThatWereNeverUploadedDrawUntextured)
{
	VYXModel* m = square(blue);
	m->setTexture(new VYXTexture());
	m->addTexture(new VYXTexture(), 1);
	VYXObject* o = place(m, 0, 0);
	o->setIgnoreLights(true);
	scene->draw(true);
	RGB p = at(0, 0);
	EXPECT_GT(p.b, 250);
	EXPECT_LT(p.r + p.g, 10);
	GLint bound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ(bound, 0);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VYXSceneTest, GlowTextureIsAddedOnTheSecondUnit)
{
	VYXModel* m = square({1, 1, 1});
	m->setTexture(uploadedTexture(200, 0, 0));
	m->addTexture(uploadedTexture(0, 0, 200), 1);
	VYXObject* o = place(m, 0, 0);
	o->setIgnoreLights(true);
	scene->draw(true);
	RGB p = at(0, 0);
	EXPECT_NEAR(p.r, 200, 3);
	EXPECT_NEAR(p.b, 200, 3);
	EXPECT_LT(p.g, 5);
	glClientActiveTexture(GL_TEXTURE1);
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
	glClientActiveTexture(GL_TEXTURE0);
}

TEST_F(VYXSceneTest, VisibilityAlphaAndObjectColour)
{
	VYXObject* o = place(square({0, 1, 0}), 0, 0);
	o->setIgnoreLights(true);
	o->setVisible(false);
	scene->draw(true);
	EXPECT_EQ(at(0, 0).g, 0);

	// Single-object drawing ignores the flag; ignoreModelColor paints it in
	// the object's colour, and alpha blends it.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	o->setIgnoreModelColor(true);
	o->setColor(1, 0, 0);
	o->setAlpha(0.5f);
	scene->drawObject(o, true);
	RGB p = at(0, 0);
	EXPECT_NEAR(p.r, 128, 3);
	EXPECT_EQ(p.g, 0);

	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	o->setAlpha(1.0f);
	scene->drawObjectNoCull(o);
	EXPECT_GT(at(0, 0).g, 250);
	EXPECT_EQ(at(0, 0).r, 0);
}

TEST_F(VYXSceneTest, TrianglesAddedAfterTheModelStayUndrawn)
{
	// The colour buffer and flat arrays were sized for two triangles.
	VYXModel* m = square(blue);
	place(m, -2, 0)->setIgnoreLights(true);
	m->addPoint({4, -1, 0});
	m->addPoint({6, -1, 0});
	m->addPoint({6, 1, 0});
	m->getTriangles()->addTriangle(4, 5, 6, blue, blue, blue);
	scene->draw(true);
	EXPECT_GT(at(-2, 0).b, 250);
	EXPECT_EQ(at(3.5f, -0.5f).b, 0);

	// Rebuilding the arrays does not let drawing run past the colour buffer.
	m->computeVertexArrays();
	scene->draw(true);
	EXPECT_GT(at(-2, 0).b, 250);
	EXPECT_EQ(at(3.5f, -0.5f).b, 0);
}

TEST_F(VYXSceneTest, CameraMovesTheView)
{
	place(square(blue), 0, 0)->setIgnoreLights(true);
	// The eye moves 2 units right: the square appears 2 units left.
	scene->getCamera()->setPos(-2, 0, -10);
	scene->draw(true);
	EXPECT_GT(at(-2, 0).b, 250);
	EXPECT_EQ(at(0.5f, 0).b, 0);
}

TEST_F(VYXSceneTest, ProjectionsBetweenWorldAndWindow)
{
	point3df centre = scene->getGLProject({0, 0, 0});
	EXPECT_NEAR(centre.x, WIDTH / 2.0f, 0.01f);
	EXPECT_NEAR(centre.y, HEIGHT / 2.0f, 0.01f);
	EXPECT_LT(centre.z, 1.0f);
	point3df up = scene->getGLProject({0, 4.1421356f, 0});
	EXPECT_NEAR(up.y, HEIGHT, 0.05f);
	EXPECT_GT(scene->getGLProject({0, 0, 20}).z, 1.0f);

	// x counts from the right edge: 0 unprojects onto the right edge.
	point3df right = scene->getScreenProject(0, HEIGHT / 2, centre.z);
	EXPECT_NEAR(right.x, 4.1421356f * WIDTH / HEIGHT, 0.01f);
	EXPECT_NEAR(right.z, 0.0f, 0.01f);
	point3df back = scene->getScreenProject(WIDTH - 400, 300, centre.z);
	point3df again = scene->getGLProject(back, false);
	EXPECT_NEAR(again.x, 400, 0.01f);
	EXPECT_NEAR(again.y, 300, 0.01f);

	// Depth of a drawn pixel gives back the world z it was drawn at.
	VYXObject* o = place(square(blue), 0, 0);
	o->setPos(0, 0, -5);
	o->setScale(3, 3, 1);
	scene->draw(true);
	glLoadIdentity();
	scene->cameraTransform();
	EXPECT_NEAR(scene->getPixelDepth(WIDTH / 2 + 7, HEIGHT / 2 + 3), -5.0f, 0.01f);
}

TEST_F(VYXSceneTest, ClearColourAppliesAtOnce)
{
	scene->getCamera()->setClearColor(0, 1, 0);
	float c[4];
	glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
	EXPECT_EQ(c[1], 1.0f);
	EXPECT_EQ(c[3], 0.0f);
	EXPECT_EQ(scene->getCamera()->getClearColor().g, 1.0f);
}

TEST(VYXScreenDump, TightRowsAtAnyWidth)
{
	// 1366 pixels of RGB are 4098 bytes a row: not a multiple of four.
	ASSERT_TRUE(openGLTestWindow(1366, 40));
	GL_Setup(1366, 40);
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	VYX scene(1366, 40);
	scene.draw2DStart();
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glColor4f(1, 1, 1, 1);
	drawRectangle(1365, 0, 1, 40);
	scene.draw2DEnd();
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 4);

	int w = 0, h = 0;
	unsigned char* pixels = scene.dumpScreen(&w, &h);
	ASSERT_NE(pixels, nullptr);
	EXPECT_EQ(w, 1366);
	EXPECT_EQ(h, 40);
	for (int row = 0; row < h; row++)
	{
		const unsigned char* last = pixels + (static_cast<size_t>(row) * w + (w - 1)) * 3;
		ASSERT_EQ(last[0], 255) << row;
		ASSERT_EQ(last[-3], 0) << row;
	}
	std::free(pixels);
}
