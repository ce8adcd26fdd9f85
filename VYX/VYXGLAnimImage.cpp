// VYXGLAnimImage.cpp
// Loading, timing and drawing of flip-book frames.
#include "VYXGLAnimImage.h"

#include "VYXAnimInfo.h"
#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"

#include <GL/gl.h>

#include <string>

namespace
{
void upload(VYXTexture* tex)
{
	// Sends the texture's size, bytes per pixel and pixels to genGLTexture and stores the GL name
	// it returns on the texture.
	tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
}
} // namespace

VYXGLAnimImage::VYXGLAnimImage()
	: timeSinceLastFrame(0.0f)
	, fps(0.0f)
	, curFrame(0)
	, x(0)
	, y(0)
	, visible(true)
	, uid(0)
{
}

VYXGLAnimImage::~VYXGLAnimImage() = default;

void VYXGLAnimImage::loadAnim(const char* dir)
{
	VYXAnimInfo info;
	VYXAnimInfo::Status status = VYXAnimInfo::read(dir, info);
	// fps is taken from info only for these two statuses; otherwise it keeps its earlier value.
	// The frame loop below runs whatever the status, over whatever names the read left in info.
	if (status == VYXAnimInfo::OK || status == VYXAnimInfo::BAD_NUMFRAMES)
	{
		fps = info.fps;
	}
	for (const std::string& name : info.frameNames)
	{
		// Each name is joined to dir with a slash, e.g. "anim" and "f01.tga" give "anim/f01.tga".
		loadTGA((std::string(dir) + "/" + name).c_str());
	}
}

void VYXGLAnimImage::loadTGA(const char* filename)
{
	VYXTexture* tex = VYXFileLoader::loadTGA(filename);
	if (tex)
	{
		upload(tex);
	}
	// A null texture is still appended, so the frame keeps its slot; currentTexture then returns
	// null for it and drawGL draws nothing.
	addFrame(tex);
}

void VYXGLAnimImage::loadAlphaData(const unsigned char* data, int w, int h)
{
	addDataFrame(data, w, h, 1);
}

void VYXGLAnimImage::loadRGBAData(const unsigned char* data, int w, int h)
{
	addDataFrame(data, w, h, 4);
}

void VYXGLAnimImage::addDataFrame(const unsigned char* data, int w, int h, int bpp)
{
	VYXTexture* tex = new VYXTexture();
	tex->setDimensions(w, h, bpp);
	tex->setData(data);
	upload(tex);
	addFrame(tex);
}

void VYXGLAnimImage::addFrame(VYXTexture* tex)
{
	// The unique_ptr built here takes ownership of tex, including the one made by addDataFrame.
	frames.emplace_back(tex);
}

void VYXGLAnimImage::setFPS(float tfps)
{
	fps = tfps;
}

void VYXGLAnimImage::reset()
{
	curFrame = 0;
}

void VYXGLAnimImage::process(float elapsed)
{
	if (fps == 0.0f)
	{
		return;
	}
	// fps × seconds accumulates: at 10 fps and 16 ms a call it grows by 0.16, reaching 1.12 on the
	// seventh call, which advances one frame and resets to 0 (the 0.12 is lost).
	timeSinceLastFrame = fps * (elapsed / 1000.0f) + timeSinceLastFrame;
	// A long step still advances one frame only; the excess is dropped.
	if (timeSinceLastFrame >= 1.0f)
	{
		timeSinceLastFrame = 0.0f;
		++curFrame;
		// With no frames, curFrame becomes 1, which is not below 0, so it returns to 0.
		if (curFrame >= getNumFrames())
		{
			curFrame = 0;
		}
	}
}

int VYXGLAnimImage::getWidth() const
{
	// Only the first frame counts; a first frame that failed to load gives 0.
	return !frames.empty() && frames[0] ? frames[0]->w() : 0;
}

int VYXGLAnimImage::getHeight() const
{
	return !frames.empty() && frames[0] ? frames[0]->h() : 0;
}

void VYXGLAnimImage::setPos(int px, int py)
{
	x = px;
	y = py;
}

void VYXGLAnimImage::setVisible(bool v)
{
	visible = v;
}

void VYXGLAnimImage::draw() const
{
	drawTinted(1.0f, 1.0f, 1.0f, 1.0f);
}

void VYXGLAnimImage::drawAlpha(float a) const
{
	drawTinted(1.0f, 1.0f, 1.0f, a);
}

void VYXGLAnimImage::drawColor(float r, float g, float b) const
{
	drawTinted(r, g, b, 1.0f);
}

void VYXGLAnimImage::drawColor(float r, float g, float b, float a) const
{
	drawTinted(r, g, b, a);
}

void VYXGLAnimImage::drawTinted(float r, float g, float b, float a) const
{
	glColor4f(r, g, b, a);
	const VYXTexture* tex = currentTexture();
	// Without a current texture, name 0 is bound and drawGL returns without drawing, yet the
	// colour is still set.
	glBindTexture(GL_TEXTURE_2D, tex ? static_cast<GLuint>(tex->getGLTexID()) : 0);
	drawGL();
	glBindTexture(GL_TEXTURE_2D, 0);
}

void VYXGLAnimImage::drawGL() const
{
	const VYXTexture* tex = currentTexture();
	if (!visible || !tex)
	{
		return;
	}
	// Corners are summed as integers: the quad sits on whole pixels.
	drawTexturedQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + tex->w()),
					 static_cast<float>(y + tex->h()));
}

const VYXTexture* VYXGLAnimImage::currentTexture() const
{
	// Also covers an empty frame list, where getNumFrames is 0.
	if (curFrame < 0 || curFrame >= getNumFrames())
	{
		return nullptr;
	}
	return frames[curFrame].get();
}
