// VYXProjectVector.h
// A point taken through the current GL modelview and projection matrices.
#pragma once

#include "primitives.h"

// The clip coordinates x, y, z of pt_in under the current modelview and
// projection matrices: not divided by w, not mapped to the viewport. Needs the
// GL context current.
point3df vyxProjectVector(point3df pt_in);
