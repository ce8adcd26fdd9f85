// GUIRadialMenu.h
// A round menu of icon options that opens around a centre point.
#pragma once

#include "GUIWidget.h"

#include <memory>
#include <vector>

class VYXGLImage;

// A tap on the centre opens a ring of round options, which glide out from the
// centre and fade in; a tap on an active option calls the owner's callback
// with the option's number and closes the ring. Inactive options show at half
// strength and cannot be chosen. pos is the centre (the flight view moves it
// onto the player's ship every frame). A new menu starts fully open but not
// expanded, so it closes during its first frames. Plays no sounds. Owned by
// its page; it owns its images.
class GUIRadialMenu : public GUIWidget
{
public:
	GUIRadialMenu();
	~GUIRadialMenu() override;

	// Radii in pixels: the centre's hit circle, each option's hit circle and
	// backing disk, and the options' distance from the centre when open.
	void setTargetRadius(float r) { targetRadius = r; }
	void setButtonRadius(float r) { buttonRadius = r; }
	void setOpenRadius(float r) { openRadius = r; }
	// The centre image, a TGA below the executable's folder, centred on pos.
	void setButtonImage(const char* path);
	// Called with (context, option number); a null callback means none.
	void setObjFunc(void (*func)(void*, int), void* obj);
	// Appends an active option carrying funcIndex, with the TGA at path as its
	// icon; an option with a null path has no icon and is never drawn, placed
	// or hit. An unreadable image still shows its backing disk and is hit.
	void addOption(const char* path, int funcIndex);
	// Out-of-range indices are ignored.
	void toggleOption(int i);
	void setOptionActive(int i, bool active);
	// The first option carrying funcIndex; none, nothing.
	void setOptionActiveFuncIndex(int funcIndex, bool active);

	bool isExpanded() const { return expanded; }
	// How far the ring is open: 0 closed, 1 open.
	float getCurrentRadius() const { return currentRadius; }
	int getNumOptions() const { return static_cast<int>(options.size()); }
	bool isOptionActive(int i) const;
	// Where option i sits after the last process (its icon's centre); (0, 0)
	// for an option without an icon.
	point2df getOptionPos(int i) const;

	void draw() const override;
	void process(float ms) override;
	bool mouseDown(int x, int y, int button) override;
	bool mouseUp(int x, int y, int button) override;

private:
	struct Option
	{
		std::unique_ptr<VYXGLImage> image; // null: no icon
		bool active = true;
		int funcIndex = 0;
	};
	// The first option with an icon within buttonRadius of (x, y), -1 for none.
	int optionAt(point2df p) const;
	bool onCentre(point2df p) const;

	std::unique_ptr<VYXGLImage> buttonImage;
	std::vector<Option> options;
	bool expanded = false;
	float targetRadius = 28.0f;
	float buttonRadius = 28.0f;
	float openRadius = 80.0f;
	float currentRadius = 1.0f;
	float incrementAngle = 45.0f;
	int clicked = -1;
	// The current press began on the centre: only then does a release on the
	// centre open or close the ring.
	bool centrePressed = false;
	void (*objFunc)(void*, int) = nullptr;
	void* clickObj = nullptr;
};
