// VYXTexture.cpp
#include "VYXTexture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

VYXTexture::VYXTexture()
{
	// The first slot comes from addTexture, so data[curTexture] is always a valid index.
	addTexture();
}

VYXTexture::~VYXTexture()
{
	for (int& id : GLTexID)
	{
		// Only slots holding an uploaded name (0 or more) are deleted, and glDeleteTextures needs
		// the GL context current.
		if (id >= 0)
		{
			GLuint name = static_cast<GLuint>(id);
			glDeleteTextures(1, &name);
			id = -1;
		}
	}
}

void VYXTexture::setTexture(int idx)
{
	// An index outside the slots leaves the previous slot current.
	if (idx >= 0 && idx < getNumTextures())
	{
		curTexture = idx;
	}
}

void VYXTexture::addTexture()
{
	// The three vectors grow together, one entry per slot, so a slot index is valid in each.
	data.push_back(nullptr);
	dataBytes.push_back(0);
	GLTexID.push_back(-1);
	curTexture = getNumTextures() - 1;
}

void VYXTexture::setDimensions(int w, int h, int bpp)
{
	g_w = w;
	g_h = h;
	g_bpp = bpp;
	// Negative sizes give an empty buffer rather than a huge one.
	size_t bytes = (w > 0 && h > 0 && bpp > 0) ? static_cast<size_t>(w) * h * bpp : 0;
	// Asking for at least one byte keeps a zero-sized image from being taken as a release by
	// realloc. Only the current slot is resized, though the size is shared; for example w 4, h 2,
	// bpp 4 gives 32 bytes.
	unsigned char* grown = static_cast<unsigned char*>(std::realloc(data[curTexture], bytes > 0 ? bytes : 1));
	if (grown)
	{
		data[curTexture] = grown;
		dataBytes[curTexture] = bytes;
	}
	else
	{
		// The slot keeps its old buffer; the pixel calls stay inside it.
		std::printf("VYXTexture::setDimensions: no memory for a %ix%ix%i image\n", w, h, bpp);
	}
	clear();
}

void VYXTexture::adjustSize(int w, int h)
{
	g_w = w;
	g_h = h;
}

size_t VYXTexture::imageBytes() const
{
	if (!data[curTexture] || g_w <= 0 || g_h <= 0 || g_bpp <= 0)
	{
		return 0;
	}
	// Never past the slot's buffer, whatever adjustSize() recorded.
	size_t bytes = static_cast<size_t>(g_w) * g_h * g_bpp;
	// Example: adjustSize(8, 8) on a 4 x 4 x 4 buffer records 256 bytes, but 64 are returned.
	return bytes < dataBytes[curTexture] ? bytes : dataBytes[curTexture];
}

void VYXTexture::clear()
{
	size_t bytes = imageBytes();
	if (bytes > 0)
	{
		std::memset(data[curTexture], 0, bytes);
	}
}

void VYXTexture::setData(const unsigned char* img_data)
{
	size_t bytes = imageBytes();
	if (img_data && bytes > 0)
	{
		std::memcpy(data[curTexture], img_data, bytes);
	}
}

long VYXTexture::pixelOffset(int x, int y) const
{
	if (!data[curTexture] || x < 0 || y < 0 || x >= g_w || y >= g_h)
	{
		return -1;
	}
	// Example: w 4, h 2, bpp 4: pixel (1, 1) is number 2 * 1 + 1 = 3, at byte 12.
	long offset = (static_cast<long>(g_h) * x + y) * g_bpp;
	// Guards against a recorded size larger than the buffer after adjustSize or a failed realloc.
	return offset + g_bpp <= static_cast<long>(dataBytes[curTexture]) ? offset : -1;
}

void VYXTexture::setPixel(int x, int y, const unsigned char* pixel)
{
	long offset = pixelOffset(x, y);
	if (offset >= 0)
	{
		// Copies bpp() bytes, so pixel must hold at least that many.
		std::memcpy(data[curTexture] + offset, pixel, static_cast<size_t>(g_bpp));
	}
}

unsigned char* VYXTexture::getPixel(int x, int y) const
{
	long offset = pixelOffset(x, y);
	// Points into the buffer; setDimensions may move it through realloc.
	return offset >= 0 ? data[curTexture] + offset : nullptr;
}

void VYXTexture::setGLTexID(int id)
{
	GLTexID[curTexture] = id;
	if (id >= 0)
	{
		// An id of -1 leaves the buffer in place.
		data[curTexture] = nullptr;
		dataBytes[curTexture] = 0;
	}
}
