// opengleshelper.h
// Texture conversion for GL implementations with fewer formats. Desktop GL
// takes every format the engine uploads, so there is nothing to convert.
#pragma once

// Always null; changes neither the sizes nor the pixels.
unsigned char* convertTex(int* iw, int* ih, int bpp, unsigned char* data);
