// GUIButton.h
// A rounded push button with a caption and/or a centred icon.
#pragma once

#include "GUIPushButton.h"

#include <memory>
#include <string>

class VYXGLImage;

// Made by a screen, handed to its page, which gives it the normal UI font.
// Clicks and their sounds as GUIPushButton.
class GUIButton : public GUIPushButton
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

	void setFont(CFont* f) override;
	void draw() const override;

private:
	std::unique_ptr<VYXGLImage> image; // optional icon
	CFont* font = nullptr;             // borrowed from the configuration
	std::string text;
	color buttoncolor = {0.75f, 0.75f, 0.75f, 0.5f};
	color buttondowncolor = {0.75f, 0.75f, 0.75f, 0.75f};
};
