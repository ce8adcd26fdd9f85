// VYXGLAnimImage.h
// A 2D flip-book: frames shown one at a time at a pixel position, advanced at
// a set number of frames per second.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class VYXTexture;

// Made and owned by its user, filled once (from a folder's "animinfo.txt" or
// frame by frame), advanced by process() and drawn every frame in the 2D
// overlay mode at its position, without scale or centring. Main thread only,
// with the GL context current: adding a frame uploads it.
//
// A frame whose file could not be read keeps its place in the sequence but
// draws nothing while it is current.
class VYXGLAnimImage
{
public:
	VYXGLAnimImage();
	virtual ~VYXGLAnimImage();
	VYXGLAnimImage(const VYXGLAnimImage&) = delete;
	VYXGLAnimImage& operator=(const VYXGLAnimImage&) = delete;

	// Reads "<dir>/animinfo.txt" and appends the frames it names, in name
	// order, from dir. Prints "Error loading animinfo file!" or "Incorrectly
	// formated animinfo." when it cannot.
	void loadAnim(const char* dir);
	// Appends one frame from a TGA file (path as given).
	void loadTGA(const char* filename);
	// Appends a frame of w × h pixels copied from data (the caller keeps it):
	// 1 byte a pixel as alpha only, or 4 as RGBA.
	void loadAlphaData(const unsigned char* data, int w, int h);
	void loadRGBAData(const unsigned char* data, int w, int h);

	// Frames per second; 0 holds the current frame.
	void setFPS(float tfps);
	float getFPS() const { return fps; }
	// Back to the first frame (the part of a frame already run stays).
	void reset();
	// Advances by elapsed milliseconds: at most one frame per call, wrapping
	// to the first frame after the last.
	void process(float elapsed);
	int getCurrentFrame() const { return curFrame; }
	int getNumFrames() const { return static_cast<int>(frames.size()); }

	// Size of the first frame in pixels; 0 without one.
	int getWidth() const;
	int getHeight() const;
	// Lower-left corner in pixels (origin bottom left, y up).
	point2di getPos() const { return {x, y}; }
	void setPos(int px, int py);
	void setVisible(bool v);
	// An identifier kept for the owner.
	void setuid(int id) { uid = id; }
	int getuid() const { return uid; }

	// Draw the current frame tinted white, with an alpha, or in a colour. The
	// GL colour stays set to the tint afterwards and texture 0 is left bound.
	void draw() const;
	void drawAlpha(float a) const;
	void drawColor(float r, float g, float b) const;
	void drawColor(float r, float g, float b, float a) const;
	// The current frame's quad alone, when visible.
	void drawGL() const;

private:
	void addFrame(VYXTexture* tex);
	void addDataFrame(const unsigned char* data, int w, int h, int bpp);
	// The current frame's texture, or null.
	const VYXTexture* currentTexture() const;
	void drawTinted(float r, float g, float b, float a) const;

	std::vector<std::unique_ptr<VYXTexture>> frames;
	// The part of a frame run since the last advance (0 to 1).
	float timeSinceLastFrame;
	float fps;
	int curFrame;
	int x;
	int y;
	bool visible;
	int uid;
};
