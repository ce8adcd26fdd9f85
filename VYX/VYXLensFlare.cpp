// VYXLensFlare.cpp
// Reading the flare definition, fading, and placing the elements.
#include "VYXLensFlare.h"

#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXLensFlareDef.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cstdio>

namespace
{
// Elements after the first fade out within this many pixels of the light, so
// ghosts that pile up on the light do not blot out its glow.
const float NEAR_LIGHT_PX = 64.0f;
} // namespace

VYXLensFlare::VYXLensFlare(VYX* scene)
	: vyx(scene)
	, posX(0.0f)
	, posY(0.0f)
	, flareScale(1.0f)
	, flareFade(0.0f)
	, flareFadeTo(0.0f)
{
	// A definition file that cannot be read leaves the flare with no images and no elements, so
	// draw places nothing.
	init("/assets/images/vfx/lensflare/flaredef.txt");
}

VYXLensFlare::~VYXLensFlare() = default;

void VYXLensFlare::init(const char* flareDefFilename)
{
	std::string text;
	if (!loadTextFile(flareDefFilename, text))
	{
		return;
	}
	// Definitions take effect in file order: an element can only name an image defined above it,
	// as the lookup searches just the images loaded so far.
	for (const VYXLensFlareDef& def : VYXLensFlareDef::parse(text))
	{
		if (def.kind == VYXLensFlareDef::IMAGE)
		{
			// The image is kept even when its TGA fails to load; it then draws nothing, but
			// elements naming it still resolve.
			loadFlareImage(def.name.c_str(), loadFromHomeDir(def.path.c_str()).c_str());
			continue;
		}
		int type = getFlareImageIdx(def.name.c_str());
		if (type < 0)
		{
			std::printf("Lens flare element dropped: no image named \"%s\" before it in %s\n", def.name.c_str(),
						flareDefFilename);
			continue;
		}
		addFlareElement(type, def.offset, def.scale, def.tint);
	}
}

void VYXLensFlare::loadFlareImage(const char* name, const char* path)
{
	std::unique_ptr<VYXGLImage> image(new VYXGLImage());
	image->loadTGA(path);
	flareImages.push_back(std::move(image));
	// flareImageName runs parallel to flareImages: entry i names image i.
	flareImageName.emplace_back(name);
}

int VYXLensFlare::getFlareImageIdx(const char* name) const
{
	// The first match wins, so a later image with a repeated name is never chosen by an element.
	for (size_t i = 0; i < flareImageName.size(); ++i)
	{
		if (flareImageName[i] == name)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

void VYXLensFlare::addFlareElement(int type, float offset, float scale, color c)
{
	// The four element arrays are parallel, all indexed by element number n in layout.
	flareElementType.push_back(type);
	flareElementOffset.push_back(offset);
	flareElementScale.push_back(scale);
	flareElementColor.push_back(c);
}

void VYXLensFlare::setPos(float x, float y)
{
	posX = x;
	posY = y;
}

void VYXLensFlare::setFlareScale(float scale)
{
	flareScale = scale;
}

void VYXLensFlare::setFlareFadeTo(float fadeTo)
{
	flareFadeTo = fadeTo;
}

float VYXLensFlare::getFlareFade() const
{
	return flareFade;
}

void VYXLensFlare::forceFade()
{
	flareFade = flareFadeTo;
}

void VYXLensFlare::process(float elapsed)
{
	if (flareFade == flareFadeTo)
	{
		return;
	}
	// Twice the elapsed seconds: the fade moves 2 units a second, so 0 to 1 takes 500 ms, or 0.032
	// per 16 ms call.
	float step = elapsed / 1000.0f + elapsed / 1000.0f;
	if (flareFadeTo > flareFade)
	{
		// Clamped at the target so it never overshoots; the equality test above then stops further
		// work.
		flareFade = minf(flareFade + step, flareFadeTo);
	}
	else
	{
		flareFade = maxf(flareFade - step, flareFadeTo);
	}
}

std::vector<VYXLensFlare::Sprite> VYXLensFlare::layout() const
{
	std::vector<Sprite> sprites;
	// The screen centre of the GL context.
	const float cx = static_cast<float>(vyx->getContextWidth()) / 2.0f;
	const float cy = static_cast<float>(vyx->getContextHeight()) / 2.0f;
	const point2df light = {posX, posY};
	for (size_t n = 0; n < flareElementType.size(); ++n)
	{
		int type = flareElementType[n];
		if (type < 0 || type >= static_cast<int>(flareImages.size()))
		{
			continue;
		}
		// Each element lies on the line through the centre and the light: offset 0 at the centre,
		// 1 on the light, negative beyond the centre. Centre (400, 300), light (500, 350) and
		// offset -0.5 give (350, 275).
		const point2df e = {cx + flareElementOffset[n] * (posX - cx), cy + flareElementOffset[n] * (posY - cy)};
		float alphaClamp = 1.0f;
		float d = distance(e, light);
		if (n > 0 && d < NEAR_LIGHT_PX)
		{
			// Alpha falls linearly toward the light: 16 px away gives 0.25. Element 0 is exempt.
			alphaClamp = d / NEAR_LIGHT_PX;
		}
		const color& c = flareElementColor[n];
		sprites.push_back({type, e.x, e.y, flareScale * flareElementScale[n],
						   setColor(c.r, c.g, c.b, flareFade * (c.a * alphaClamp))});
	}
	return sprites;
}

void VYXLensFlare::draw() const
{
	// Additive blending for the flare, set back to the usual alpha blend after the loop.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	// Images shared by several elements are scaled and placed anew for each.
	for (const Sprite& s : layout())
	{
		VYXGLImage& image = *flareImages[s.image];
		image.setScale(s.scale);
		// Uses the size after setScale above, so the sprite is centred on its point at its new
		// scale.
		image.setPosFP(s.x - image.getWidthf() / 2.0f, s.y - image.getHeightf() / 2.0f);
		image.drawColor(s.tint.r, s.tint.g, s.tint.b, s.tint.a);
	}
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
