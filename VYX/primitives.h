// primitives.h
// The value types every subsystem passes around (points, quads, colours), the
// vector and angle helpers in degrees, and the flight-plane geometry tests.
// Ships, stations and bodies move in the world's x-z plane: a point2df on the
// flight plane holds world x in x and world z in y.
//
// All arithmetic is single precision with one rounding per operation in the
// order written; square roots and trigonometry are done in double on float
// arguments and rounded back. Generated worlds depend on it: keep it that way.
#pragma once

struct point3df
{
	float x, y, z;
};

struct point2df
{
	float x, y;
};

struct point2di
{
	int x, y;
};

struct quad2df
{
	point2df v1, v2, v3, v4;
};

struct color
{
	float r, g, b, a;
};

extern const float PI;
extern const point3df vec_zero;
extern const point3df vec_x;
extern const point3df vec_y;
extern const point3df vec_z;
extern const quad2df quad_zero;

color setColor(float r, float g, float b, float a);
// a when b >= a, else b (so b whenever either is NaN).
float minf(float a, float b);
// a when a >= b, else b (so b whenever either is NaN).
float maxf(float a, float b);

point3df operator+(point3df a, point3df b);
point3df operator-(point3df a, point3df b);
point3df operator*(point3df a, float s);
point3df operator*(float s, point3df a);
point3df operator+(point3df a, float s);
point2df operator+(point2df a, point2df b);
point2df operator-(point2df a, point2df b);
point2df operator*(point2df a, float s);
point2df operator*(float s, point2df a);
// True when any component differs; a NaN component always differs.
bool operator!=(point3df a, point3df b);

float dot(point3df a, point3df b);
float dot(point2df a, point2df b);
point3df cross(point3df a, point3df b);
float magnitude(point3df a);
float distance(point3df a, point3df b);
float distance(point2df a, point2df b);
// Unit vector along n; the zero vector for a zero vector.
point3df normal3d(point3df n);
void matmul();

// Uniform float in [0, 1] from one draw of the shared generator; it can be
// exactly 1.0 (the draw rounded to 24 significant bits, then divided by 2^32).
float randp();
// The draw-to-float conversion behind randp, for a given 32-bit draw.
float randpFromDraw(unsigned int v);

// pt turned about the axis vc through the origin by ad degrees (right-handed);
// the axis is used as given, so only a unit axis gives a true rotation.
point3df rotate(point3df pt, point3df vc, float ad);
// (pt.x, 0, pt.y) turned about vec_y; returns its (x, z).
point2df rotate(point2df pt, float ad);
// Angle in [0, 360) of the direction a - b in the y-z, x-z and x-y planes.
float getAngleX(point3df a, point3df b);
float getAngleY(point3df a, point3df b);
float getAngleZ(point3df a, point3df b);
// The angle wrapped into [0, 360]; NaN stays NaN, infinities give 0.
float clampAngle(float a);
// v truncated toward zero (7.9 gives 7); a value past the int range gives the
// range's end and NaN gives 0, where a plain cast would be undefined.
int truncateToInt(float v);

// Flight-plane tests. The point or centre comes first, then the segment.
bool quadIsCCW(quad2df q);
bool pnpoly(quad2df q, point2df p);
// intersect (never null) is written only when the segments cross.
bool segmentSegmentIntersect(point2df a1, point2df a2, point2df b1, point2df b2, point2df* intersect);
// result (never null) gets the crossing nearest a1, only when there is one.
bool polySegmentIntersect(quad2df q, point2df a1, point2df a2, point2df* result);
point2df getPointOnSegmentClosestToPoint(point2df c, point2df p1, point2df p2);
point3df getPointOnSegmentClosestToPoint(point3df c, point3df p1, point3df p2);
// cl may be null; when given it receives the segment's nearest point, hit or not.
bool circleSegmentIntersect(point2df c, float r, point2df p1, point2df p2, point2df* cl);
bool circleSegmentIntersect(point2df c, float r, point2df p1, point2df p2);
bool circleSegmentIntersect(point3df c, float r, point3df p1, point3df p2);
// cl (never null) always receives the nearest point as (x, 0, z).
bool circleSegmentIntersect(point3df c, float r, point3df p1, point3df p2, point3df* cl);
// The circle against the segment and its two copies moved sideways by w.
bool circleRibbonIntersect(point3df c, float r, point3df p1, point3df p2, float w);
