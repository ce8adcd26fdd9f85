// opengleshelper.cpp
#include "opengleshelper.h"

unsigned char* convertTex(int* iw, int* ih, int bpp, unsigned char* data)
{
	// None of the parameters are read or written.
	return nullptr;
}
