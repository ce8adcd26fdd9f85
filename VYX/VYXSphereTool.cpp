// VYXSphereTool.cpp
#include "VYXSphereTool.h"

// Defaulted out of line; the class has no members to set up.
VYXSphereTool::VYXSphereTool() = default;

VYXSphereTool::~VYXSphereTool() = default;
