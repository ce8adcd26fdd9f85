// GUIPage.cpp
#include "GUIPage.h"

#include "GUIAlert.h"
#include "GUIImageButton.h"
#include "GUIModalBox.h"
#include "GUIPageManager.h"
#include "GUIWidget.h"
#include "guihelper.h"

#include <GL/gl.h>

namespace
{
// Only these two type codes get the modal layering and input order. A GUIModalBox with any other
// code is treated as an ordinary widget here.
bool isModal(const GUIWidget& widget)
{
	return widget.getType() == GUIW_ALERT || widget.getType() == GUIW_AMOUNT_POPUP;
}
} // namespace

// page is the context stored by setReturnPageID; a null context does nothing.
void guipage_backPageFunc(void* page)
{
	if (page)
	{
		static_cast<GUIPage*>(page)->returnPage();
	}
}

GUIPage::GUIPage(const char* name)
	: name(name ? name : "")
{
}

GUIPage::~GUIPage() = default;

void GUIPage::init()
{
	auto made = std::make_unique<GUIAlert>();
	point2di box = made->getBoxSize();
	int contextW = ui ? ui->getContextW() : size.x;
	int contextH = ui ? ui->getContextH() : size.y;
	// The alert box is centred in the context: 800 x 600 with a 380 x 220 box gives (210, 190).
	// Without a manager, the page's own size is used.
	made->setBoxPos(contextW / 2 - box.x / 2, contextH / 2 - box.y / 2);
	// The raw pointer is kept before ownership passes to the widget list, which frees the alert
	// with the page.
	alert = made.get();
	addWidget(made.release());
}

void GUIPage::addWidget(GUIWidget* widget)
{
	if (!widget)
	{
		return;
	}
	// The widget is stored even without a manager; it then gets null fonts.
	widgets.emplace_back(widget);
	CFont* font = ui ? ui->getFont() : nullptr;
	CFont* largeFont = ui ? ui->getLargeFont() : nullptr;
	int contextW = ui ? ui->getContextW() : size.x;
	int contextH = ui ? ui->getContextH() : size.y;
	widget->setFont(font);
	// Modal widgets wait hidden below the screen and cover all of it.
	if (isModal(*widget))
	{
		// The cast keeps a widget that carries a modal code but is not a GUIModalBox from getting
		// the alert font.
		if (auto* modal = dynamic_cast<GUIModalBox*>(widget))
		{
			modal->setAlertFont(largeFont);
		}
		widget->setPos(0, -contextH);
		widget->setVisible(false);
		widget->setSize(contextW, contextH);
	}
	if (widget->getType() == GUIW_BADGE)
	{
		// Badges get the small font in place of the normal one set above.
		widget->setFont(ui ? ui->getSmallFont() : nullptr);
	}
}

void GUIPage::setReturnPageID(int id, bool addBackButton)
{
	returnPageID = id;
	if (!addBackButton)
	{
		return;
	}
	int contextW = ui ? ui->getContextW() : size.x;
	int contextH = ui ? ui->getContextH() : size.y;
	auto back = std::make_unique<GUIImageButton>();
	// With y up, this puts the button 50 pixels in from the top-right corner, with a 32 x 32 press
	// area.
	back->setPos(contextW - 50, contextH - 50);
	back->setSize(32, 32);
	back->setImages("/assets/images/ui/button-back.tga", "/assets/images/ui/button-back-down.tga");
	// The page is the callback's context; the button belongs to the page, so it cannot outlive it.
	back->setObjFunc(guipage_backPageFunc, this);
	addWidget(back.release());
}

void GUIPage::returnPage()
{
	// With no return page (-1) or no manager, nothing happens.
	if (returnPageID >= 0 && ui)
	{
		ui->changePage(returnPageID);
	}
}

