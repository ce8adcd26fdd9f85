// VYXOpenGL.cpp
// Each shape builds its vertices into a small local array and sends it with
// one array draw (two for the rounded rectangle).
#include "VYXOpenGL.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Five-degree steps round the unit circle; the cache holds the centre and
// uc_numseg + 1 rim points, the last repeating the first.
const int uc_numseg = 72;
point3df ucVec[uc_numseg + 2];
bool uc_init = false;

const float crossVerts[6 * 3] = {0, 1, 0, 0, -1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -1};

const float cubeVerts[24 * 3] = {
	// top square
	-0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, -0.5f,
	-0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f,
	// bottom square
	-0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, -0.5f, -0.5f, -0.5f, -0.5f,
	-0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, 0.5f,
	// vertical edges
	-0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, -0.5f, -0.5f,
	-0.5f, 0.5f, -0.5f, -0.5f, -0.5f, -0.5f};

// Client-array state shared by every shape: vertices only.
void useVertexArray(const float* verts, int components)
{
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glVertexPointer(components, GL_FLOAT, 0, verts);
}

// Writes the 2D vertex (x, y) at v[2i].
void put(float* v, int i, float x, float y)
{
	v[2 * i] = x;
	v[2 * i + 1] = y;
}

// Two triangles (a, b, c) and (c, d, a) from integer corners, at v[2i].
void putQuad(float* v, int i, int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy)
{
	put(v, i, static_cast<float>(ax), static_cast<float>(ay));
	put(v, i + 1, static_cast<float>(bx), static_cast<float>(by));
	put(v, i + 2, static_cast<float>(cx), static_cast<float>(cy));
	put(v, i + 3, static_cast<float>(cx), static_cast<float>(cy));
	put(v, i + 4, static_cast<float>(dx), static_cast<float>(dy));
	put(v, i + 5, static_cast<float>(ax), static_cast<float>(ay));
}

// The filled rectangle's triangles (x, y), (x, y + h), (x + w, y) and
// (x + w, y + h), (x + w, y), (x, y + h).
void putRectangle(float* v, int x, int y, int w, int h)
{
	put(v, 0, static_cast<float>(x), static_cast<float>(y));
	put(v, 1, static_cast<float>(x), static_cast<float>(y + h));
	put(v, 2, static_cast<float>(x + w), static_cast<float>(y));
	put(v, 3, static_cast<float>(x + w), static_cast<float>(y + h));
	put(v, 4, static_cast<float>(x + w), static_cast<float>(y));
	put(v, 5, static_cast<float>(x), static_cast<float>(y + h));
}

// A corner fan of three triangles about P through four rim points.
void putFan(float* v, int i, float px, float py, const point2df rim[4])
{
	for (int t = 0; t < 3; t++)
	{
		put(v, i + 3 * t, px, py);
		put(v, i + 3 * t + 1, rim[t].x, rim[t].y);
		put(v, i + 3 * t + 2, rim[t + 1].x, rim[t + 1].y);
	}
}

// The 2D outline shapes sit on pixel centres.
void loadHalfPixelShift()
{
	glLoadIdentity();
	glTranslatef(-0.5f, -0.5f, 0.0f);
}

void fillUnitCircle()
{
	if (uc_init)
	{
		return;
	}
	ucVec[0] = vec_zero;
	for (int i = 0; i <= uc_numseg; i++)
	{
		ucVec[i + 1] = rotate(vec_z, vec_y, static_cast<float>(i * 5));
	}
	uc_init = true;
}

// The 36 rim steps of a circle of the given radius: each point is the previous
// one turned by 10 degrees, starting at the top. rim gets 37 points.
void circleRim(int radius, point3df rim[37])
{
	rim[0] = {0.0f, static_cast<float>(radius), 0.0f};
	for (int i = 1; i <= 36; i++)
	{
		rim[i] = rotate(rim[i - 1], vec_z, 10.0f);
	}
}
} // namespace

int putLine(float* v, int x0, int y0, int x1, int y1)
{
	put(v, 0, static_cast<float>(x0), static_cast<float>(y0));
	put(v, 1, static_cast<float>(x1), static_cast<float>(y1));
	return 2;
}

int putCircle(float* v, int x, int y, int radius)
{
	point3df rim[37];
	circleRim(radius, rim);
	const float fx = static_cast<float>(x), fy = static_cast<float>(y);
	for (int i = 0; i < 36; i++)
	{
		put(v, 2 * i, fx + rim[i + 1].x, fy + rim[i + 1].y);
		put(v, 2 * i + 1, fx + rim[i].x, fy + rim[i].y);
	}
	return CIRCLE_LINE_ENDS;
}

