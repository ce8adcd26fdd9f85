// glsetup.h
// Puts a fresh OpenGL context into the state that all drawing assumes.
#pragma once

void GL_Setup(int width, int height);
