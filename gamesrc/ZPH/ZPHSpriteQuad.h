// ZPHSpriteQuad.h
// The unit sprite quad: the one flat 1 x 1 quad that every textured effect of
// the flight scene and the arcade draws (shots, explosion frames, flip-books,
// pickups).
#pragma once

// The quad lies in the x-z plane of the current matrix, corners -0.5 to 0.5,
// texture coordinates 0 to 1 (v runs along +z). Users set the matrix, colour,
// blending and the bound texture; draw() sends two triangles from vertex and
// texture-coordinate arrays with the normal and colour arrays off, and leaves
// the vertex and texture-coordinate arrays enabled. Main thread, GL context
// current.
class ZPHSpriteQuad
{
public:
	static const int VERTEX_COUNT = 6;
	static const float VERTICES[VERTEX_COUNT * 3];
	static const float TEXCOORDS[VERTEX_COUNT * 2];

	static void draw();
};
