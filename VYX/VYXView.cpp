// VYXView.cpp
#include "VYXView.h"

#include <GL/gl.h>

void VYXView::setClearColor(float r, float g, float b)
{
	clearColor.r = r;
	clearColor.g = g;
	clearColor.b = b;
	// The stored copy lets getClearColor answer without a GL query.
	glClearColor(r, g, b, 0.0f);
}
