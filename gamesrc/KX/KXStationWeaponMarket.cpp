// KXStationWeaponMarket.cpp
// The weapon market page: the weapon table as a list, and buttons that
// trade nothing.
#include "KXStationWeaponMarket.h"

#include "GUIButton.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "KX/KXGameManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXWeapon.h"
#include "KX/KXWeaponManager.h"

#include <string>

// The instance the page's buttons act on. The constructor sets it and the destructor clears it, so
// the free callbacks below can reach the page without an argument.
KXStationWeaponMarket* sswm = nullptr;

namespace
{
constexpr const char* PAGE_NAME = "WeaponMarket";
// Column indices in the order of the headers given to the table. COLUMN_COUNT is the number of
// columns, and changeCell uses the others to pick a cell.
enum
{
	COLUMN_NAME,
	COLUMN_WEIGHT,
	COLUMN_PRICE,
	COLUMN_IN_BAY,
	COLUMN_EQUIPPED,
	COLUMN_COUNT
};
// Gaps around the table and the button row, in pixels.
constexpr int TABLE_SIDE_MARGIN = 20;
// The table's top edge. The buttons span y 5 to 37, which leaves a 5-pixel gap above it.
constexpr int TABLE_Y = 42;
// Taken off the context height together with the hub's header height to size the table.
constexpr int TABLE_HEIGHT_MARGIN = 52;
constexpr int BUTTON_Y = 5;
constexpr int BUTTON_HEIGHT = 32;
constexpr int BUTTON_GAP = 5;

// Table cells are strings, so weights, prices and counts go in as decimal text.
std::string number(int n)
{
	return std::to_string(n);
}
} // namespace

// The game manager is fetched once, here, and may be null. In that case the page gets no rows and
// no header offset. sswm is set before init, so the buttons made in init can already reach this
// instance.
KXStationWeaponMarket::KXStationWeaponMarket(VYX* vyx, GUIPageManager* ui)
	: vyx(vyx)
	, ui(ui)
	, gameManager(getGameManager())
{
	sswm = this;
	init();
}

// Only clears sswm when it still points here. A newer instance that has taken sswm over keeps it
// when an older one is destroyed.
KXStationWeaponMarket::~KXStationWeaponMarket()
{
	if (sswm == this)
	{
		sswm = nullptr;
	}
}

void KXStationWeaponMarket::init()
{
	initWeaponPage();
}

void KXStationWeaponMarket::initWeaponPage()
{
	// Every size and position below derives from the page manager's drawing area.
	const int w = ui->getContextW();
	const int h = ui->getContextH();

	// The page is handed to the page manager, and the table and buttons are then added to the
	// page.
	auto* page = new GUIPage(PAGE_NAME);
	ui->addPage(page);

	weaponMarketTable = new GUITable();
	// Centres the table with TABLE_SIDE_MARGIN split between both sides. For example, w = 800
	// gives tableW = 780 and tableX = 400 - 390 = 10.
	const int tableW = w - TABLE_SIDE_MARGIN;
	const int tableX = w / 2 - tableW / 2;
	// Under the station hub's header bar, when there is a hub.
	KXStationViewManager* hub = gameManager ? gameManager->getStationViewManager() : nullptr;
	const int header = hub ? hub->getHeaderHeight() : 0;
	// For example, h = 600 with a 40-pixel hub header gives a table 600 - 52 - 40 = 508 pixels
	// high.
	weaponMarketTable->setSize(tableW, h - TABLE_HEIGHT_MARGIN - header);
	weaponMarketTable->setPos(tableX, TABLE_Y);
	weaponMarketTable->setNumColumns(COLUMN_COUNT);
	page->addWidget(weaponMarketTable);
	weaponMarketTable->setHeaders({"Name", "Weight (kg)", "Price (cr)", "In Bay", "Equipped"});
	KXWeaponManager* weapons = gameManager ? gameManager->getWeaponManager() : nullptr;
	// One row per weapon, in the weapon manager's order, so row i is weapon i. updateWeaponView
	// relies on this order.
	for (int i = 0; weapons && i < weapons->getNumWeapons(); i++)
	{
		const KXWeapon* weapon = weapons->getWeapon(i);
		// A weapon without a name gets an empty cell. The bay and equipped counts start as "0".
		weaponMarketTable->addItem({weapon->getName() ? weapon->getName() : "", number(weapon->getWeight()),
									number(weapon->getBasePrice()), "0", "0"},
								   weapon->getIcon());
	}

	// Pairs a label with a plain function pointer. setClickFunc takes no object, which is why the
	// callbacks go through sswm.
	struct ButtonEntry
	{
		const char* text;
		void (*click)();
	};
	const ButtonEntry buttons[] = {
		{"Buy", sswmBuyWeaponCallback}, {"Sell", sswmSellWeaponCallback}, {"Exit", sswmExitShipMarketCallback}};
	// For example, w = 800 gives buttons 256 wide. The three buttons plus two 5-pixel gaps span
	// 778 pixels, starting at tableX.
	const int buttonW = w / 3 - 10;
	int x = tableX;
	for (const ButtonEntry& entry : buttons)
	{
		auto* button = new GUIButton();
		button->setSize(buttonW, BUTTON_HEIGHT);
		button->setPos(x, BUTTON_Y);
		button->setText(entry.text);
		button->setClickFunc(entry.click);
		page->addWidget(button);
		x += buttonW + BUTTON_GAP;
	}
}

// The return page is stored after the page change. closeShipMarket reads it later.
void KXStationWeaponMarket::openShipMarket(int station, int returnPage)
{
	currentStation = station;
	ui->changePage(PAGE_NAME);
	returnPageID = returnPage;
	updateWeaponView();
}

void KXStationWeaponMarket::closeShipMarket()
{
	// Goes to whatever page openShipMarket last stored. Before any open, that is the initial -1.
	ui->changePage(returnPageID);
}

void KXStationWeaponMarket::updateWeaponView()
{
	KXWeaponManager* weapons = gameManager ? gameManager->getWeaponManager() : nullptr;
	// Bounded by both counts, so a weapon list that changed size after the table was built never
	// indexes a missing row or weapon.
	for (int i = 0; weapons && i < weapons->getNumWeapons() && i < weaponMarketTable->getNumItems(); i++)
	{
		// Only the price column is refreshed. The station stored by openShipMarket does not affect
		// it.
		weaponMarketTable->changeCell(i, COLUMN_PRICE, number(weapons->getWeapon(i)->getBasePrice()));
		weaponMarketTable->changeCell(i, COLUMN_IN_BAY, "0");
		weaponMarketTable->changeCell(i, COLUMN_EQUIPPED, "0");
	}
	updateLabels();
}

void KXStationWeaponMarket::buyWeapon()
{
	// Nothing is bought: the screen only lists the table.
}

void KXStationWeaponMarket::sellWeapon()
{
	// Nothing is sold: the screen only lists the table.
}

// The buttons call this and the two functions below. Each does nothing while sswm is null.
void sswmBuyWeaponCallback()
{
	if (sswm)
	{
		sswm->buyWeapon();
	}
}

void sswmSellWeaponCallback()
{
	if (sswm)
	{
		sswm->sellWeapon();
	}
}

void sswmExitShipMarketCallback()
{
	if (sswm)
	{
		sswm->closeShipMarket();
	}
}
