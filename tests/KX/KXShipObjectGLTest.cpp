// KXShipObjectGLTest.cpp
// New ships of the built types with the game's own equipment database: the
// starting fitting, the statistics it gives, and the missiles put in the hold.
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShipWeapon.h"
#include "VYX.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"

namespace
{
// Fixture for new ships of the built types. Each test gets a GL context, a scene, a game manager
// that holds the equipment database, and the six built ship types.
class KXShipObjectGLTest : public GLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		// The game manager is built before the ship list and before any ship. The ships in this
		// file get their starting fitting and missiles from its database; KXShipObjectTest makes
		// no manager, and there the fitting stays empty.
		game = std::make_unique<KXGameManager>(&scene);
		ships = std::make_unique<KXShipList>(&scene);
		// Asserting the count stops each test early if the built list changes. The tests pick
		// types by name and by index 0, the Escape Pod.
		ASSERT_EQ(ships->getNumShips(), 6);
	}

	// Units of the starting missile (8, 100) in a hold.
	static int missiles(const KXShipObject& ship)
	{
		// Counts the ammunition records of UID 100 that are held as ship equipment items in the
		// ship's inventory.
		return ship.getInventory()->getItemAmount(ITEM_SHIP_EQUIPMENT, EQUIP_AMMO, 100);
	}

	// The scene is declared before the two pointers, so it is built first and destroyed last. Both
	// the game manager and the ship list keep its address.
	VYX scene{WIDTH, HEIGHT};
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXShipList> ships;
};

// The fitted record of a category and slot names (type, UID).
void expectRecord(const KXShipEquipment* item, int type, int uid)
{
	// ASSERT inside a void helper returns only from the helper. The calling test carries on and
	// logs the failure.
	ASSERT_NE(item, nullptr) << "type " << type;
	EXPECT_EQ(item->getType(), type);
	EXPECT_EQ(item->getUID(), uid);
}
} // namespace

TEST_F(KXShipObjectGLTest, NewShrikeCarriesTheStartingFitting)
{
	KXShip* shrike = ships->getShipByName("Shrike");
	ASSERT_NE(shrike, nullptr);
	KXShipObject ship(&scene, nullptr, shrike);
	// This loop relies on the single-slot categories having consecutive values from EQUIP_ENGINE
	// to EQUIP_SHIELDS. Each of them must hold the record with UID 1 in slot 0.
	for (int type = EQUIP_ENGINE; type <= EQUIP_SHIELDS; type++)
	{
		expectRecord(ship.getEquipment(type, 0), type, 1);
	}
	ASSERT_EQ(ship.getNumWeapons(), shrike->getNumGuns());
	for (int i = 0; i < ship.getNumWeapons(); i++)
	{
		expectRecord(ship.getWeapon(i), EQUIP_WEAPON, 1);
		// Each gun slot takes its mount from the type's gun position with the same index.
		EXPECT_EQ(ship.getShipWeapon(i)->getPosition().x, shrike->getGunPos(i).x);
	}
	ASSERT_EQ(ship.getNumLaunchers(), 1);
	expectRecord(ship.getLauncher(0), EQUIP_LAUNCHER, 1);
	EXPECT_EQ(ship.getNumModules(), shrike->getNumModules());
	// The type's module slots exist but start empty.
	EXPECT_EQ(ship.getModule(0), nullptr);
	// One unit for Shrike's single rack. Kodiak's two racks give two in the next test.
	EXPECT_EQ(missiles(ship), 1);

	// the starting records multiply by 1: the live values are the base values
	EXPECT_EQ(ship.getMaxHull(), shrike->getMaxHull());
	EXPECT_EQ(ship.getMaxShields(), shrike->getMaxShields());
	EXPECT_EQ(ship.getMaxEnergy(), shrike->getMaxEnergy());
	EXPECT_EQ(ship.getCurHull(), shrike->getMaxHull());
	EXPECT_EQ(ship.getCurEnergy(), shrike->getMaxEnergy());
	EXPECT_FLOAT_EQ(ship.getMaxVelocity(), shrike->getMaxVelocity());
	EXPECT_FLOAT_EQ(ship.getMaxEngineRate(), shrike->getEngineRate());
	EXPECT_EQ(ship.getWeightCapacity(), shrike->getWeightCapacity());
	// With only the starting records fitted, the live jump range equals the base range.
	EXPECT_GT(ship.getJumpRange(), 0.0f);
	EXPECT_FLOAT_EQ(ship.getJumpRange(), ship.getBaseJumpRange());
	// The hit radius is the model's radius after scaling, which the ship-list test checks.
	EXPECT_FLOAT_EQ(ship.getHitRadius(), shrike->getModel()->getMaxRadius());
	EXPECT_GE(ship.getMaxEnergy(), 10) << "shields recharge only from 10 energy";
	// Full energy must pay for at least one shot from gun 0.
	EXPECT_GE(static_cast<float>(ship.getMaxEnergy()), ship.getWeapon(0)->getEnergyUsage());
}

TEST_F(KXShipObjectGLTest, AmmunitionOnEverySetShip)
{
	KXShip* kodiak = ships->getShipByName("Kodiak");
	ASSERT_EQ(kodiak->getNumLaunchers(), 2);
	// Type 0 is the Escape Pod, which has no launcher.
	KXShipObject ship(&scene, nullptr, ships->getShip(0));
	EXPECT_EQ(missiles(ship), 0) << "the pod has no rack";
	// Each setShip adds one missile per rack of the new type to what is already in the hold: 0,
	// then 2, then 4.
	ship.setShip(kodiak);
	EXPECT_EQ(missiles(ship), 2);
	ship.setShip(kodiak);
	EXPECT_EQ(missiles(ship), 4) << "the hold is not emptied by a new type";
	EXPECT_LE(ship.getInventory()->getTotalWeight(), ship.getWeightCapacity());
	EXPECT_EQ(ship.getNumLaunchers(), 2);
	// The rebuilt launcher slots point back at this ship.
	EXPECT_EQ(ship.getShipLauncher(1)->getOwner(), &ship);
}

TEST_F(KXShipObjectGLTest, EveryTypeFlyableWithItsStartingFitting)
{
	for (int i = 0; i < ships->getNumShips(); i++)
	{
		KXShip* type = ships->getShip(i);
		SCOPED_TRACE(type->getName());
		// The ship is destroyed at the end of each pass, so only one ship is in the scene at a
		// time.
		KXShipObject ship(&scene, nullptr, type);
		EXPECT_GE(ship.getMaxEnergy(), 10);
		EXPECT_GT(ship.getMaxHull(), 0);
		EXPECT_GT(ship.getMaxShields(), 0);
		// 75 is the speed that the ship-list test keeps below missile speed.
		EXPECT_LT(ship.getMaxVelocity(), 75.0f);
		EXPECT_LE(ship.getInventory()->getTotalWeight(), ship.getWeightCapacity());
	}
}
