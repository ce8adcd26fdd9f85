// GLTestWindow.cpp
#include "GLTestWindow.h"

#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

namespace
{
int openWidth = 0;
int openHeight = 0;
} // namespace

bool openGLTestWindow(int width, int height)
{
	if (openWidth == width && openHeight == height)
	{
		return true;
	}
	if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO) < 0)
	{
		return false;
	}
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
	SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	if (!SDL_SetVideoMode(width, height, 0, SDL_OPENGL))
	{
		return false;
	}
	// A swap makes the GL driver take up a new window size at once; without it
	// a reopened window can keep reading back buffers of the old size.
	SDL_GL_SwapBuffers();
	setScreenWidth(width);
	setScreenHeight(height);
	openWidth = width;
	openHeight = height;
	glViewport(0, 0, width, height);
	return true;
}

std::vector<unsigned char> readPixels(int x, int y, int width, int height)
{
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadBuffer(GL_BACK);
	glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
	return pixels;
}

RGB pixelAt(int x, int y)
{
	std::vector<unsigned char> p = readPixels(x, y, 1, 1);
	return {p[0], p[1], p[2]};
}

void GLTest::SetUp()
{
	ASSERT_TRUE(openGLTestWindow(WIDTH, HEIGHT)) << SDL_GetError();
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