void GUIPage::showAlert(const char* title, const char* text, int unused, void (*callback)(int))
{
	if (!alert)
	{
		return;
	}
	alert->setAlertTitle(title);
	alert->setAlertText(text);
	// The captions are reset on every call, overriding any set on the alert before.
	alert->setAcceptButtonText("Okay");
	alert->setCancelButtonText("Cancel");
	alert->setClickFunc(callback);
	// If the alert is already up, this call does not restart the slide; only the texts and the
	// callback change.
	alert->showAlert(true);
}

void GUIPage::dismissAlert()
{
	if (alert)
	{
		alert->showAlert(false);
	}
}

void GUIPage::closeModals()
{
	for (const auto& widget : widgets)
	{
		// This covers every GUIModalBox among the widgets, the page's own alert included.
		if (auto* box = dynamic_cast<GUIModalBox*>(widget.get()))
		{
			box->closeAtOnce();
		}
	}
}

void GUIPage::setTitle(const char* t)
{
	title = t ? t : "";
}

void GUIPage::setName(const char* n)
{
	name = n ? n : "";
}

void GUIPage::process(float ms)
{
	// By index: a widget may add widgets to its page as it runs.
	for (size_t i = 0; i < widgets.size(); i++)
	{
		// The size is re-read on each pass, and widgets[i] is looked up fresh. A reference held
		// across a call that grows the vector could dangle.
		widgets[i]->process(ms);
	}
}

void GUIPage::draw() const
{
	// Resetting the modelview keeps earlier pages' translations from building up. The panel is
	// offset by pos by hand before the translate and inset 10 pixels.
	glLoadIdentity();
	int contextW = ui ? ui->getContextW() : size.x;
	int contextH = ui ? ui->getContextH() : size.y;
	if (drawBG)
	{
		guiDrawRoundedRect({0.0f, 0.0f, 0.0f, 0.5f}, static_cast<int>(pos.x + 10), static_cast<int>(pos.y + 10),
						   contextW - 20, contextH - 20, 8);
	}
	glTranslatef(pos.x, pos.y, 0.0f);
	// Ordinary widgets, then drop-downs over them, then alerts and popups.
	for (const auto& widget : widgets)
	{
		// Drop-downs are left out here so that they are drawn later, over the ordinary widgets.
		if (widget->isVisible() && !isModal(*widget) && widget->getType() != GUIW_DROPDOWN)
		{
			widget->draw();
		}
	}
	for (const auto& widget : widgets)
	{
		if (widget->isVisible() && widget->getType() == GUIW_DROPDOWN)
		{
			widget->draw();
		}
	}
	for (const auto& widget : widgets)
	{
		if (widget->isVisible() && isModal(*widget))
		{
			widget->draw();
		}
	}
}

bool GUIPage::mouseDown(int x, int y, int button)
{
	// Shown alerts and popups come first; then every visible widget in order.
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		// Modals get the first chance. If none takes the press, the second pass asks every visible
		// widget, modals included, in the order they were added.
		if (widget->isVisible() && isModal(*widget) && widget->mouseDown(x, y, button))
		{
			return true;
		}
	}
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		if (widget->isVisible() && widget->mouseDown(x, y, button))
		{
			return true;
		}
	}
	return false;
}

bool GUIPage::mouseUp(int x, int y, int button)
{
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		if (widget->isVisible() && isModal(*widget) && widget->mouseUp(x, y, button))
		{
			return true;
		}
	}
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		if (widget->isVisible() && widget->mouseUp(x, y, button))
		{
			return true;
		}
	}
	return false;
}

bool GUIPage::mouseMove(int x, int y, int button)
{
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		// Motion has no modal pass; the first visible widget in order that takes it ends the
		// search, and the button is not passed on.
		if (widget->isVisible() && widget->mouseMove(x, y))
		{
			return true;
		}
	}
	return false;
}

bool GUIPage::mouseWheel(int x, int y, int dir)
{
	for (size_t i = 0; i < widgets.size(); i++)
	{
		GUIWidget* widget = widgets[i].get();
		// The wheel goes to the first visible widget, in order, that takes it.
		if (widget->isVisible() && widget->mouseWheel(x, y, dir))
		{
			return true;
		}
	}
	return false;
}
