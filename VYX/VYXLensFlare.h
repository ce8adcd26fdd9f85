// VYXLensFlare.h
// The screen-space lens flare of the local star: additive images strung along
// the line from the star's place on the screen through the screen centre.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class VYX;
class VYXGLImage;

// Made once by the flight manager, which owns it. Each frame the owner sets
// the star's screen position, a scale and a fade target, calls process() with
// the frame time and draw() in the 2D overlay pass. Main thread only, with
// the GL context current (the images are uploaded when they are read).
class VYXLensFlare
{
public:
	// Where one element goes on screen in a draw: its image, the centre in
	// pixels, the image scale and the tint with its final alpha.
	struct Sprite
	{
		int image;
		float x;
		float y;
		float scale;
		color tint;
	};

	// scene (not owned) gives the screen size. Reads the definition file
	// "/assets/images/vfx/lensflare/flaredef.txt" below the program's folder.
	explicit VYXLensFlare(VYX* scene);
	virtual ~VYXLensFlare();
	VYXLensFlare(const VYXLensFlare&) = delete;
	VYXLensFlare& operator=(const VYXLensFlare&) = delete;

	// Adds the images and elements of a definition file (a path below the
	// program's folder) to those already held. A missing file adds nothing; an
	// element naming no image defined before it is dropped with a message.
	void init(const char* flareDefFilename);
	// Appends an image read from a TGA file (path as given) under a name.
	void loadFlareImage(const char* name, const char* path);
	// Index of the first image of that name, or -1.
	int getFlareImageIdx(const char* name) const;
	// Appends an element drawing image type: offset along the flare line (1 at
	// the light, 0 at the screen centre, negative beyond it), scale and tint.
	// An element whose type names no image is never drawn.
	void addFlareElement(int type, float offset, float scale, color c);

	// The light's position in window pixels (origin bottom left).
	void setPos(float x, float y);
	// Multiplies every element's own scale.
	void setFlareScale(float scale);
	// The fade follows its target at two units per second.
	void setFlareFadeTo(float fadeTo);
	float getFlareFade() const;
	// Jumps the fade to its target.
	void forceFade();
	// Moves the fade toward its target by elapsed milliseconds.
	void process(float elapsed);

	// The elements as draw() places them, in order.
	std::vector<Sprite> layout() const;
	// Draws every element additively; leaves the blend function at
	// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
	void draw() const;

private:
	VYX* vyx;
	float posX;
	float posY;
	float flareScale;
	std::vector<std::string> flareImageName;
	float flareFade;
	float flareFadeTo;
	std::vector<std::unique_ptr<VYXGLImage>> flareImages;
	std::vector<int> flareElementType;
	std::vector<float> flareElementOffset;
	std::vector<float> flareElementScale;
	std::vector<color> flareElementColor;
};
