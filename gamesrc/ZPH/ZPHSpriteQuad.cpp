// ZPHSpriteQuad.cpp
// The shared unit sprite quad.
#include "ZPHSpriteQuad.h"

#include <GL/gl.h>

// The two triangles are (-0.5,-0.5) to (0.5,-0.5) to (0.5,0.5), and (0.5,0.5) to (-0.5,0.5) to
// (-0.5,-0.5), in x and z, all at y 0.
const float ZPHSpriteQuad::VERTICES[VERTEX_COUNT * 3] = {
	-0.5f, 0.0f, -0.5f, 0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, -0.5f,
};

// u follows x and v follows z, one pair per vertex above.
const float ZPHSpriteQuad::TEXCOORDS[VERTEX_COUNT * 2] = {
	0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
};

// The arrays point at these static tables, so no buffer objects are needed.
void ZPHSpriteQuad::draw()
{
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, VERTICES);
	glTexCoordPointer(2, GL_FLOAT, 0, TEXCOORDS);
	glDrawArrays(GL_TRIANGLES, 0, VERTEX_COUNT);
}
