// KXStationShipMarket.cpp
// The ship dealer's pages, buying and selling ships, and the ship on show.
#include "KXStationShipMarket.h"

#include "CFont/CFont.h"
#include "GUIButton.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipEquipmentMarket.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXSystemShips.h"
#include "VYX.h"
#include "VYXModel.h"
#include "VYXModelList.h"
#include "VYXObject.h"

#include <GL/glew.h>

#include <cstdio>
#include <string>

// Set after init and cleared on destruction only while it still points here, so the sshm callbacks
// do nothing without a live dealer.
KXStationShipMarket* sshm = nullptr;

namespace
{
constexpr const char* MENU_PAGE = "StationBuySell";
constexpr const char* BUY_PAGE = "StationBuyShips";
constexpr const char* SELL_PAGE = "StationSellShips";
// Degrees a second the ship on show turns.
constexpr float SPIN_RATE = 20.0f;

// Every button is 32 pixels tall; the page takes the widget.
GUIButton* addButton(GUIPage* page, const char* text, int x, int y, int w, void (*click)())
{
	auto* button = new GUIButton();
	button->setSize(w, 32);
	button->setPos(x, y);
	button->setText(text);
	button->setClickFunc(click);
	page->addWidget(button);
	return button;
}

// Each row's identifier, not its position, maps it back to a ship type or a parked ship, so rows
// may be skipped.
GUITable* addShipTable(GUIPage* page, int w, int h, int header, void (*click)())
{
	auto* table = new GUITable();
	// The table fills the left half less margins from LIST_BOTTOM up: w = 1024, h = 768, header =
	// 40 give 492 by 666.
	table->setSize(w / 2 - 20, h - 62 - header);
	table->setPos(10, KXStationShipMarket::LIST_BOTTOM);
	table->setNumColumns(2);
	table->setClickFunc(click);
	page->addWidget(table);
	table->setHeaders({"Name", "Price (cr)"});
	return table;
}
} // namespace

KXStationShipMarket::KXStationShipMarket(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, shipObject(std::make_unique<VYXObject>())
	, gameManager(getGameManager())
	, stationShipEquipmentMarket(std::make_unique<KXStationShipEquipmentMarket>(vyx, ui))
{
	init();
	sshm = this;
}

KXStationShipMarket::~KXStationShipMarket()
{
	if (sshm == this)
	{
		sshm = nullptr;
	}
}

void KXStationShipMarket::init()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr;
	const int header = hub ? hub->getHeaderHeight() : 0;

	auto* menu = new GUIPage(MENU_PAGE);
	ui->addPage(menu);
	// Four full-width buttons centred on fifths of the height (16 is half a button): h = 768 gives
	// y = 598, 444, 291 and 137.
	addButton(menu, "Buy Ships", 20, 4 * h / 5 - 16, w - 40, sshmOpenBuyPageCallback);
	addButton(menu, "Sell Ships", 20, 3 * h / 5 - 16, w - 40, sshmOpenSellPageCallback);
	addButton(menu, "Ship Equipment", 20, 2 * h / 5 - 16, w - 40, sshmOpenEquipmentMarketCallback);
	addButton(menu, "Exit", 20, h / 5 - 16, w - 40, sshmCloseStationShipMarketCallback);

	auto* buy = new GUIPage(BUY_PAGE);
	ui->addPage(buy);
	buyableShipTable = addShipTable(buy, w, h, header, sshmClickBuyTableCallback);
	addButton(buy, "Buy Ship", 10, 10, w / 2 - 20, sshmBuyShipCallback);
	addButton(buy, "Exit", w / 2 + 10, 10, w / 2 - 20, sshmCloseBuyPageCallback);
	// Types without a price are never for sale.
	const KXShipList* types = gameManager ? gameManager->getShipList() : nullptr;
	// The identifier is the ship list index i, so skipped types don't shift later rows.
	for (int i = 0; types && i < types->getNumShips(); i++)
	{
		const KXShip* type = types->getShip(i);
		if (type && type->getPrice() != 0)
		{
			buyableShipTable->addItem({type->getName(), std::to_string(type->getPrice())}, nullptr, i);
		}
	}

	auto* sell = new GUIPage(SELL_PAGE);
	ui->addPage(sell);
	// Empty until openSellPage fills it from the parked ships.
	sellableShipTable = addShipTable(sell, w, h, header, sshmClickSellTableCallback);
	addButton(sell, "Sell Ship", 10, 10, w / 2 - 20, sshmSellShipCallback);
	addButton(sell, "Exit", w / 2 + 10, 10, w / 2 - 20, sshmCloseSellPageCallback);
}

