// GUIButton.h
// A rounded push button with a caption and/or a centred icon.
#pragma once

#include "GUIWidget.h"

#include <memory>
#include <string>

class COAL;
class VYXGLImage;

// Made by a screen, handed to its page, which gives it the normal UI font.
// A press inside plays "ui_buttondown"; a release inside after a press inside
// plays "ui_buttonup" and calls the click callback.
class GUIButton : public GUIWidget
{
public:
	GUIButton();
	~GUIButton() override;

	// The caption is copied.
	void setText(const char* t);
	// Loads the TGA at path (below the executable's folder) as the icon,
	// replacing any earlier one. An image that cannot be read leaves no icon.
	void setImage(const char* path);
	void setColor(float r, float g, float b, float a);
	void setButtonDownColor(float r, float g, float b, float a);
	// A null callback means none.
	void setClickFunc(void (*func)());

	void setFont(CFont* f) override;
	void draw() const override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	COAL* audio;                       // borrowed from the configuration
	std::unique_ptr<VYXGLImage> image; // optional icon
	CFont* font = nullptr;             // borrowed from the configuration
	std::string text;
	bool clickdown = false;
	color buttoncolor = {0.75f, 0.75f, 0.75f, 0.5f};
	color buttondowncolor = {0.75f, 0.75f, 0.75f, 0.75f};
	void (*clickFunc)() = nullptr;
};
