// glsetup.cpp
#include "glsetup.h"

#include <GL/gl.h>

void GL_Setup(int width, int height)
{
	glViewport(0, 0, width, height);
}