KXStationShipStorage* KXStationShipMarket::parkedShips() const
{
	KXStationManager* stations = currentStationManager(gameManager);
	// Resolved from currentStation on every call; null when the current system has no station
	// manager.
	return stations ? stations->getStationShipStorage(currentStation) : nullptr;
}

KXStationStorage* KXStationShipMarket::storage() const
{
	KXStationManager* stations = currentStationManager(gameManager);
	return stations ? stations->getStationStorage(currentStation) : nullptr;
}

// Only remembers the station and shows the menu; each list is filled when its page opens.
void KXStationShipMarket::openShipMarket(int station)
{
	currentStation = station;
	ui->changePage(MENU_PAGE);
}

void KXStationShipMarket::resetScreen()
{
	// Modals left on any of the three pages are closed.
	for (const char* name : {MENU_PAGE, BUY_PAGE, SELL_PAGE})
	{
		ui->closeModals(name);
	}
	currentMode = MODE_MENU;
	// No ship is drawn again until a new row is selected.
	viewShip = nullptr;
	buyableShipTable->setSelected(-1);
	sellableShipTable->setSelected(-1);
	// The equipment shop belongs to this screen and is reset with it.
	stationShipEquipmentMarket->resetScreen();
}

void KXStationShipMarket::openBuyPage()
{
	currentMode = MODE_BUY;
	updateBuyList();
	ui->changePage(BUY_PAGE);
}

void KXStationShipMarket::closeBuyPage()
{
	currentMode = MODE_MENU;
	ui->changePage(MENU_PAGE);
}

void KXStationShipMarket::openSellPage()
{
	currentMode = MODE_SELL;
	updateSellList();
	ui->changePage(SELL_PAGE);
}

void KXStationShipMarket::closeSellPage()
{
	currentMode = MODE_MENU;
	ui->changePage(MENU_PAGE);
}

void KXStationShipMarket::openStationShipEquipmentMarket()
{
	// Back in menu mode draw2d stops drawing the ship and draws the equipment shop while it is
	// open.
	currentMode = MODE_MENU;
	// The shop's "Exit" returns to this menu page by its GUID.
	stationShipEquipmentMarket->openShipEquipmentMarket(currentStation, ui->getPageID(MENU_PAGE));
}

void KXStationShipMarket::updateSellList()
{
	// Ships whose type has no price are left out and cannot be sold; the identifier stays the
	// storage index i.
	sellableShipTable->clear();
	const KXStationShipStorage* parked = parkedShips();
	for (int i = 0; parked && i < parked->getNumShips(); i++)
	{
		const KXShipObject* ship = parked->getShip(i);
		const KXShip* type = ship ? ship->getShip() : nullptr;
		if (type && type->getPrice() != 0)
		{
			sellableShipTable->addItem({type->getName(), std::to_string(type->getPrice())}, nullptr, i);
		}
	}
}

void KXStationShipMarket::selectBuyableShip()
{
	const int row = buyableShipTable->getSelected();
	const KXShipList* types = gameManager ? gameManager->getShipList() : nullptr;
	// viewShip becomes the selected type, or null without a selection, which draw2d treats as
	// nothing to show.
	viewShip = row >= 0 && types ? types->getShip(buyableShipTable->getRowIdentifier(row)) : nullptr;
}

