// KXStationWeaponMarketGLTest.cpp
// The weapon market page over the shipped weapon table: the list, its place
// under the hub's header, opening and leaving, and buttons that trade nothing.
#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUITable.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXStationViewManager.h"
#include "KX/KXStationWeaponMarket.h"
#include "KX/KXWeapon.h"
#include "KX/KXWeaponManager.h"
#include "KX/cataloguehelper.h"
#include "Menus/GUIGLTest.h"
#include "VYXGLImage.h"
#include "support/TempConfigHome.h"

#include <memory>
#include <string>

namespace
{
constexpr float FRAME_MS = 1000.0f / 60.0f;

class StationWeaponMarketGLTest : public GUIGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		previousConfig = getConfigManager();
		config = std::make_unique<ConfigManager>();
		config->initFonts();
		setConfigManager(config.get());
		testing::internal::CaptureStdout();
		gm = std::make_unique<KXGameManager>(&scene);
		weapons = std::make_unique<KXWeaponManager>(KXWeaponManager::WEAPONS_FILE, loadCatalogueIcon);
		testing::internal::GetCapturedStdout();
		ASSERT_GT(weapons->getNumWeapons(), 1);
		gm->setWeaponManager(weapons.get());
		ui = std::make_unique<GUIPageManager>(&scene);
		ui->addPage(new GUIPage("StationMain"));
		ui->setPage("StationMain");
		// The hub builds nothing until its init; the market reads its header.
		hub = std::make_unique<KXStationViewManager>(&scene, ui.get());
		gm->setStationViewManager(hub.get());
		market = std::make_unique<KXStationWeaponMarket>(&scene, ui.get());
	}
	void TearDown() override
	{
		market.reset();
		hub.reset();
		ui.reset();
		gm.reset();
		weapons.reset();
		setConfigManager(previousConfig);
		config.reset();
	}
	void settle()
	{
		for (int i = 0; i < 120; i++)
		{
			ui->process(FRAME_MS);
		}
	}
	// A click at a point given with y up from the bottom of the page.
	bool click(int x, int yUp)
	{
		const int yTop = ui->getContextH() - yUp;
		return ui->mouseDown(x, yTop, 0) && ui->mouseUp(x, yTop, 0);
	}
	// The centre of button 0 ("Buy"), 1 ("Sell") or 2 ("Exit").
	point2di button(int i) const
	{
		const GUITable* table = market->getWeaponTable();
		const int w = ui->getContextW() / 3 - 10;
		return {table->getPos().x + i * (w + 5) + w / 2, 5 + 16};
	}

	TempConfigHome home;
	ConfigManager* previousConfig = nullptr;
	std::unique_ptr<ConfigManager> config;
	std::unique_ptr<KXGameManager> gm;
	std::unique_ptr<KXWeaponManager> weapons;
	std::unique_ptr<GUIPageManager> ui;
	std::unique_ptr<KXStationViewManager> hub;
	std::unique_ptr<KXStationWeaponMarket> market;
};
} // namespace

TEST_F(StationWeaponMarketGLTest, ListsEveryRowUnderTheHeader)
{
	EXPECT_EQ(sswm, market.get());
	const GUITable* table = market->getWeaponTable();
	const int w = ui->getContextW();
	const int h = ui->getContextH();
	const int header = hub->getHeaderHeight();
	ASSERT_GT(header, 0);
	EXPECT_EQ(table->getSize().x, w - 20);
	EXPECT_EQ(table->getSize().y, h - 52 - header);
	EXPECT_EQ(table->getPos().x + table->getSize().x / 2, w / 2);
	EXPECT_EQ(table->getPos().y, 42);

	market->openShipMarket(3, ui->getPageID("StationMain"));
	settle();
	EXPECT_EQ(ui->getCurrentPage(), ui->getPageID("WeaponMarket"));
	EXPECT_EQ(market->getCurrentStation(), 3);
	ASSERT_EQ(table->getNumItems(), weapons->getNumWeapons());
	for (int i = 0; i < table->getNumItems(); i++)
	{
		const KXWeapon* weapon = weapons->getWeapon(i);
		SCOPED_TRACE(weapon->getName());
		EXPECT_EQ(table->getCell(i, 0), weapon->getName());
		EXPECT_EQ(table->getCell(i, 1), std::to_string(weapon->getWeight()));
		EXPECT_EQ(table->getCell(i, 2), std::to_string(weapon->getBasePrice()));
		EXPECT_EQ(table->getCell(i, 3), "0");
		EXPECT_EQ(table->getCell(i, 4), "0");
	}
}

// "Buy" and "Sell" on a selected row move no credits and change no row;
// "Exit" goes back to the page the market was opened from.
TEST_F(StationWeaponMarketGLTest, ButtonsTradeNothingAndExitReturns)
{
	gm->getPlayerManager()->setCredits(1000000);
	market->openShipMarket(0, ui->getPageID("StationMain"));
	settle();
	GUITable* table = market->getWeaponTable();
	table->setSelected(1);
	for (int b : {0, 1})
	{
		SCOPED_TRACE(b);
		const point2di at = button(b);
		EXPECT_TRUE(click(at.x, at.y));
		settle();
		EXPECT_EQ(gm->getPlayerManager()->getCredits(), 1000000);
		EXPECT_EQ(ui->getCurrentPage(), ui->getPageID("WeaponMarket"));
		EXPECT_EQ(table->getNumItems(), weapons->getNumWeapons());
		EXPECT_EQ(table->getCell(1, 3), "0");
		EXPECT_EQ(table->getCell(1, 4), "0");
	}
	const point2di exit = button(2);
	EXPECT_TRUE(click(exit.x, exit.y));
	settle();
	EXPECT_EQ(ui->getCurrentPage(), ui->getPageID("StationMain"));
}

// Without a weapon table the list is empty and every operation is safe.
TEST_F(StationWeaponMarketGLTest, WithoutATableTheListIsEmpty)
{
	gm->setWeaponManager(nullptr);
	gm->setStationViewManager(nullptr);
	GUIPageManager other(&scene);
	KXStationWeaponMarket empty(&scene, &other);
	EXPECT_EQ(sswm, &empty);
	EXPECT_EQ(empty.getWeaponTable()->getNumItems(), 0);
	empty.openShipMarket(0, -1);
	empty.updateWeaponView();
	empty.buyWeapon();
	empty.sellWeapon();
	empty.closeShipMarket();
	other.process(FRAME_MS);
}
