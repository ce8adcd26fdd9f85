// KXBodyHalo.cpp
// Loading and drawing of halo images.
#include "KXBodyHalo.h"

#include "VYXTexture.h"
#include "ZPH/zphhelper.h"

#include <GL/gl.h>

namespace
{
// A square from -1 to 1 in x and y at z 0, as two triangles, with a uv pair and a -z normal per
// vertex.
const int QUAD_VERTICES = 6;
const float QUAD[QUAD_VERTICES * 3] = {
	-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f, -1.0f, -1.0f, 0.0f,
};
const float QUAD_UV[QUAD_VERTICES * 2] = {
	0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
};
const float QUAD_NORMALS[QUAD_VERTICES * 3] = {
	0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, -1.0f,
};
} // namespace

KXBodyHalo::KXBodyHalo(const char* file)
{
	loadHalo(file);
}

KXBodyHalo::~KXBodyHalo() = default;

void KXBodyHalo::loadHalo(const char* file)
{
	// Replaces any earlier halo. A null file leaves none, and then drawImage returns at once.
	halo = file ? loadEffectTexture(file) : nullptr;
}

// The vertex and uv arrays stay enabled afterwards. The normal array is on only while a lit quad
// draws.
void KXBodyHalo::drawQuad(bool lit)
{
	glDisableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, QUAD);
	glTexCoordPointer(2, GL_FLOAT, 0, QUAD_UV);
	if (lit)
	{
		glEnableClientState(GL_NORMAL_ARRAY);
		glNormalPointer(GL_FLOAT, 0, QUAD_NORMALS);
	}
	else
	{
		glDisableClientState(GL_NORMAL_ARRAY);
	}
	glDrawArrays(GL_TRIANGLES, 0, QUAD_VERTICES);
	// Later drawing that sends no normals must not read these.
	glDisableClientState(GL_NORMAL_ARRAY);
}

void KXBodyHalo::drawImage(bool lit) const
{
	if (!halo)
	{
		return;
	}
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(halo->getGLTexID()));
	drawQuad(lit);
	// Unbinds so later drawing doesn't pick up the halo image.
	glBindTexture(GL_TEXTURE_2D, 0);
}

void KXBodyHalo::draw() const
{
	// The unlit pass, drawn with no normals.
	drawImage(false);
}

void KXBodyHalo::drawLighting() const
{
	// The lit pass, drawn with normals so lighting can shade the quad.
	drawImage(true);
}
