// KXShipInventoryScreen.cpp
// The cargo hold page and jettisoning a hold line as space junk.
#include "KXShipInventoryScreen.h"

#include "CFont/CFont.h"
#include "GUIButton.h"
#include "GUIIconTable.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceJunkManager.h"
#include "VYXObject.h"
#include "primitives.h"

#include <cstdio>

// The one live screen that the plain button callbacks reach. The constructor sets it, and the
// destructor clears it only while it still points at that screen, so destroying an older screen
// leaves a newer screen's registration in place.
KXShipInventoryScreen* sivm = nullptr;

namespace
{
// The name the page is added under. openShipInventory switches to it by this name.
constexpr const char* PAGE_NAME = "ShipInventory";
// The page that the Exit button switches back to.
constexpr const char* MENU_PAGE = "ShipManager";
constexpr int BUTTON_HEIGHT = 32;
// Scratch size of the capacity line.
constexpr size_t TEMP_TEXT_SIZE = 256;

// Looked up again on every call rather than cached, so the screen follows whatever ship the game
// manager holds now. The result is null when there is no game manager or no player ship.
KXShipObject* playerShip()
{
	KXGameManager* gameManager = getGameManager();
	return gameManager ? gameManager->getPlayerShip() : nullptr;
}

KXShipInventoryManager* playerHold()
{
	KXShipObject* ship = playerShip();
	return ship ? ship->getInventory() : nullptr;
}
} // namespace

KXShipInventoryScreen::KXShipInventoryScreen(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
{
	sivm = this;
	// The capacity line is copied into tempText on every update; reserving the scratch size up
	// front keeps those copies from growing the buffer.
	tempText.reserve(TEMP_TEXT_SIZE);
	init();
}

KXShipInventoryScreen::~KXShipInventoryScreen()
{
	if (sivm == this)
	{
		sivm = nullptr;
	}
}

// The page and every widget are made with new and handed to the page. The screen keeps only raw
// pointers to the table and the capacity label.
void KXShipInventoryScreen::init()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	// A missing font counts as height 0, so the layout still gets numbers when a font is absent.
	const int large = ui->getLargeFont() ? ui->getLargeFont()->fontHeight() : 0;
	const int normal = ui->getFont() ? ui->getFont()->fontHeight() : 0;

	auto* page = new GUIPage(PAGE_NAME);
	ui->addPage(page);
	page->setDrawBG(true);

	auto* title = new GUILabel();
	title->setCentered(true);
	title->setFont(ui->getLargeFont());
	title->setPos(w / 2 - 20, h - 3 * large / 2);
	page->addWidget(title);
	title->setText("Cargo Hold");

	inventoryTable = new GUIIconTable();
	const int gridW = w - 40;
	inventoryTable->setPos(20, 88);
	// For h 600 and a 20-pixel large font, the grid is 456 high, so it spans y 88 to 544 and the
	// title sits at 570.
	inventoryTable->setSize(gridW, h - 84 - 3 * large);
	page->addWidget(inventoryTable);

	// Two buttons share the width with 20-pixel margins. For w 800, buttonW is 370: Jettison
	// covers x 20 to 390 and Exit covers 410 to 780.
	const int buttonW = w / 2 - 30;
	struct ButtonEntry
	{
		const char* text;
		int x;
		void (*click)();
	};
	const ButtonEntry buttons[] = {{"Jettison", 20, sivmJettisonCallback},
								   {"Exit", 20 + buttonW + 20, sivmExitInventoryCallback}};
	for (const ButtonEntry& entry : buttons)
	{
		auto* button = new GUIButton();
		button->setSize(buttonW, BUTTON_HEIGHT);
		button->setPos(entry.x, 20);
		button->setText(entry.text);
		button->setClickFunc(entry.click);
		page->addWidget(button);
	}

	capacityLabel = new GUILabel();
	// w/2 - gridW/2 comes to 20 for an even w, so the label lines up with the grid's left edge.
	capacityLabel->setPos(w / 2 - gridW / 2, 68 - normal / 2);
	page->addWidget(capacityLabel);

	// The hold may not exist yet at build time, which gives an empty grid and "0/0".
	updateTable();
	updateLabels();
}

void KXShipInventoryScreen::openShipInventory()
{
	ui->changePage(PAGE_NAME);
	// The page is refreshed only here and after a jettison, so a hold that changed while the page
	// was closed is redrawn on opening.
	updateTable();
	updateLabels();
}

