// GUIPageManager.cpp
#include "GUIPageManager.h"

#include "GUIPage.h"
#include "VYX.h"
#include "guihelper.h"

#include <cstdio>
#include <cstring>

// Each page gets the context size read here when it is added. The slide speed is five context
// heights per second. For example, a 600-pixel-high context gives 3000 pixels per second, so the
// leaving page drops out in a fifth of a second.
GUIPageManager::GUIPageManager(VYX* scene)
	: vyx(scene)
	, audio(guiAudioManager())
	, uiFont(guiNormalFont())
	, uiLargeFont(guiLargeFont())
	, uiSmallFont(guiSmallFont())
	, context_w(scene ? scene->getContextWidth() : 0)
	, context_h(scene ? scene->getContextHeight() : 0)
	, transitionSpeed(5.0f * static_cast<float>(context_h))
{
}

GUIPageManager::~GUIPageManager() = default;

void GUIPageManager::addPage(GUIPage* page)
{
	if (!page)
	{
		return;
	}
	for (const auto& held : pages)
	{
		if (std::strcmp(held->getName(), page->getName()) == 0)
		{
			std::printf("Warning! Adding a GUI Page with the same name as an existing page!\n");
		}
	}
	// The counter is raised before use, so the first GUID is 1. Nothing lowers it, so a deleted
	// page's GUID is never given out again.
	curGUID++;
	pages.emplace_back(page);
	// The manager, position and size are set before init, so the page already has them when its
	// init runs.
	page->setPageManager(this);
	page->setPos(0.0f, 0.0f);
	page->setSize(context_w, context_h);
	page->setGUID(curGUID);
	page->init();
}

void GUIPageManager::delPage(int guid)
{
	for (size_t i = 0; i < pages.size(); i++)
	{
		if (pages[i]->getGUID() != guid)
		{
			continue;
		}
		// Erasing the owning pointer destroys the page. Only the first match goes, and later pages
		// keep their GUIDs.
		pages.erase(pages.begin() + static_cast<long>(i));
		// Never keep showing a page that is gone.
		if (guid == activePage)
		{
			activePage = -1;
			oldPage = -1;
			transitioning = false;
		}
		else if (guid == oldPage)
		{
			oldPage = -1;
		}
		return;
	}
}

void GUIPageManager::closeModals(const char* name)
{
	if (GUIPage* page = getPage(getPageID(name)))
	{
		page->closeModals();
	}
}

int GUIPageManager::getPageID(const char* name) const
{
	if (!name)
	{
		return -1;
	}
	for (const auto& page : pages)
	{
		if (std::strcmp(page->getName(), name) == 0)
		{
			return page->getGUID();
		}
	}
	return -1;
}

GUIPage* GUIPageManager::getPage(int guid) const
{
	for (const auto& page : pages)
	{
		if (page->getGUID() == guid)
		{
			return page.get();
		}
	}
	return nullptr;
}

void GUIPageManager::changePage(int guid)
{
	if (guid == activePage)
	{
		return;
	}
	GUIPage* page = getPage(guid);
	if (!page)
	{
		return;
	}
	// During a slide, the incoming page becomes the leaving one from wherever it has risen to, and
	// drops from there.
	oldPage = activePage;
	activePage = guid;
	transitioning = true;
	// The first page shown appears at once at the next process; any other
	// waits just below the screen until the old page has dropped out.
	if (oldPage != -1)
	{
		page->setPos(0.0f, static_cast<float>(-context_h));
	}
}

void GUIPageManager::changePage(const char* name)
{
	changePage(getPageID(name));
}

void GUIPageManager::setPage(int guid)
{
	if (guid == activePage)
	{
		return;
	}
	GUIPage* page = getPage(guid);
	if (!page)
	{
		return;
	}
	// This leaves oldPage as it is; with no slide under way, process and draw never read it.
	page->setPos(0.0f, 0.0f);
	activePage = guid;
	transitioning = false;
}

void GUIPageManager::setPage(const char* name)
{
	setPage(getPageID(name));
}

void GUIPageManager::process(float ms)
{
	float dt = ms / 1000.0f;
	// The distance to move this frame. For example, at 3000 pixels per second and 16 ms, this is
	// 48 pixels.
	float step = transitionSpeed * dt;
	GUIPage* active = getPage(activePage);
	if (active)
	{
		active->process(ms);
	}
	if (!transitioning)
	{
		return;
	}
	GUIPage* old = getPage(oldPage);
	// This covers the first page shown, or a leaving page that was deleted: the new page snaps
	// into place and the slide ends.
	if (!old)
	{
		if (active)
		{
			active->setPos(0.0f, 0.0f);
		}
		transitioning = false;
		return;
	}
	old->process(ms);
	float oldY = old->getPosY();
	float newY = active->getPosY();
	float bottom = static_cast<float>(-context_h);
	// The new page stays still until the old one has reached or passed the bottom edge, so the two
	// move one after the other.
	if (oldY > bottom)
	{
		old->setYPos(oldY - step);
	}
	else
	{
		// Full speed until within nine tenths of the way, then slowing in
		// proportion to the distance left, down to a tenth of full speed.
		float factor = newY / bottom + 0.1f;
		// For example, with bottom at -600: at -600 the factor is 1.1, which is held to 1; at -60
		// it is 0.2; near 0 it is about 0.1.
		if (factor > 1.0f)
		{
			factor = 1.0f;
		}
		active->setYPos(newY + step * factor);
	}
	// A last step may overshoot above 0, so the page is pinned to 0 and the slide ends there.
	if (active->getPosY() >= 0.0f)
	{
		active->setYPos(0.0f);
		transitioning = false;
	}
}

void GUIPageManager::draw() const
{
	GUIPage* active = getPage(activePage);
	if (!transitioning)
	{
		if (active)
		{
			active->draw();
		}
		return;
	}
	GUIPage* old = getPage(oldPage);
	// During a slide with either page missing, nothing is drawn that frame.
	if (!old || !active)
	{
		return;
	}
	// The old page is drawn after the new one, so it lies on top wherever they overlap.
	active->draw();
	old->draw();
}

GUIPage* GUIPageManager::inputPage() const
{
	// activePage is -1 before any page is shown, or after the shown page is deleted.
	if (transitioning || activePage < 0)
	{
		return nullptr;
	}
	return getPage(activePage);
}

bool GUIPageManager::mouseDown(int x, int y, int button)
{
	GUIPage* page = inputPage();
	// The flip makes y count from the bottom. For example, with a context height of 600, y = 100
	// from the top becomes 500.
	return page && page->mouseDown(x, context_h - y, button);
}

bool GUIPageManager::mouseUp(int x, int y, int button)
{
	GUIPage* page = inputPage();
	return page && page->mouseUp(x, context_h - y, button);
}

bool GUIPageManager::mouseMove(int x, int y, int button)
{
	GUIPage* page = inputPage();
	return page && page->mouseMove(x, context_h - y, button);
}

bool GUIPageManager::mouseWheel(int x, int y, int dir)
{
	GUIPage* page = inputPage();
	return page && page->mouseWheel(x, context_h - y, dir);
}
