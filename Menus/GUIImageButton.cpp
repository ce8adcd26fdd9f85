// GUIImageButton.cpp
#include "GUIImageButton.h"

#include "VYXGLImage.h"
#include "guihelper.h"

GUIImageButton::GUIImageButton()
	: audio(guiAudioManager())
{
	type = GUIW_BUTTON;
}

GUIImageButton::~GUIImageButton() = default;

void GUIImageButton::setImages(const char* up, const char* down)
{
	buttonup = guiLoadImage(up);
	buttondown = guiLoadImage(down);
}

void GUIImageButton::setClickFunc(void (*func)())
{
	clickFunc = func;
}

void GUIImageButton::setObjFunc(void (*func)(void*), void* obj)
{
	objFunc = func;
	clickObj = obj;
}

void GUIImageButton::setColor(float r, float g, float b, float a)
{
	buttoncolor = {r, g, b, a};
}

void GUIImageButton::draw() const
{
	VYXGLImage* image = clickdown ? buttondown.get() : buttonup.get();
	if (image)
	{
		image->setPos(pos.x, pos.y);
		image->draw();
	}
}

bool GUIImageButton::mouseDown(int x, int y, int button)
{
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	clickdown = true;
	guiPlaySound(audio, "ui_buttondown");
	return true;
}

bool GUIImageButton::mouseUp(int x, int y, int button)
{
	if (!clickdown)
	{
		return false;
	}
	clickdown = false;
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	guiPlaySound(audio, "ui_buttonup");
	if (clickFunc)
	{
		clickFunc();
	}
	else if (objFunc)
	{
		objFunc(clickObj);
	}
	return true;
}
