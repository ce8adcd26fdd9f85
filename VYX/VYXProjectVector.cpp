// VYXProjectVector.cpp
#include "VYXProjectVector.h"

#include <GL/gl.h>

namespace
{
// m times v, with m in GL's column order.
void transform(const float m[16], const float v[4], float out[4])
{
	// GL stores columns one after another, so row i of m is m[i], m[4 + i], m[8 + i], m[12 + i];
	// the translation sits in m[12] to m[14].
	for (int i = 0; i < 4; ++i)
	{
		out[i] = ((m[i] * v[0] + m[4 + i] * v[1]) + m[8 + i] * v[2]) + m[12 + i] * v[3];
	}
}
} // namespace

point3df vyxProjectVector(point3df pt_in)
{
	float modelview[16];
	float projection[16];
	// Reads whichever matrices are loaded at the moment of the call.
	glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
	glGetFloatv(GL_PROJECTION_MATRIX, projection);

	const float v[4] = {pt_in.x, pt_in.y, pt_in.z, 1.0f};
	float eye[4];
	float clip[4];
	transform(modelview, v, eye);
	transform(projection, eye, clip);
	// clip[3], the w a caller divides by, is dropped.
	return {clip[0], clip[1], clip[2]};
}
