// VYXAdvancedGLRenderer.h
// A place for a shader-based renderer; it holds nothing and does nothing yet.
#pragma once

class VYXAdvancedGLRenderer
{
public:
	VYXAdvancedGLRenderer();
	virtual ~VYXAdvancedGLRenderer();
};
