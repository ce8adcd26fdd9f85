// VYXGLImage.h
// The engine's 2D picture: one texture drawn as a screen-aligned quad.
#pragma once

#include "primitives.h"

#include <memory>

class VYXTexture;

// Glyphs of the bitmap fonts, buttons, icons, save-game thumbnails, HUD images
// and lens-flare elements are each one image. Made by its user (font, widget,
// manager), which owns it, loaded once right after it is made, then drawn every
// frame in the 2D overlay mode. Main thread only, with the GL context current:
// loading uploads the texture.
//
// The quad is the texture's recorded size times the scale, placed with its
// lower-left corner (or, when centred, its centre) at the position in pixels
// (origin bottom left, y up); the texture's first pixel row lies at the
// bottom. An image without a texture (a file that could not be read) reports
// size 0 and draws nothing.
class VYXGLImage
{
public:
	VYXGLImage();
	virtual ~VYXGLImage();

	VYXGLImage(const VYXGLImage&) = delete;
	VYXGLImage& operator=(const VYXGLImage&) = delete;

	// Reads a TGA file (path as given) and uploads it; on failure the reader's
	// message is printed and the image stays empty.
	void loadTGA(const char* filename);
	// Copies w × h pixels from data (which the caller keeps) and uploads them:
	// 1 byte a pixel as alpha only, 4 as RGBA, or RGB triples given alpha 255.
	void loadAlphaData(const unsigned char* data, int w, int h);
	void loadRGBAData(const unsigned char* data, int w, int h);
	void loadRGBData(const unsigned char* data, int w, int h);

	// Size on screen: the texture's recorded size × scale (truncated toward
	// zero for the int forms); 0 without a texture.
	int getWidth() const;
	int getHeight() const;
	float getWidthf() const;
	float getHeightf() const;

	point2df getPos() const { return {x, y}; }
	void setPos(int px, int py);
	void setPosFP(float px, float py);
	void setScale(float sc) { scale = sc; }
	void setCentered(bool c) { centered = c; }
	// Stretches the whole texture over w × h pixels (before scaling) from now on.
	void adjustSize(int w, int h);

	// Draw tinted white, with an alpha, or in a colour. The GL colour stays set
	// to the tint afterwards and texture 0 is left bound.
	void draw() const;
	void drawAlpha(float a) const;
	void drawColor(float r, float g, float b) const;
	void drawColor(float r, float g, float b, float a) const;
	// The quad alone, with whatever texture and colour are current.
	void drawGL() const;

private:
	// A new texture of w × h pixels of bpp bytes copied from data, uploaded.
	void loadData(const unsigned char* data, int w, int h, int bpp);
	void upload();
	void drawTinted(float r, float g, float b, float a) const;

	std::unique_ptr<VYXTexture> img;
	float x = 0.0f;
	float y = 0.0f;
	float scale = 1.0f;
	bool centered = false;
};
