// VYXOpenGL.h
// The engine's flat drawing calls and the one routine that turns a pixel
// buffer into a GL texture.
//
// The 2D calls take window pixels in the scene's overlay mode (origin at the
// bottom left, y up; (x, y) is a rectangle's lower-left corner). Each call
// disables the normal, colour and texture-coordinate client arrays, enables the
// vertex array and draws in the current colour with whatever texturing,
// blending and depth state the caller set. Nothing is restored afterwards: the
// four-colour rectangle leaves the colour array enabled, the textured quad the
// texture-coordinate array, and the outline and target box leave the identity
// in the modelview matrix.
// The 3D shapes draw in the caller's modelview, which places and scales them.
// Main thread only, with the GL context current.
#pragma once

#include "primitives.h"

void drawLine(int x0, int y0, int x1, int y1);
void drawLine(point3df p1, point3df p2);
void drawRectangle(int x, int y, int w, int h);
// corners: top-left, top-right, bottom-left, bottom-right (four colours).
void drawRectangle(int x, int y, int w, int h, const color* corners);
// One-pixel outline, shifted half a pixel down and left onto pixel centres.
void drawRectangleOutline(int x, int y, int w, int h);
// Brackets at the four corners with arms of length l along the box's edges.
void drawTargetBox(int x, int y, int w, int h, int l);
// Filled rectangle with quarter-round corners; no check that the radius fits.
void drawRoundedRectangle(int x, int y, int w, int h, int cornerradius);
// The whole bound texture stretched over the rectangle from (x0, y0) to
// (x1, y1), its first row at y0, as two triangles; the texture-coordinate
// array stays enabled.
void drawTexturedQuad(float x0, float y0, float x1, float y1);
// 36-segment circle outline and disc about (x, y).
void drawCircle(int x, int y, int radius);
void drawCircleFilled(int x, int y, int radius);

// Shapes gathered to draw as one: each put writes the line ends of a shape as
// its draw call sends them (2 floats an end) at v and returns how many ends it
// wrote; drawLineList then draws n gathered ends as lines in one call.
constexpr int CIRCLE_LINE_ENDS = 72;
int putLine(float* v, int x0, int y0, int x1, int y1);
int putCircle(float* v, int x, int y, int radius);
void drawLineList(const float* v, int n);
// The three axes from -1 to 1, a wireframe cube of side 1 about the origin,
// and the unit circle and disc in the x-z plane.
void draw3DCross();
void drawUnitCube();
void drawUnitCircle();
void drawUnitCircleFilled();

// Uploads w x h pixels of bpp bytes (4 RGBA, 3 RGB, 1 alpha only), bottom row
// first with rows tightly packed, as a linear-filtered texture and returns its
// GL name. Takes ownership of data, a malloc'd buffer, and frees it before
// returning. Any other bpp is refused with a message and gives 0 (no texture).
int genGLTexture(int w, int h, int bpp, unsigned char* data);
