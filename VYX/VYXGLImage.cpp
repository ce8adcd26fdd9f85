// VYXGLImage.cpp
// Loading, uploading and drawing of textured 2D quads.
#include "VYXGLImage.h"

#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"

#include <GL/gl.h>

#include <vector>

VYXGLImage::VYXGLImage() = default;

VYXGLImage::~VYXGLImage() = default;

void VYXGLImage::loadTGA(const char* filename)
{
	// reset drops the previous texture first, so a failed load leaves the image empty rather than
	// keeping the old picture.
	img.reset(VYXFileLoader::loadTGA(filename));
	if (img)
	{
		upload();
	}
}

void VYXGLImage::loadAlphaData(const unsigned char* data, int w, int h)
{
	loadData(data, w, h, 1);
}

void VYXGLImage::loadRGBAData(const unsigned char* data, int w, int h)
{
	loadData(data, w, h, 4);
}

void VYXGLImage::loadRGBData(const unsigned char* data, int w, int h)
{
	// Negative sizes count as 0 and give an empty buffer; otherwise data is read as 3 bytes a
	// pixel, so it must hold w × h × 3 bytes.
	std::vector<unsigned char> rgba(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4);
	// p counts pixels: for 2 × 1 the buffer has 8 bytes and p takes 0 and 1.
	for (size_t p = 0; p * 4 < rgba.size(); p++)
	{
		rgba[p * 4] = data[p * 3];
		rgba[p * 4 + 1] = data[p * 3 + 1];
		rgba[p * 4 + 2] = data[p * 3 + 2];
		rgba[p * 4 + 3] = 255;
	}
	loadRGBAData(rgba.data(), w, h);
}

void VYXGLImage::loadData(const unsigned char* data, int w, int h, int bpp)
{
	// Replaces any earlier texture, which the unique_ptr frees.
	img = std::make_unique<VYXTexture>();
	img->setDimensions(w, h, bpp);
	img->setData(data);
	upload();
}

// The upload frees the texture's pixel buffer; the texture keeps its size.
void VYXGLImage::upload()
{
	// With no pixels there is nothing to send, and the texture keeps whatever GL name it already
	// has.
	if (!img->getData())
	{
		return;
	}
	img->setGLTexID(genGLTexture(img->w(), img->h(), img->bpp(), img->getData()));
}

int VYXGLImage::getWidth() const
{
	// Truncated: width 10 at scale 1.25 gives 12.5, returned as 12.
	return static_cast<int>(getWidthf());
}

int VYXGLImage::getHeight() const
{
	return static_cast<int>(getHeightf());
}

float VYXGLImage::getWidthf() const
{
	return img ? static_cast<float>(img->w()) * scale : 0.0f;
}

float VYXGLImage::getHeightf() const
{
	return img ? static_cast<float>(img->h()) * scale : 0.0f;
}

void VYXGLImage::setPos(int px, int py)
{
	x = static_cast<float>(px);
	y = static_cast<float>(py);
}

void VYXGLImage::setPosFP(float px, float py)
{
	x = px;
	y = py;
}

void VYXGLImage::adjustSize(int w, int h)
{
	if (img)
	{
		img->adjustSize(w, h);
	}
}

void VYXGLImage::draw() const
{
	drawTinted(1.0f, 1.0f, 1.0f, 1.0f);
}

void VYXGLImage::drawAlpha(float a) const
{
	drawTinted(1.0f, 1.0f, 1.0f, a);
}

void VYXGLImage::drawColor(float r, float g, float b) const
{
	drawTinted(r, g, b, 1.0f);
}

void VYXGLImage::drawColor(float r, float g, float b, float a) const
{
	drawTinted(r, g, b, a);
}

void VYXGLImage::drawTinted(float r, float g, float b, float a) const
{
	// Texture name 0 is never made by an upload: it means the upload was refused.
	if (!img || img->getGLTexID() <= 0)
	{
		return;
	}
	// The colour is set only when a texture will be drawn, unlike the animated image.
	glColor4f(r, g, b, a);
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(img->getGLTexID()));
	drawGL();
	glBindTexture(GL_TEXTURE_2D, 0);
}

void VYXGLImage::drawGL() const
{
	if (!img)
	{
		return;
	}
	float w = static_cast<float>(img->w());
	float h = static_cast<float>(img->h());
	glPushMatrix();
	if (centered)
	{
		// The offset uses the scaled size: x 100, width 32, scale 2 translate to 68, so the quad
		// spans 68 to 132 around 100.
		glTranslatef(x - scale * w / 2.0f, y - scale * h / 2.0f, 0.0f);
	}
	else
	{
		glTranslatef(x, y, 0.0f);
	}
	// Scaling comes after the translation, so the position stays in unscaled pixels while the quad
	// of the recorded size grows about its lower-left corner.
	glScalef(scale, scale, 1.0f);
	drawTexturedQuad(0.0f, 0.0f, w, h);
	glPopMatrix();
}
