// glsetup.h
// Puts a fresh OpenGL context into the state that all drawing assumes, and
// loads the perspective projections the screens use. Main thread only, with
// the GL context current.
#pragma once

// Runs once right after the window's GL context is made: loads the GL
// extension entry points (multitexture), then sets viewport, blending, depth
// test, lighting with colour material, normal rescaling, 2D texturing on units
// 0 and 1 (unit 0 left active) and a 45-degree perspective (near 0.1, far 1000).
void GL_Setup(int width, int height);

// Loads a perspective (fovy in degrees) into the projection matrix and leaves
// the modelview matrix selected.
void setProjectionMatrix(float fovy, float aspect, float zNear, float zFar);
// The screens' perspective: 45 degrees, aspect w / h, near 1, far 50000.
void setDefaultProjectionMatrix(float w, float h);

// Screen orientation in degrees; always 0 here, since the screen never turns.
// Screens that remember the last value reload their projection when it changes.
float getOrientation();
void setOrientation(float o);
void setOrientationSpinLock(void* sl);
