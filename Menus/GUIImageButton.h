// GUIImageButton.h
// A button drawn from two images, one at rest and one while pressed: the
// pages' back buttons and the ship bay's icons.
#pragma once

#include "GUIPushButton.h"

#include <memory>

class VYXGLImage;

// The images are drawn at their own size from pos; the widget's size only
// sets the area that takes presses. Click sounds and cycle as GUIPushButton.
class GUIImageButton : public GUIPushButton
{
public:
	GUIImageButton();
	~GUIImageButton() override;

	// Loads the two TGA images (paths below the executable's folder), up
	// first, replacing any earlier ones. An image that cannot be read is
	// simply not drawn.
	void setImages(const char* up, const char* down);
	// A completed click calls the plain callback (setClickFunc) when it is
	// set, otherwise the context callback with its context.
	void setObjFunc(void (*func)(void*), void* obj);
	// Stored only; the images carry their own colours.
	void setColor(float r, float g, float b, float a);

	void draw() const override;

protected:
	void click() override;

private:
	std::unique_ptr<VYXGLImage> buttonup;
	std::unique_ptr<VYXGLImage> buttondown;
	color buttoncolor = {0.1f, 0.1f, 0.1f, 1.0f};
	void (*objFunc)(void*) = nullptr;
	void* clickObj = nullptr; // the caller's, handed back to objFunc
};
