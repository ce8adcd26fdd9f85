// KXGameManagerCataloguesGLTest.cpp
// The game manager's start-up builds the catalogues from the shipped data
// with their icons uploaded, and the classes that take the catalogues from
// it find them.
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreItem.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/KXStationStorage.h"
#include "KX/KXStationStorageManager.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST_F(GLTest, GameManagerBuildsTheCatalogues)
{
	VYX scene(WIDTH, HEIGHT);
	testing::internal::CaptureStdout();
	auto gm = std::make_unique<KXGameManager>(&scene);
	std::string out = testing::internal::GetCapturedStdout();

	KXMarketManager* goods = gm->getMarketManager();
	ASSERT_NE(goods, nullptr);
	ASSERT_NE(gm->getSpecialItemManager(), nullptr);
	ASSERT_NE(gm->getOreManager(), nullptr);
	ASSERT_NE(gm->getShipEquipment(), nullptr);
	ASSERT_NE(gm->getGameItemManager(), nullptr);
	EXPECT_GT(gm->getSpecialItemManager()->getNumItems(), 0);
	EXPECT_GT(gm->getOreManager()->getNumItems(), 0);

	// "Adding:" and "Description:" for every good in file order, Antimatter
	// among them, and no complaint about the data or an icon.
	ASSERT_GE(goods->getItemIdx("Antimatter"), 0);
	size_t at = 0;
	for (int i = 0; i < goods->getNumItems(); i++)
	{
		std::string lines = std::string("Adding: ") + goods->getItem(i)->getName() +
							"\nDescription: " + goods->getItem(i)->getDescription() + "\n";
		at = out.find(lines, at);
		ASSERT_NE(at, std::string::npos) << lines;
	}
	for (const char* complaint : {"KeyDB", "UID already exists", "Could not open", "line skipped"})
	{
		EXPECT_EQ(out.find(complaint), std::string::npos) << complaint << " in:\n" << out;
	}

	// Icons are uploaded images of 32 x 32.
	EXPECT_EQ(goods->getItem("Antimatter")->getIcon()->getWidth(), 32);
	EXPECT_EQ(gm->getShipEquipment()->getEquipmentFromUID(EQUIP_WEAPON, 1)->getIcon()->getHeight(), 32);
	EXPECT_EQ(gm->getShipEquipment()->getEmptySlotIcon()->getWidth(), 32);
	EXPECT_EQ(gm->getOreManager()->getItem(0)->getIcon()->getWidth(), 32);
	EXPECT_EQ(gm->getSpecialItemManager()->getItemIcon(0)->getWidth(), 32);

	// The dispatcher and the storages reach the catalogues through the registry.
	int subType = -1;
	int id = -1;
	EXPECT_TRUE(gm->getGameItemManager()->findItemFromNameAndType(ITEM_GOODS, "Antimatter", &subType, &id));
	EXPECT_EQ(subType, goods->getItemIdx("Antimatter"));
	KXStationStorageManager storage(3);
	KXStationStorage* depot = storage.getSystemStorage(1, 1)[0];
	depot->addItem(ITEM_SHIP_EQUIPMENT, EQUIP_ENGINE, 1, 2);
	EXPECT_EQ(depot->getTotalWeight(), 2 * gm->getShipEquipment()->getEquipmentFromUID(EQUIP_ENGINE, 1)->getWeight());
	EXPECT_STREQ(depot->getItemName(0), gm->getShipEquipment()->getEquipmentFromUID(EQUIP_ENGINE, 1)->getName());

	testing::internal::CaptureStdout();
	gm.reset();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(getGameManager(), nullptr);
}
