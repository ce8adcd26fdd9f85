// KXStationShipEquipmentMarket.cpp
// The equipment shop's page, its two lists, buying, selling and the price
// under the selected item.
#include "KXStationShipEquipmentMarket.h"

#include "CFont/CFont.h"
#include "GUIButton.h"
#include "GUIIconHeaderTable.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipEquipmentMarket.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationViewManager.h"

#include <cstdio>

// Set by the constructor and cleared by the destructor only while it still points at that
// instance, so the ssem callbacks below do nothing once the screen is destroyed.
KXStationShipEquipmentMarket* ssem = nullptr;

namespace
{
// Every page change, alert lookup and modal close on this screen finds the page by this name.
constexpr const char* PAGE_NAME = "StationEquipmentMarket";
// The mode button names the mode it switches to: SELL_TEXT while buying, VIEW_TEXT while selling.
constexpr const char* SELL_TEXT = "Click to Sell Equipment";
constexpr const char* VIEW_TEXT = "Click to View Equipment for Sale";

// Equipment types the lists are sectioned by.
int numTypes(const KXGameManager* game)
{
	// Zero types without a game manager or an equipment database, which leaves both tables with no
	// headers.
	const KXShipEquipmentManager* database = game ? game->getShipEquipment() : nullptr;
	return database ? database->getNumTypes() : 0;
}
} // namespace

