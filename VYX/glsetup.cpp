// glsetup.cpp
#include "glsetup.h"

#include <GL/glew.h>
#include <GL/glu.h>

void GL_Setup(int width, int height)
{
	glewInit();
	glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
	glViewport(0, 0, width, height);
	// The current colour drives the lit material (front and back, ambient and
	// diffuse: GL's initial colour-material mode).
	glEnable(GL_COLOR_MATERIAL);
	glEnable(GL_RESCALE_NORMAL);

	// Unit 1 carries the glow maps that are added over the base texture.
	glEnable(GL_TEXTURE_2D);
	glActiveTexture(GL_TEXTURE1);
	glEnable(GL_TEXTURE_2D);
	glActiveTexture(GL_TEXTURE0);

	glEnable(GL_DEPTH_TEST);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluPerspective(45.0, static_cast<double>(static_cast<float>(width) / static_cast<float>(height)), 0.1, 1000.0);
	glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
	glMatrixMode(GL_MODELVIEW);
	glShadeModel(GL_SMOOTH);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_BLEND);
	glAlphaFunc(GL_GREATER, 0.1f);
	glEnable(GL_LIGHTING);
}

void setProjectionMatrix(float fovy, float aspect, float zNear, float zFar)
{
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluPerspective(fovy, aspect, zNear, zFar);
	glMatrixMode(GL_MODELVIEW);
}

void setDefaultProjectionMatrix(float w, float h)
{
	setProjectionMatrix(45.0f, w / h, 1.0f, 50000.0f);
}

float getOrientation()
{
	return 0.0f;
}

void setOrientation(float o)
{
}

void setOrientationSpinLock(void* sl)
{
}