void KXShipInventoryScreen::closeShipInventory()
{
	ui->changePage(MENU_PAGE);
}

void KXShipInventoryScreen::updateTable()
{
	// The grid is rebuilt one cell per hold line in hold order. jettisonSelected relies on this to
	// treat the selected cell index as a hold line.
	inventoryTable->clear();
	KXShipInventoryManager* hold = playerHold();
	for (int i = 0; hold && i < hold->getNumItems(); i++)
	{
		const char* name = hold->getItemName(i);
		char text[TEMP_TEXT_SIZE];
		// snprintf cuts a long name so the text fits 255 characters, and a null name shows as an
		// empty string.
		std::snprintf(text, sizeof(text), "%s (%i)", name ? name : "", hold->getItemAmount(i));
		inventoryTable->addItem(hold->getItemIcon(i), text);
	}
}

void KXShipInventoryScreen::updateLabels()
{
	KXShipInventoryManager* hold = playerHold();
	char text[TEMP_TEXT_SIZE];
	// Free weight comes first: "Cargo Space: 300/500 kg" means 300 kg free out of 500.
	std::snprintf(text, sizeof(text), "Cargo Space: %i/%i kg", hold ? hold->getFreeWeight() : 0,
				  hold ? hold->getMaxWeight() : 0);
	// The label gets a pointer into tempText, which lasts as long as the screen, not into this
	// stack array.
	tempText = text;
	capacityLabel->setText(tempText.c_str());
}

void KXShipInventoryScreen::jettisonSelected()
{
	KXGameManager* gameManager = getGameManager();
	KXShipObject* ship = playerShip();
	KXShipInventoryManager* hold = ship ? ship->getInventory() : nullptr;
	KXSpaceJunkManager* junk = gameManager ? gameManager->getSpaceJunkManager() : nullptr;
	// A negative index means nothing is selected, and the check below rejects it.
	const int line = inventoryTable->getSelected();
	// A non-null hold implies a ship. The ship's scene object is required because its heading sets
	// the throw direction.
	if (!hold || !junk || !ship->getShipObject() || line < 0 || line >= hold->getNumItems())
	{
		return;
	}
	// The line is read before removal, because removing its whole amount can drop the line. The
	// junk carries the contents as type, sub-type, id and amount.
	const int contents[4] = {hold->getItemType(line), hold->getItemSubType(line), hold->getItemId(line),
							 hold->getItemAmount(line)};
	hold->removeItem(contents[0], contents[1], contents[2], contents[3]);

	// Straight out of the back of the ship.
	const float yaw = ship->getShipObject()->getAngle()->y;
	// Unit z turned about y by the yaw is the ship's heading, the same rotate call the launcher
	// uses. Subtracting 180 points it backwards.
	const point3df back = rotate({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, yaw - 180.0f);
	const float push = 1.0f + randp();
	const point3df shipVelocity = ship->getCurVelocityVector();
	// The junk takes half the ship's velocity plus the backward push. A ship moving at (0,0,10)
	// with back (0,0,-1) and push 1.5 gives (0,0,3.5).
	const point3df velocity = {back.x * push + 0.5f * shipVelocity.x, back.y * push + 0.5f * shipVelocity.y,
							   back.z * push + 0.5f * shipVelocity.z};
	// Spin about x is drawn before spin about z.
	const float spinX = 45.0f * randp();
	const float spinZ = 45.0f * randp();
	const point3df* at = ship->getPos();
	// The junk appears 1.1 hit radii behind the centre, just outside the ship's hit sphere. A
	// radius of 10 puts it 11 units back.
	const float away = 1.1f * ship->getHitRadius();
	const point3df position = {at->x + back.x * away, at->y + back.y * away, at->z + back.z * away};
	// Junk type 0 spins only about x and z. The game manager's decay time is passed as a float.
	junk->addItem(0, contents, position, velocity, {spinX, 0.0f, spinZ},
				  static_cast<float>(gameManager->getSpaceJunkDecayTime()), true);

	updateTable();
	updateLabels();
}

// The buttons take plain function pointers. Both callbacks do nothing while no screen exists.
void sivmJettisonCallback()
{
	if (sivm)
	{
		sivm->jettisonSelected();
	}
}

void sivmExitInventoryCallback()
{
	if (sivm)
	{
		sivm->closeShipInventory();
	}
}