KXStationShipEquipmentMarket::KXStationShipEquipmentMarket(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
{
	ssem = this;
	init();
}

KXStationShipEquipmentMarket::~KXStationShipEquipmentMarket()
{
	if (ssem == this)
	{
		ssem = nullptr;
	}
}

void KXStationShipEquipmentMarket::init()
{
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr;
	// Without a hub the header counts as zero height, and the layout uses the whole context
	// height.
	const int header = hub ? hub->getHeaderHeight() : 0;
	auto* page = new GUIPage(PAGE_NAME);
	ui->addPage(page);

	auto button = [&](const char* text, int x, int y, int bw, void (*click)())
	{
		auto* b = new GUIButton();
		b->setSize(bw, 32);
		b->setPos(x, y);
		b->setText(text);
		b->setClickFunc(click);
		page->addWidget(b);
		return b;
	};
	// The mode button sits 42 pixels below the header band: with h = 768 and header = 40, modeY =
	// 686.
	const int modeY = h - header - 42;
	switchModeButton = button(SELL_TEXT, 10, modeY, w - 20, ssemSwitchModeCallback);

	// The tables take three quarters of the width less margins, e.g. w = 1024 gives 748, and the
	// quarter to their right holds the information block.
	const int tableW = static_cast<int>(0.75f * static_cast<float>(w) - 20.0f);
	// The tables run from y = 42 to 10 pixels short of the mode button, less the header: with
	// modeY = 686 and header = 40, tableH = 584.
	const int tableH = (modeY - 10) - 52 - header;
	// Both tables share one place and size; switchMode keeps exactly one of them visible.
	for (GUIIconHeaderTable** table : {&shipEquipmentTable, &sellEquipmentTable})
	{
		*table = new GUIIconHeaderTable();
		(*table)->setSize(tableW, tableH);
		(*table)->setPos(10, 42);
		page->addWidget(*table);
		// Header t is equipment type t, so the first argument of addItem below picks a row's
		// section by type number.
		for (int t = 0; t < numTypes(gameManager); t++)
		{
			(*table)->addHeader(KXShipEquipmentManager::getTypeName(t));
		}
	}
	// The screen starts in MODE_BUY, so the sell table and its button start hidden.
	sellEquipmentTable->setVisible(false);

	// "Buy" and "Sell" share one spot; switchMode shows only the one for the current mode.
	buySelectedButton = button("Buy", 10, 5, w / 2 - 10, ssemBuyItemCallback);
	sellSelectedButton = button("Sell", 10, 5, w / 2 - 10, ssemSellItemCallback);
	sellSelectedButton->setVisible(false);
	button("Exit", w / 2 + 5, 5, w / 2 - 10, ssemExitShipEquipmentMarketCallback);

	// The information block is anchored 20 pixels right of the tables; with the numbers above its
	// y is 42 + 584 - 40 = 586.
	statBoxX = shipEquipmentTable->getPos().x + tableW + 20;
	statBoxY = shipEquipmentTable->getPos().y + tableH - header;
}

KXShipEquipmentMarket* KXStationShipEquipmentMarket::getShop() const
{
	KXStationManager* stations = currentStationManager(gameManager);
	// Resolved from currentStation on every call; null when the current system has no station
	// manager.
	return stations ? stations->getStationEquipmentMarket(currentStation) : nullptr;
}

KXStationStorage* KXStationShipEquipmentMarket::getStorage() const
{
	KXStationManager* stations = currentStationManager(gameManager);
	return stations ? stations->getStationStorage(currentStation) : nullptr;
}

void KXStationShipEquipmentMarket::openShipEquipmentMarket(int station, int returnPage)
{
	open = true;
	currentStation = station;
	ui->changePage(PAGE_NAME);
	returnPageID = returnPage;
	// Both lists are rebuilt on every open, so stock and storage changes made elsewhere show up.
	updateView();
}

void KXStationShipEquipmentMarket::closeShipMarket()
{
	open = false;
	// Goes back to the GUID that the last openShipEquipmentMarket was given.
	ui->changePage(returnPageID);
}

void KXStationShipEquipmentMarket::resetScreen()
{
	// Alerts left open on this page are closed before it can be shown again.
	ui->closeModals(PAGE_NAME);
	open = false;
	// switchMode toggles, so it is called only while selling, which lands on MODE_BUY and restores
	// the button text and visibility with it.
	if (mode != MODE_BUY)
	{
		switchMode();
	}
	// (-1, -1) clears header and index, which every reader below takes as no selection.
	shipEquipmentTable->setSelected(-1, -1);
	sellEquipmentTable->setSelected(-1, -1);
}

void KXStationShipEquipmentMarket::switchMode()
{
	// selling is the new state: true when leaving buy mode.
	const bool selling = mode == MODE_BUY;
	mode = selling ? MODE_SELL : MODE_BUY;
	switchModeButton->setText(selling ? VIEW_TEXT : SELL_TEXT);
	sellEquipmentTable->setVisible(selling);
	sellSelectedButton->setVisible(selling);
	shipEquipmentTable->setVisible(!selling);
	buySelectedButton->setVisible(!selling);
}

void KXStationShipEquipmentMarket::updateView()
{
	// Both lists are refilled in full even though one is hidden, so switching mode needs no
	// rebuild.
	shipEquipmentTable->clearSubItems();
	sellEquipmentTable->clearSubItems();
	if (const KXShipEquipmentMarket* shop = getShop())
	{
		for (int t = 0; t < shop->getNumTypes(); t++)
		{
			for (int i = 0; i < shop->getNumEquipmentByType(t); i++)
			{
				if (const KXShipEquipment* item = shop->getEquipment(t, i))
				{
					shipEquipmentTable->addItem(t, item->getIcon(), item->getName(), item->getUID());
				}
			}
		}
	}
	if (const KXStationStorage* storage = getStorage())
	{
		for (int line = 0; line < storage->getNumItems(); line++)
		{
			// Only ship equipment is listed, and a line with amount 3 becomes three rows carrying
			// the same UID.
			const KXShipEquipment* item =
				storage->getItemType(line) == ITEM_SHIP_EQUIPMENT ? storage->getShipEquipmentItem(line) : nullptr;
			for (int n = 0; item && n < storage->getItemAmount(line); n++)
			{
				sellEquipmentTable->addItem(item->getType(), item->getIcon(), item->getName(), item->getUID());
			}
		}
	}
}

void KXStationShipEquipmentMarket::buySelected()
{
	// The buy rows were added per type in shop order, so header and index address the shop
	// directly.
	const int type = shipEquipmentTable->getSelectedHeader();
	const int index = shipEquipmentTable->getSelectedIdx();
	KXShipEquipmentMarket* shop = getShop();
	KXStationStorage* storage = getStorage();
	// Silent without a selection, a shop, a storage or a stock entry at that place.
	if (type < 0 || index < 0 || !shop || !storage || !shop->getEquipment(type, index))
	{
		return;
	}
	KXPlayerManager* player = gameManager->getPlayerManager();
	const int price = shop->getEquipmentPrice(type, index);
	// Equal credits are enough: a price of 500 with 500 credits buys and leaves 0.
	if (player->getCredits() < price)
	{
		if (GUIPage* page = ui->getPage(ui->getPageID(PAGE_NAME)))
		{
			// The alert's callback only dismisses it; nothing is bought.
			page->showAlert("", "Not Enough Credits!", 0, ssemAlertCallback);
		}
		return;
	}
	// Credits are taken first, then the shop hands back the bought item's UID, which the storage
	// records as one unit of that type.
	player->subtractCredits(price);
	const int uid = shop->buyEquipment(type, index);
	storage->addItem(ITEM_SHIP_EQUIPMENT, type, uid, 1);
	updateView();
}

void KXStationShipEquipmentMarket::sellSelected()
{
	const int type = sellEquipmentTable->getSelectedHeader();
	const int index = sellEquipmentTable->getSelectedIdx();
	KXShipEquipmentMarket* shop = getShop();
	KXStationStorage* storage = getStorage();
	if (type < 0 || index < 0 || !shop || !storage)
	{
		return;
	}
	// Rows carry UIDs, so a sale goes by UID: any of several identical rows sells the same kind of
	// unit.
	const int uid = sellEquipmentTable->getItemID(type, index);
	// Only what the storage really holds can be sold.
	if (storage->getItemAmount(ITEM_SHIP_EQUIPMENT, type, uid) < 1)
	{
		return;
	}
	// The price is asked before sellEquipment returns the item to the shop, then one unit leaves
	// the storage.
	gameManager->getPlayerManager()->addCredits(shop->getSellPrice(type, uid));
	storage->removeItem(ITEM_SHIP_EQUIPMENT, type, uid, 1);
	shop->sellEquipment(type, uid);
	updateView();
}

void KXStationShipEquipmentMarket::dismissAlert()
{
	// Nothing happens when no page has this name.
	if (GUIPage* page = ui->getPage(ui->getPageID(PAGE_NAME)))
	{
		page->dismissAlert();
	}
}

// -1 without a shop as well as without a selection; draw2d then draws nothing.
int KXStationShipEquipmentMarket::getSelectedPrice() const
{
	const KXShipEquipmentMarket* shop = getShop();
	if (!shop)
	{
		return -1;
	}
	// Buying prices by place in the shop, selling by the row's UID.
	if (mode == MODE_BUY)
	{
		const int type = shipEquipmentTable->getSelectedHeader();
		const int index = shipEquipmentTable->getSelectedIdx();
		return type >= 0 && index >= 0 ? shop->getEquipmentPrice(type, index) : -1;
	}
	const int type = sellEquipmentTable->getSelectedHeader();
	const int index = sellEquipmentTable->getSelectedIdx();
	return type >= 0 && index >= 0 ? shop->getSellPrice(type, sellEquipmentTable->getItemID(type, index)) : -1;
}

void KXStationShipEquipmentMarket::draw2d() const
{
	const KXShipEquipmentManager* database = gameManager ? gameManager->getShipEquipment() : nullptr;
	CFont* font = ui->getFont();
	// Follows the visible table, so the block changes with the mode.
	const GUIIconHeaderTable* table = mode == MODE_BUY ? shipEquipmentTable : sellEquipmentTable;
	const int type = table->getSelectedHeader();
	const int index = table->getSelectedIdx();
	if (!database || !font || type < 0 || index < 0)
	{
		return;
	}
	// A record the database does not know draws nothing.
	const KXShipEquipment* record = database->getEquipmentFromUID(type, table->getItemID(type, index));
	const int price = getSelectedPrice();
	if (!record || price < 0)
	{
		return;
	}
	database->drawInfoBlock(statBoxX, statBoxY, record, font);
	char text[64];
	std::snprintf(text, sizeof(text), "Item Price: %i", price);
	// The price is centred under the block: statBoxX 768, block width 200 and text width 120 give
	// x = 808, 20 pixels past the block's height.
	const int blockW = database->getInfoBlockWidth();
	const int blockH = database->getInfoBlockHeight(record, font);
	font->drawStringColor(text, statBoxX + blockW / 2 - font->stringWidth(text) / 2, statBoxY - blockH - 20, 1.0f, 1.0f,
						  1.0f);
}

// Each callback forwards to ssem and does nothing while it is null.
void ssemSwitchModeCallback()
{
	if (ssem)
	{
		ssem->switchMode();
	}
}

void ssemBuyItemCallback()
{
	if (ssem)
	{
		ssem->buySelected();
	}
}

void ssemSellItemCallback()
{
	if (ssem)
	{
		ssem->sellSelected();
	}
}

void ssemExitShipEquipmentMarketCallback()
{
	if (ssem)
	{
		ssem->closeShipMarket();
	}
}

// The alert's answer is ignored; any answer just dismisses the alert.
void ssemAlertCallback(int)
{
	if (ssem)
	{
		ssem->dismissAlert();
	}
}