void KXStationShipMarket::selectSellableShip()
{
	const int row = sellableShipTable->getSelected();
	const KXStationShipStorage* parked = parkedShips();
	const KXShipObject* ship = row >= 0 && parked ? parked->getShip(sellableShipTable->getRowIdentifier(row)) : nullptr;
	// The parked ship is shown by its type.
	viewShip = ship ? ship->getShip() : nullptr;
}

void KXStationShipMarket::clickBuy()
{
	const int row = buyableShipTable->getSelected();
	KXStationShipStorage* parked = parkedShips();
	const KXShipList* types = gameManager ? gameManager->getShipList() : nullptr;
	KXShip* type = row >= 0 && types ? types->getShip(buyableShipTable->getRowIdentifier(row)) : nullptr;
	if (!type || !parked)
	{
		return;
	}
	KXPlayerManager* player = gameManager->getPlayerManager();
	// Equal credits are enough; short of them the buy is refused silently.
	if (player->getCredits() < type->getPrice())
	{
		return;
	}
	player->setCredits(player->getCredits() - type->getPrice());
	// Delivered unfitted: it needs at least an engine before it can launch.
	auto* ship = new KXShipObject(vyx, gameManager->getTrailManager(), type);
	// Taken out of spaceflight before it joins the storage, then stripped of its equipment.
	ship->removeShipFromSpaceflight();
	parked->addShip(ship);
	ship->removeAllEquipment();
}

// Refuses, touching nothing, when the ship or the game is missing or the last ship cannot be
// replaced; on success price holds the sale price.
bool KXStationShipMarket::sellParkedShip(KXStationShipStorage& parked, KXStationStorage& storage, int i, VYX* vyx,
										 int& price)
{
	KXShipObject* ship = parked.getShip(i);
	KXGameManager* game = getGameManager();
	if (!ship || !game)
	{
		return false;
	}
	KXShipList* types = game->getShipList();
	KXShip* pod = types ? types->getShipByName("Escape Pod") : nullptr;
	// Selling the only parked ship needs a pod to replace it: one ship and no "Escape Pod" type
	// refuses with a printed message.
	if (parked.getNumShips() == 1 && !pod)
	{
		std::printf("Cannot sell the last ship: no Escape Pod type to replace it.\n");
		return false;
	}
	// The price comes from the ship list entry of the sold ship's type ID, 0 when no entry is
	// found.
	const KXShip* soldType = types ? types->getShip(ship->getShip() ? ship->getShip()->getTypeID() : -1) : nullptr;
	price = soldType ? soldType->getPrice() : 0;
	// Removed before its contents move, so the count left below decides what the player flies
	// next.
	parked.removeShip(i);

	// Its fittings and its cargo stay behind in the storage.
	const KXShipEquipmentManager* database = game->getShipEquipment();
	const int numTypes = database ? database->getNumTypes() : 0;
	for (int c = 0; c < numTypes; c++)
	{
		for (int j = 0; j < ship->getNumEquipment(c); j++)
		{
			// Each fitted item goes into the storage as one unit.
			if (KXShipEquipment* item = ship->removeEquipment(c, j))
			{
				storage.addItem(item, 1);
			}
		}
	}
	if (const KXShipInventoryManager* hold = ship->getInventory())
	{
		for (int line = 0; line < hold->getNumItems(); line++)
		{
			// Cargo lines are copied by type, subtype, id and amount.
			storage.addItem(hold->getItemType(line), hold->getItemSubType(line), hold->getItemId(line),
							hold->getItemAmount(line));
		}
	}

	// The player flies on in the last parked ship, or in a new pod.
	KXShipObject* next = nullptr;
	// Zero left means the sold ship was the only one, and the check above made sure pod is not
	// null.
	if (parked.getNumShips() == 0)
	{
		next = new KXShipObject(vyx, game->getTrailManager(), pod);
		next->removeShipFromSpaceflight();
		parked.addShip(next);
	}
	else
	{
		parked.selectLastShip();
		next = parked.getShip(parked.getSelectedShip());
	}
	// Either way the last parked ship ends selected: the new pod or the one already chosen.
	parked.selectLastShip();
	if (KXSystemShips* ships = game->getSystemShips())
	{
		// Slot 0 of the system's ships gets the next ship before the sold one is deleted.
		ships->setShip(0, next);
	}
	// The player's slot let go of the sold ship above, if it held it.
	delete ship;
	return true;
}

