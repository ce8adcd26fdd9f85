// GUIImageButton.h
// A button drawn from two images, one at rest and one while pressed: the
// pages' back buttons and the ship bay's icons.
#pragma once

#include "GUIWidget.h"

#include <memory>

class COAL;
class VYXGLImage;

// The images are drawn at their own size from pos; the widget's size only
// sets the area that takes presses. Click sounds and cycle as GUIButton.
class GUIImageButton : public GUIWidget
{
public:
	GUIImageButton();
	~GUIImageButton() override;

	// Loads the two TGA images (paths below the executable's folder), up
	// first, replacing any earlier ones. An image that cannot be read is
	// simply not drawn.
	void setImages(const char* up, const char* down);
	// A completed click calls the plain callback when it is set, otherwise
	// the context callback with its context.
	void setClickFunc(void (*func)());
	void setObjFunc(void (*func)(void*), void* obj);
	// Stored only; the images carry their own colours.
	void setColor(float r, float g, float b, float a);

	void draw() const override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	COAL* audio; // borrowed from the configuration
	std::unique_ptr<VYXGLImage> buttonup;
	std::unique_ptr<VYXGLImage> buttondown;
	bool clickdown = false;
	color buttoncolor = {0.1f, 0.1f, 0.1f, 1.0f};
	void (*clickFunc)() = nullptr;
	void (*objFunc)(void*) = nullptr;
	void* clickObj = nullptr; // the caller's, handed back to objFunc
};