void drawLineList(const float* v, int n)
{
	useVertexArray(v, 2);
	glDrawArrays(GL_LINES, 0, n);
}

void drawLine(int x0, int y0, int x1, int y1)
{
	float v[4];
	drawLineList(v, putLine(v, x0, y0, x1, y1));
}

void drawLine(point3df p1, point3df p2)
{
	float v[6] = {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z};
	useVertexArray(v, 3);
	glDrawArrays(GL_LINES, 0, 2);
}

void drawRectangle(int x, int y, int w, int h)
{
	float v[12];
	putRectangle(v, x, y, w, h);
	useVertexArray(v, 2);
	glDrawArrays(GL_TRIANGLES, 0, 6);
}

void drawRectangle(int x, int y, int w, int h, const color* corners)
{
	float v[12];
	putRectangle(v, x, y, w, h);
	// The vertices lie bottom-left, top-left, bottom-right, top-right,
	// bottom-right, top-left.
	const color order[6] = {corners[2], corners[0], corners[3], corners[1], corners[3], corners[0]};
	float c[24];
	for (int i = 0; i < 6; i++)
	{
		c[4 * i] = order[i].r;
		c[4 * i + 1] = order[i].g;
		c[4 * i + 2] = order[i].b;
		c[4 * i + 3] = order[i].a;
	}
	useVertexArray(v, 2);
	glEnableClientState(GL_COLOR_ARRAY);
	glColorPointer(4, GL_FLOAT, 0, c);
	glDrawArrays(GL_TRIANGLES, 0, 6);
}

void drawRectangleOutline(int x, int y, int w, int h)
{
	loadHalfPixelShift();
	float v[14];
	put(v, 0, static_cast<float>(x), static_cast<float>(y));
	put(v, 1, static_cast<float>(x), static_cast<float>(y + h));
	put(v, 2, static_cast<float>(x), static_cast<float>(y + h));
	put(v, 3, static_cast<float>(x + w), static_cast<float>(y + h));
	put(v, 4, static_cast<float>(x + w), static_cast<float>(y + h));
	put(v, 5, static_cast<float>(x + w), static_cast<float>(y));
	put(v, 6, static_cast<float>(x + w), static_cast<float>(y));
	useVertexArray(v, 2);
	glDrawArrays(GL_LINE_LOOP, 0, 7);
	glLoadIdentity();
}

void drawTargetBox(int x, int y, int w, int h, int l)
{
	loadHalfPixelShift();
	const int strokes[16][2] = {{x + l, y},         {x, y},         {x, y},         {x, y + l},
								{x + l, y + h},     {x, y + h},     {x, y + h},     {x, y + h - l},
								{x + w - l, y + h}, {x + w, y + h}, {x + w, y + h}, {x + w, y + h - l},
								{x + w - l, y},     {x + w, y},     {x + w, y},     {x + w, y + l}};
	float v[32];
	for (int i = 0; i < 16; i++)
	{
		put(v, i, static_cast<float>(strokes[i][0]), static_cast<float>(strokes[i][1]));
	}
	useVertexArray(v, 2);
	glDrawArrays(GL_LINES, 0, 16);
	glLoadIdentity();
}