void KXStationShipMarket::clickSell()
{
	const int row = sellableShipTable->getSelected();
	KXStationShipStorage* parked = parkedShips();
	KXStationStorage* store = storage();
	if (row < 0 || !parked || !store)
	{
		return;
	}
	int price = 0;
	// Credits are added only when the sale went through.
	if (!sellParkedShip(*parked, *store, sellableShipTable->getRowIdentifier(row), vyx, price))
	{
		return;
	}
	gameManager->getPlayerManager()->addCredits(price);
	// Rows shift after a removal, so the list is rebuilt and the shown ship re-read from the row
	// now selected.
	updateSellList();
	selectSellableShip();
}

void KXStationShipMarket::process(float ms)
{
	// A 50 ms frame adds 20 * 50 / 1000 = 1 degree.
	spinAngle = clampAngle(spinAngle + SPIN_RATE * ms / 1000.0f);
	if (stationShipEquipmentMarket->isOpen())
	{
		stationShipEquipmentMarket->process(ms);
	}
}

void KXStationShipMarket::shipTypeStatsLines(const KXShip& type, char lines[NUM_STATS_LINES][128])
{
	// Speed and acceleration are truncated then scaled by 10: a maximum velocity of 12.7 shows 120
	// m/s.
	std::snprintf(lines[0], 128, "Engine Output: %i", static_cast<int>(type.getEngineRate()));
	std::snprintf(lines[1], 128, "Capacitor Capacity: %i", type.getMaxEnergy());
	std::snprintf(lines[2], 128, "Max Velocity: %i m/s", static_cast<int>(type.getMaxVelocity()) * 10);
	std::snprintf(lines[3], 128, "Max Acceleration: %i m/s^2", static_cast<int>(type.getMaxAcceleration()) * 10);
	std::snprintf(lines[4], 128, "Turning Speed: %i deg/s", static_cast<int>(type.getMaxTurnRate()));
	std::snprintf(lines[5], 128, "Armor: %i hp", type.getMaxHull());
	std::snprintf(lines[6], 128, "Shields: %i hp", type.getMaxShields());
	std::snprintf(lines[7], 128, "Cargo Capacity: %i kg", type.getWeightCapacity());
	std::snprintf(lines[8], 128, "Weapon Hardpoints: %i", type.getNumGuns());
	std::snprintf(lines[9], 128, "Launcher Hardpoints: %i", type.getNumLaunchers());
	std::snprintf(lines[10], 128, "Module Slots: %i", type.getNumModules());
}

void KXStationShipMarket::draw2d()
{
	// The ship is shown on the buy and sell pages; the equipment shop is drawn only in menu mode.
	if (currentMode == MODE_BUY || currentMode == MODE_SELL)
	{
		if (!viewShip || !viewShip->getObject())
		{
			return;
		}
		// Copied afresh each frame, so a new selection shows at once.
		shipObject->copyObjectProperties(viewShip->getObject());
		shipObject->setIgnoreLights(true);
		const VYXModel* model = vyx->getModels()->getModel(shipObject->getModel());
		if (model && model->getMaxRadius() > 0.0f)
		{
			const int w = vyx->getContextWidth();
			const int h = vyx->getContextHeight();
			// The model's radius spans a fifth of the height: h = 768 and radius 5 give s = 30.72.
			const float s = (0.4f * static_cast<float>(h) / model->getMaxRadius()) / 2.0f;
			// Depth testing is on only for this model, with the matrix reset before and after it.
			glEnable(GL_DEPTH_TEST);
			glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
			glLoadIdentity();
			shipObject->setScale(s, s, s);
			shipObject->setAngle(20.0f, spinAngle, 0.0f);
			// Drawn at three quarters of the width, a quarter below the top: (768, 576) on 1024 by
			// 768.
			shipObject->setPos(static_cast<float>(3 * w / 4), static_cast<float>(h - h / 4), 0.0f);
			vyx->drawObject(shipObject.get(), false);
			glLoadIdentity();
			glDisable(GL_DEPTH_TEST);
		}
		if (currentMode == MODE_BUY)
		{
			// Stats show on the buy page only.
			drawSelectedShipStats(vyx->getContextWidth() / 2 + 20, vyx->getContextHeight() / 4);
		}
		return;
	}
	if (stationShipEquipmentMarket->isOpen())
	{
		stationShipEquipmentMarket->draw2d();
	}
}

