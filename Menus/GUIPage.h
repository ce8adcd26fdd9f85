// GUIPage.h
// One named screen of the GUI: its widgets, its own alert, an optional dark
// background panel and an optional return page with a back button.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class GUIAlert;
class GUIPageManager;
class GUIWidget;

// Built by a screen owner, then handed to GUIPageManager::addPage, which owns
// it from then on, gives it the context size and a GUID and calls init. Only
// after that may widgets be added, a return page set or the alert raised:
// these need the manager's fonts and context size.
//
// Drawing order: ordinary widgets, then drop-downs, then alerts and popups.
// Input order for presses and releases: shown alerts and popups first.
class GUIPage
{
public:
	explicit GUIPage(const char* name);
	virtual ~GUIPage();
	GUIPage(const GUIPage&) = delete;
	GUIPage& operator=(const GUIPage&) = delete;

	// Makes the page's alert; called once by GUIPageManager::addPage.
	void init();
	// Takes ownership of the widget (null is ignored) and gives it the
	// manager's fonts; alerts and popups are also hidden below the screen and
	// sized to the whole context.
	void addWidget(GUIWidget* widget);
	// The page that returnPage slides back to (-1 for none). With the flag
	// set, also adds a back button in the top-right corner; every such call
	// adds one more.
	void setReturnPageID(int id, bool addBackButton);
	void returnPage();
	// Raises the page's alert with "Okay" and "Cancel"; the callback gets 1
	// for Okay and 0 for Cancel, and the alert stays up until dismissAlert.
	// The integer argument has no effect.
	void showAlert(const char* title, const char* text, int unused, void (*callback)(int));
	void dismissAlert();
	// Takes the page's alert and every popup among its widgets down at once,
	// without the slide.
	void closeModals();
	// The page's own alert (also among its widgets); null before init.
	GUIAlert* getAlert() const { return alert; }
	void setDrawBG(bool on) { drawBG = on; }

	// Called by the manager when the page is added; the manager is borrowed.
	void setPageManager(GUIPageManager* manager) { ui = manager; }
	// A title kept for the owner; the page does not draw it.
	void setTitle(const char* t);
	const char* getTitle() const { return title.c_str(); }
	void setName(const char* n);
	const char* getName() const { return name.c_str(); }
	void setGUID(int id) { uid = id; }
	int getGUID() const { return uid; }
	// The page's offset in pixels: (0, 0) at rest, moved during slides.
	void setXPos(float x) { pos.x = x; }
	void setYPos(float y) { pos.y = y; }
	void setPos(float x, float y) { pos = {x, y}; }
	point2df getPos() const { return pos; }
	float getPosX() const { return pos.x; }
	float getPosY() const { return pos.y; }
	void setSize(int w, int h) { size = {w, h}; }
	point2di getSize() const { return size; }
	int getWidth() const { return size.x; }
	int getHeight() const { return size.y; }

	// Every widget's process, visible or not; ms in milliseconds.
	void process(float ms);
	// Draws the panel and the visible widgets in the 2D mode the caller set
	// up; leaves the page's translation in the modelview matrix.
	void draw() const;
	// Pointer input in context pixels, y up; true when a widget took it.
	bool mouseDown(int x, int y, int button);
	bool mouseUp(int x, int y, int button);
	bool mouseMove(int x, int y, int button);
	bool mouseWheel(int x, int y, int dir);

private:
	GUIPageManager* ui = nullptr; // borrowed: the manager that holds the page
	point2df pos = {0.0f, 0.0f};
	point2di size = {0, 0};
	std::string title;
	std::string name;
	int uid = -1;
	int returnPageID = -1;
	std::vector<std::unique_ptr<GUIWidget>> widgets;
	bool drawBG = false;
	GUIAlert* alert = nullptr; // owned through widgets
};

// The back button's callback: page is the GUIPage to return from.
void guipage_backPageFunc(void* page);
