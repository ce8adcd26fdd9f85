// VYXAdvancedGLRenderer.cpp
#include "VYXAdvancedGLRenderer.h"

// There are no members, so construction and destruction do nothing.
VYXAdvancedGLRenderer::VYXAdvancedGLRenderer() = default;

VYXAdvancedGLRenderer::~VYXAdvancedGLRenderer() = default;