void drawRoundedRectangle(int x, int y, int w, int h, int cornerradius)
{
	const int r = cornerradius;
	const int ix = x + r, iy = y + r, iw = w - 2 * r, ih = h - 2 * r;

	// The centre and the four edge strips.
	float strips[60];
	putQuad(strips, 0, ix, iy, ix + iw, iy, ix + iw, iy + ih, ix, iy + ih);
	putQuad(strips, 6, ix, y, ix + iw, y, ix + iw, iy, ix, iy);
	putQuad(strips, 12, ix, iy + ih, ix + iw, iy + ih, ix + iw, iy + ih + r, ix, iy + ih + r);
	putQuad(strips, 18, x, iy, ix, iy, ix, iy + ih, x, iy + ih);
	putQuad(strips, 24, ix + iw, iy, ix + iw + r, iy, ix + iw + r, iy + ih, ix + iw, iy + ih);
	useVertexArray(strips, 2);
	glDrawArrays(GL_TRIANGLES, 0, 30);

	// Each quarter circle as three 30-degree chords.
	const float fr = static_cast<float>(r);
	const point3df a = rotate(point3df{0.0f, fr, 0.0f}, vec_z, 210.0f);
	const point3df b = rotate(point3df{0.0f, fr, 0.0f}, vec_z, 240.0f);
	const float fx = static_cast<float>(ix), fy = static_cast<float>(iy);
	const float fxw = static_cast<float>(ix + iw), fyh = static_cast<float>(iy + ih);
	const float fyr = static_cast<float>(iy - r), fxr = static_cast<float>(ix - r);
	const float fxwr = static_cast<float>(ix + iw + r), fyhr = static_cast<float>(iy + ih + r);
	const point2df lowerLeft[4] = {{fx, fyr}, {fx - a.x, fy + a.y}, {fx - b.x, fy + b.y}, {fxr, fy}};
	const point2df lowerRight[4] = {{fxw, fyr}, {fxw + a.x, fy + a.y}, {fxw + b.x, fy + b.y}, {fxwr, fy}};
	const point2df upperLeft[4] = {{fx, fyhr}, {fx - a.x, fyh - a.y}, {fx - b.x, fyh - b.y}, {fxr, fyh}};
	const point2df upperRight[4] = {{fxw, fyhr}, {fxw + a.x, fyh - a.y}, {fxw + b.x, fyh - b.y}, {fxwr, fyh}};
	float corners[72];
	putFan(corners, 0, fx, fy, lowerLeft);
	putFan(corners, 9, fxw, fy, lowerRight);
	putFan(corners, 18, fx, fyh, upperLeft);
	putFan(corners, 27, fxw, fyh, upperRight);
	useVertexArray(corners, 2);
	glDrawArrays(GL_TRIANGLES, 0, 36);
}

void drawTexturedQuad(float x0, float y0, float x1, float y1)
{
	// Two triangles; the first texture row lies at the bottom of the quad.
	static const float texCoords[12] = {0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};
	const float verts[12] = {x0, y0, x1, y0, x1, y1, x1, y1, x0, y1, x0, y0};
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
	glVertexPointer(2, GL_FLOAT, 0, verts);
	glDrawArrays(GL_TRIANGLES, 0, 6);
}

void drawCircle(int x, int y, int radius)
{
	float v[CIRCLE_LINE_ENDS * 2];
	drawLineList(v, putCircle(v, x, y, radius));
}

void drawCircleFilled(int x, int y, int radius)
{
	point3df rim[37];
	circleRim(radius, rim);
	const float fx = static_cast<float>(x), fy = static_cast<float>(y);
	float v[108 * 2];
	for (int i = 0; i < 36; i++)
	{
		put(v, 3 * i, fx, fy);
		put(v, 3 * i + 1, fx + rim[i + 1].x, fy + rim[i + 1].y);
		put(v, 3 * i + 2, fx + rim[i].x, fy + rim[i].y);
	}
	useVertexArray(v, 2);
	glDrawArrays(GL_TRIANGLES, 0, 108);
}

void draw3DCross()
{
	useVertexArray(crossVerts, 3);
	glDrawArrays(GL_LINES, 0, 6);
}

void drawUnitCube()
{
	useVertexArray(cubeVerts, 3);
	glDrawArrays(GL_LINES, 0, 24);
}

void drawUnitCircle()
{
	fillUnitCircle();
	useVertexArray(&ucVec[1].x, 3);
	glDrawArrays(GL_LINE_STRIP, 0, uc_numseg + 1);
}

void drawUnitCircleFilled()
{
	fillUnitCircle();
	useVertexArray(&ucVec[0].x, 3);
	glDrawArrays(GL_TRIANGLE_FAN, 0, uc_numseg + 2);
}

int genGLTexture(int w, int h, int bpp, unsigned char* data)
{
	GLenum format;
	switch (bpp)
	{
	case 4:
		format = GL_RGBA;
		break;
	case 3:
		format = GL_RGB;
		break;
	case 1:
		format = GL_ALPHA;
		break;
	default:
		// Any other layout would be read past the end of the buffer.
		std::printf("genGLTexture: unsupported %i bytes per pixel for a %ix%i image\n", bpp, w, h);
		std::free(data);
		return 0;
	}

	GLuint name = 0;
	glGenTextures(1, &name);
	glBindTexture(GL_TEXTURE_2D, name);
	glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	// Rows are tightly packed: RGB and alpha rows need not be 4-byte multiples.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, data);
	glBindTexture(GL_TEXTURE_2D, 0);
	std::free(data);
	return static_cast<int>(name);
}
