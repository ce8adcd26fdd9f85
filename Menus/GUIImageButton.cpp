// GUIImageButton.cpp
#include "GUIImageButton.h"

#include "VYXGLImage.h"
#include "guihelper.h"

GUIImageButton::GUIImageButton() = default;

GUIImageButton::~GUIImageButton() = default;

void GUIImageButton::setImages(const char* up, const char* down)
{
	// Assigning to each unique_ptr frees any image loaded earlier.
	buttonup = guiLoadImage(up);
	buttondown = guiLoadImage(down);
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
	// The down image is shown while clickdown is set. If the image for the current state is
	// missing, the button draws nothing.
	VYXGLImage* image = clickdown ? buttondown.get() : buttonup.get();
	if (image)
	{
		image->setPos(pos.x, pos.y);
		image->draw();
	}
}

void GUIImageButton::click()
{
	// Once a plain callback is set, the context callback is never called.
	if (clickFunc)
	{
		clickFunc();
	}
	else if (objFunc)
	{
		objFunc(clickObj);
	}
}
