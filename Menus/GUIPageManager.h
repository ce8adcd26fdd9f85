// GUIPageManager.h
// Holds the pages of one screen owner and shows one at a time, switching at
// once or with a vertical slide, and routes pointer input to the page shown.
#pragma once

#include <memory>
#include <vector>

class CFont;
class COAL;
class GUIPage;
class VYX;

// Made by a screen owner with its engine scene after the configuration has
// loaded the fonts; owns every page added to it (and through them every
// widget). Pages are numbered with GUIDs 1, 2, 3 ... in order of adding.
//
// A slide: the old page drops out of the bottom of the screen at constant
// speed, then the new one rises from below and slows as it settles. Input is
// only taken while no slide is under way.
class GUIPageManager
{
public:
	// The scene is borrowed; its context size is read once, here (0 x 0
	// without a scene).
	explicit GUIPageManager(VYX* scene);
	virtual ~GUIPageManager();
	GUIPageManager(const GUIPageManager&) = delete;
	GUIPageManager& operator=(const GUIPageManager&) = delete;

	void init() {}
	// Takes ownership of the page (null is ignored), gives it the next GUID,
	// the context size and this manager, and calls its init. A name that an
	// earlier page has prints a warning; the page is added all the same.
	void addPage(GUIPage* page);
	// Deletes the page with that GUID; later pages keep their GUIDs. Deleting
	// the page shown (or the one leaving in a slide) leaves nothing shown (or
	// ends the slide) rather than a dangling page.
	void delPage(int guid);
	// The GUID of the first page with exactly that name; -1 when none.
	int getPageID(const char* name) const;
	// The page with that GUID; null when none. The manager keeps ownership.
	GUIPage* getPage(int guid) const;
	// Takes the named page's alert and popups down at once (GUIPage::
	// closeModals); nothing for an unknown name.
	void closeModals(const char* name);
	// Slides to the page; the page already shown, or no such page, does nothing.
	void changePage(int guid);
	void changePage(const char* name);
	// Shows the page at once, ending any slide.
	void setPage(int guid);
	void setPage(const char* name);

	// Moves slides on and processes the pages shown; ms in milliseconds.
	void process(float ms);
	// Draws the page shown (and the one leaving during a slide) in the 2D
	// mode that the caller has entered.
	void draw() const;

	// The normal, large and small UI fonts (the configuration's; may be null).
	CFont* getFont() const { return uiFont; }
	CFont* getLargeFont() const { return uiLargeFont; }
	CFont* getSmallFont() const { return uiSmallFont; }
	int getContextW() const { return context_w; }
	int getContextH() const { return context_h; }
	// The GUID of the page shown (the incoming one during a slide); -1 before
	// any page was shown.
	int getCurrentPage() const { return activePage; }

	// Pointer input with x from the left and y from the TOP of the context,
	// in pixels. Not taken (false) during a slide or with no page shown;
	// otherwise y is flipped to count from the bottom and the page shown
	// answers. dir is the wheel direction (+1 up, -1 down).
	bool mouseDown(int x, int y, int button);
	bool mouseUp(int x, int y, int button);
	bool mouseMove(int x, int y, int button);
	bool mouseWheel(int x, int y, int dir);

private:
	// The page shown if input may go to it now, else null.
	GUIPage* inputPage() const;

	VYX* vyx;    // borrowed: the owner's scene
	COAL* audio; // borrowed from the configuration; the manager plays nothing itself
	CFont* uiFont;
	CFont* uiLargeFont;
	CFont* uiSmallFont;
	int context_w;
	int context_h;
	std::vector<std::unique_ptr<GUIPage>> pages;
	int activePage = -1;
	int oldPage = -1;
	int curGUID = 0;
	float transitionSpeed; // pixels per second
	bool transitioning = false;
};
