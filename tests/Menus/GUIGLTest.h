// GUIGLTest.h
// The base fixture of the GUI's GL tests: a window set up as the game sets it
// up, drawing in the game's GUI mode, and a count of near-white pixels.
#pragma once

#include "VYX.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

#include <GL/glew.h>

#include <vector>

class GUIGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
	}
	// Clears the window to (r, g, b), runs draw in the 2D overlay with no
	// lighting and no depth test, as the game draws its GUI, and finishes.
	template <typename Draw> void drawGUI(Draw draw, float r = 0.0f, float g = 0.0f, float b = 0.0f)
	{
		glClearColor(r, g, b, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		scene.draw2DStart();
		glDisable(GL_LIGHTING);
		glDisable(GL_DEPTH_TEST);
		draw();
		scene.draw2DEnd();
		glFinish();
	}
	// Pixels of a rectangle with all three channels above 200: text drawn white.
	static int whitePixels(int x, int y, int w, int h)
	{
		int count = 0;
		std::vector<unsigned char> px = readPixels(x, y, w, h);
		for (size_t i = 0; i < px.size(); i += 3)
		{
			count += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200 ? 1 : 0;
		}
		return count;
	}

	VYX scene{WIDTH, HEIGHT};
};
