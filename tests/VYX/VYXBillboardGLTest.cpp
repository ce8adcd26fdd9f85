// VYXBillboardGLTest.cpp
// A quad turned by billboardTransform faces the camera from every side,
// straight behind on -z included.
#include "VYX.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/gl.h>

TEST_F(GLTest, BillboardFacesTheCameraFromEverySide)
{
	GL_Setup(WIDTH, HEIGHT);
	setDefaultProjectionMatrix(WIDTH, HEIGHT);
	glDisable(GL_LIGHTING);
	glDisable(GL_TEXTURE_2D);
	VYX scene(WIDTH, HEIGHT);
	const point3df target = {3.0f, 0.0f, 1.0f};
	// Eye offsets from the target, and the camera's pitch and yaw that look at it.
	struct View
	{
		point3df offset;
		float pitch, yaw;
	};
	const View views[] = {
		{{0.0f, 10.0f, 10.0f}, 45.0f, 0.0f},    // behind on +z, looking down -z
		{{0.0f, 10.0f, -10.0f}, 45.0f, 180.0f}, // the other side
		{{10.0f, 10.0f, 0.0f}, 45.0f, 270.0f},
		{{0.0f, 0.0f, 14.0f}, 0.0f, 0.0f},
	};
	for (const View& v : views)
	{
		const point3df eye = target + v.offset;
		scene.getCamera()->setPos(eye * -1.0f);
		scene.getCamera()->setAngle(v.pitch, v.yaw, 0.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glLoadIdentity();
		scene.cameraTransform();
		glTranslatef(target.x, target.y, target.z);
		// The world point negated, as the engine's camera stores the eye.
		scene.billboardTransform(target * -1.0f);
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
		glBegin(GL_TRIANGLES);
		glVertex3f(-1, -1, 0);
		glVertex3f(1, -1, 0);
		glVertex3f(1, 1, 0);
		glVertex3f(1, 1, 0);
		glVertex3f(-1, 1, 0);
		glVertex3f(-1, -1, 0);
		glEnd();
		// The quad spans 2 units 14 units away: about 80 pixels across.
		point3df centre = scene.getGLProject(target);
		int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
		EXPECT_GT(pixelAt(x + 30, y).g, 200) << "eye offset " << v.offset.x << ", " << v.offset.z;
		EXPECT_GT(pixelAt(x, y + 30).g, 200) << "eye offset " << v.offset.x << ", " << v.offset.z;
	}
	glEnable(GL_TEXTURE_2D);
	glEnable(GL_LIGHTING);
}
