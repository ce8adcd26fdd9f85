// GUIRadialMenu.cpp
// Opening and closing, option placement, drawing and taps of the radial menu.
#include "GUIRadialMenu.h"

#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "guihelper.h"

#include <GL/gl.h>

namespace
{
// Rate of the opening and closing ease, per second.
constexpr float EASE_RATE = 10.0f;
// Added to the distance left so the ease never crawls below 1 per second.
constexpr float EASE_FLOOR = 0.1f;

// A centred image from a TGA below the executable's folder. A file that cannot
// be read leaves an empty image, which draws nothing but still marks where
// the option is.
std::unique_ptr<VYXGLImage> loadCentredImage(const char* path)
{
	std::unique_ptr<VYXGLImage> image = guiLoadImage(path);
	image->setCentered(true);
	return image;
}
} // namespace

GUIRadialMenu::GUIRadialMenu()
{
	type = GUIW_RADIAL_MENU;
}

GUIRadialMenu::~GUIRadialMenu() = default;

void GUIRadialMenu::setButtonImage(const char* path)
{
	buttonImage = path ? loadCentredImage(path) : nullptr;
}

void GUIRadialMenu::setObjFunc(void (*func)(void*, int), void* obj)
{
	objFunc = func;
	clickObj = obj;
}

void GUIRadialMenu::addOption(const char* path, int funcIndex)
{
	Option option;
	if (path)
	{
		option.image = loadCentredImage(path);
	}
	option.funcIndex = funcIndex;
	options.push_back(std::move(option));
}

void GUIRadialMenu::toggleOption(int i)
{
	if (i >= 0 && i < getNumOptions())
	{
		options[static_cast<size_t>(i)].active = !options[static_cast<size_t>(i)].active;
	}
}

void GUIRadialMenu::setOptionActive(int i, bool active)
{
	if (i >= 0 && i < getNumOptions())
	{
		options[static_cast<size_t>(i)].active = active;
	}
}

void GUIRadialMenu::setOptionActiveFuncIndex(int funcIndex, bool active)
{
	for (Option& option : options)
	{
		if (option.funcIndex == funcIndex)
		{
			option.active = active;
			return;
		}
	}
}

bool GUIRadialMenu::isOptionActive(int i) const
{
	return i >= 0 && i < getNumOptions() && options[static_cast<size_t>(i)].active;
}

point2df GUIRadialMenu::getOptionPos(int i) const
{
	if (i < 0 || i >= getNumOptions() || !options[static_cast<size_t>(i)].image)
	{
		return {0.0f, 0.0f};
	}
	return options[static_cast<size_t>(i)].image->getPos();
}

void GUIRadialMenu::process(float ms)
{
	float dt = ms / 1000.0f;
	float d = openRadius * currentRadius;
	// Fast at first, slowing towards the end: about a quarter of a second.
	if (expanded && currentRadius < 1.0f)
	{
		currentRadius += EASE_RATE * ((1.0f - currentRadius) + EASE_FLOOR) * dt;
		if (currentRadius > 1.0f)
		{
			currentRadius = 1.0f;
		}
	}
	if (!expanded && currentRadius > 0.0f)
	{
		currentRadius -= EASE_RATE * (currentRadius + EASE_FLOOR) * dt;
		if (currentRadius < 0.0f)
		{
			currentRadius = 0.0f;
		}
	}
	// Option 0 straight above the centre, the next ones clockwise.
	for (size_t i = 0; i < options.size(); i++)
	{
		if (!options[i].image)
		{
			continue;
		}
		point3df p =
			rotate(point3df{0.0f, d, 0.0f}, point3df{0.0f, 0.0f, 1.0f}, -(static_cast<float>(i) * incrementAngle));
		options[i].image->setPos(pos.x + static_cast<int>(p.x), pos.y + static_cast<int>(p.y));
	}
}

void GUIRadialMenu::draw() const
{
	if (!expanded && currentRadius == 0.0f)
	{
		if (buttonImage)
		{
			buttonImage->setPos(pos.x, pos.y);
			buttonImage->draw();
		}
		return;
	}
	for (size_t i = 0; i < options.size(); i++)
	{
		const Option& option = options[i];
		if (!option.image)
		{
			continue;
		}
		point2df at = option.image->getPos();
		float shade = static_cast<int>(i) == clicked ? 0.5f : 0.25f;
		glColor4f(shade, shade, shade, 0.5f * currentRadius);
		drawCircleFilled(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(buttonRadius));
		option.image->drawAlpha(option.active ? currentRadius : 0.5f * currentRadius);
	}
}

bool GUIRadialMenu::onCentre(point2df p) const
{
	point2df centre = {static_cast<float>(pos.x), static_cast<float>(pos.y)};
	return distance(p, centre) <= targetRadius;
}

int GUIRadialMenu::optionAt(point2df p) const
{
	for (size_t i = 0; i < options.size(); i++)
	{
		if (options[i].image && distance(p, options[i].image->getPos()) <= buttonRadius)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

bool GUIRadialMenu::mouseDown(int x, int y, int button)
{
	point2df p = {static_cast<float>(x), static_cast<float>(y)};
	centrePressed = onCentre(p);
	if (centrePressed)
	{
		return true;
	}
	int option = optionAt(p);
	if (option < 0)
	{
		return false;
	}
	clicked = option;
	return true;
}

bool GUIRadialMenu::mouseUp(int x, int y, int button)
{
	point2df p = {static_cast<float>(x), static_cast<float>(y)};
	bool pressedCentre = centrePressed;
	centrePressed = false;
	if (onCentre(p))
	{
		// The release goes on to the caller all the same.
		if (pressedCentre)
		{
			expanded = !expanded;
		}
		clicked = -1;
		return false;
	}
	for (size_t i = 0; i < options.size(); i++)
	{
		const Option& option = options[i];
		if (option.image && static_cast<int>(i) == clicked && option.active &&
			distance(p, option.image->getPos()) <= buttonRadius)
		{
			if (objFunc)
			{
				objFunc(clickObj, option.funcIndex);
			}
			expanded = false;
			clicked = -1;
			return true;
		}
	}
	clicked = -1;
	return false;
}
