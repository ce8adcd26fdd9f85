// GLTestWindow.h
// A real SDL OpenGL window for GL tests (under Xvfb with Mesa's software GL).
// One window per test process; tests draw into the back buffer and read it
// back with readPixels before any swap.
#pragma once

#include <gtest/gtest.h>

#include <vector>

// Opens (or reuses) the process's GL window at the given size. Returns false
// when no OpenGL window can be made.
bool openGLTestWindow(int width, int height);

// RGB bytes of a rectangle of the back buffer, rows bottom to top.
std::vector<unsigned char> readPixels(int x, int y, int width, int height);

struct RGB
{
	int r, g, b;
};
// One pixel of the back buffer; (0, 0) is the bottom-left corner.
RGB pixelAt(int x, int y);

// Fixture: a 640x480 window with a cleared black back buffer.
class GLTest : public testing::Test
{
protected:
	static constexpr int WIDTH = 640;
	static constexpr int HEIGHT = 480;
	void SetUp() override;
};