void KXStationShipMarket::drawSelectedShipStats(int x, int y) const
{
	const int row = buyableShipTable->getSelected();
	const KXShipList* types = gameManager ? gameManager->getShipList() : nullptr;
	const KXShip* type = row >= 0 && types ? types->getShip(buyableShipTable->getRowIdentifier(row)) : nullptr;
	CFont* font = ui->getFont();
	CFont* large = ui->getLargeFont();
	if (!type || !font || !large)
	{
		return;
	}
	// Pitch between stat lines, 4 pixels more than the font height.
	const int p = font->fontHeight() + 4;
	int lineY = statsNameY(y, font->fontHeight(), large->fontHeight(), LIST_BOTTOM);
	large->drawStringColor(type->getName(), x, lineY, 1.0f, 1.0f, 1.0f);
	// The gap below the name is the small font's height plus 8.
	lineY -= font->fontHeight() + 8;
	char lines[NUM_STATS_LINES][128];
	shipTypeStatsLines(*type, lines);
	// The eleven lines are drawn downward from under the name.
	for (const char* line : lines)
	{
		font->drawStringColor(line, x, lineY, 1.0f, 1.0f, 1.0f);
		lineY -= p;
	}
}

// fontHeight 16, largeHeight 24 and y = 192 give nameY = 268 and lastY = 44; a floor of 52 would
// lift the name to 276.
int KXStationShipMarket::statsNameY(int y, int fontHeight, int largeHeight, int floor)
{
	const int p = fontHeight + 4;
	const int q = largeHeight + 4;
	const int nameY = y + (9 * p + q) / 2 - q;
	// Eleven lines hang below a block centred as if it had nine: on a short
	// screen the last ones would run over "Buy Ship" and "Exit".
	const int lastY = nameY - (fontHeight + 8) - (NUM_STATS_LINES - 1) * p;
	return lastY < floor ? nameY + (floor - lastY) : nameY;
}

// Each callback forwards to sshm and does nothing while it is null.
void sshmOpenBuyPageCallback()
{
	if (sshm)
	{
		sshm->openBuyPage();
	}
}

void sshmOpenSellPageCallback()
{
	if (sshm)
	{
		sshm->openSellPage();
	}
}

void sshmOpenEquipmentMarketCallback()
{
	if (sshm)
	{
		sshm->openStationShipEquipmentMarket();
	}
}

// Goes to the hub rather than sshm; nothing happens without a game or a hub.
void sshmCloseStationShipMarketCallback()
{
	KXGameManager* game = getGameManager();
	if (KXStationViewManager* hub = game ? game->getStationViewManager() : nullptr)
	{
		hub->closeStationSubpage();
	}
}

void sshmCloseBuyPageCallback()
{
	if (sshm)
	{
		sshm->closeBuyPage();
	}
}

void sshmCloseSellPageCallback()
{
	if (sshm)
	{
		sshm->closeSellPage();
	}
}

void sshmBuyShipCallback()
{
	if (sshm)
	{
		sshm->clickBuy();
	}
}

void sshmSellShipCallback()
{
	if (sshm)
	{
		sshm->clickSell();
	}
}

void sshmClickBuyTableCallback()
{
	if (sshm)
	{
		sshm->selectBuyableShip();
	}
}

void sshmClickSellTableCallback()
{
	if (sshm)
	{
		sshm->selectSellableShip();
	}
}
