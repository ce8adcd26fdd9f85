// KXShipObjectTest.cpp
// A ship instance's equipment slots and the statistics worked out from them,
// on a fixture type loaded without GL (no texture, no flame frames).
#include "KX/KXShipObject.h"

#include "KX/KXEquipmentArmor.h"
#include "KX/KXEquipmentCapacitor.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentJumpdrive.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXEquipmentShields.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXShip.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipWeapon.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// One equipment record of each kind, each with a single number set. Each module carries one
// attribute. `unknown` carries the id -1, which names no attribute, plus a mining-yield bonus.
struct Records
{
	KXEquipmentArmor armour15;
	KXEquipmentCapacitor capacitor125;
	KXEquipmentShields shields2;
	KXEquipmentEngine engine05;
	KXEquipmentJumpdrive drive900;
	KXEquipmentModule armourPlus, capacitorPlus, enginePlus, rangePlus, unknown;
	KXEquipmentWeapon gun;

	// The values are chosen so that each expected figure in StatisticsFromTheFittedEquipment is
	// easy to work back.
	Records()
	{
		armour15.setCapacity(1.5f);
		capacitor125.setCapacity(1.25f);
		shields2.setCapacity(2.0f);
		engine05.setOutputRate(0.5f);
		drive900.setRange(900.0f);
		armourPlus.addAttribute(ATTRIB_ARMOR_MAX, 0.2f);
		capacitorPlus.addAttribute(ATTRIB_CAPACITOR_MAX, 0.3f);
		enginePlus.addAttribute(ATTRIB_ENGINE_RATE, 0.25f);
		rangePlus.addAttribute(ATTRIB_JUMP_RANGE, 0.5f);
		// Id -1 must be skipped by the statistics. Only the 0.4 mining yield added next counts.
		unknown.addAttribute(-1, 5.0f);
		unknown.addAttribute(ATTRIB_MINING_YIELD, 0.4f);
	}
};

// Loads the stats.def fixture type with no GL context, so the type has no texture and no flame
// frames.
class KXShipObjectTest : public testing::Test
{
protected:
	void SetUp() override
	{
		testing::internal::CaptureStdout(); // the fixture's missing pictures are reported
		ASSERT_TRUE(type.loadShip(&scene, (std::string(VANTREL_TEST_DATA_DIR) + "/ships/stats.def").c_str()));
		// The captured text is dropped; only the load's result is checked.
		testing::internal::GetCapturedStdout();
	}

	// A ship of the fixture type with nothing fitted.
	std::unique_ptr<KXShipObject> bareShip()
	{
		// removeAllEquipment leaves every slot empty, whatever the constructor fitted, so each
		// case starts from the bare base values.
		auto ship = std::make_unique<KXShipObject>(&scene, nullptr, &type);
		ship->removeAllEquipment();
		return ship;
	}

	// The scene is declared before `type`, which loads its model into the scene, so the scene
	// outlives it.
	VYX scene{640, 480};
	KXShip type;
	Records r;
};
} // namespace

TEST_F(KXShipObjectTest, StatisticsFromTheFittedEquipment)
{
	// One case per fitting: the fitting lambda and the five maxima expected afterwards.
	struct Case
	{
		const char* name;
		std::function<void(KXShipObject&, Records&)> fit;
		int hull, shields, energy;
		float engineRate, jumpRange;
	};
	// The expected numbers imply base values of 100 hull, 50 energy, 40 shields and 8 engine rate.
	// With no armour the hull is 10. Armour: 100 × (1.5 + 0.2) = 170. Energy: 50 × 1.55 = 77.5,
	// truncated to 77. Shields: 40 × 2 = 80. Engine: 8 × (0.5 + 0.25) = 6, and a module alone
	// gives 8 × 0.25 = 2. Jump: 900 × 1.5 = 1350. A capacitor or range bonus with no base record
	// gives 0.
	const Case cases[] = {
		{"nothing fitted", [](KXShipObject&, Records&) {}, 10, 0, 0, 0.0f, 0.0f},
		{"armour 1.5 and +0.2",
		 [](KXShipObject& s, Records& r)
		 {
			 s.setArmor(&r.armour15);
			 s.setModule(1, &r.armourPlus);
		 },
		 170, 0, 0, 0.0f, 0.0f},
		{"capacitor 1.25 and +0.3 (77.5 truncated)",
		 [](KXShipObject& s, Records& r)
		 {
			 s.setCapacitor(&r.capacitor125);
			 s.setModule(0, &r.capacitorPlus);
		 },
		 10, 0, 77, 0.0f, 0.0f},
		{"capacitor sum without a capacitor", [](KXShipObject& s, Records& r) { s.setModule(0, &r.capacitorPlus); }, 10,
		 0, 0, 0.0f, 0.0f},
		{"shields 2.0", [](KXShipObject& s, Records& r) { s.setShields(&r.shields2); }, 10, 80, 0, 0.0f, 0.0f},
		{"engine 0.5 and +0.25",
		 [](KXShipObject& s, Records& r)
		 {
			 s.setEngine(&r.engine05);
			 s.setModule(0, &r.enginePlus);
		 },
		 10, 0, 0, 6.0f, 0.0f},
		{"engine sum alone", [](KXShipObject& s, Records& r) { s.setModule(0, &r.enginePlus); }, 10, 0, 0, 2.0f, 0.0f},
		{"jump drive and +0.5",
		 [](KXShipObject& s, Records& r)
		 {
			 s.setJumpdrive(&r.drive900);
			 s.setModule(0, &r.rangePlus);
		 },
		 10, 0, 0, 0.0f, 1350.0f},
		{"range sum without a drive", [](KXShipObject& s, Records& r) { s.setModule(0, &r.rangePlus); }, 10, 0, 0, 0.0f,
		 0.0f},
		{"an unknown attribute adds nothing", [](KXShipObject& s, Records& r) { s.setModule(0, &r.unknown); }, 10, 0, 0,
		 0.0f, 0.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<KXShipObject> ship = bareShip();
		// Passes the fixture's records by reference, so modules stay owned by the fixture and
		// outlive each case's ship.
		Records& rec = r;
		c.fit(*ship, rec);
		EXPECT_EQ(ship->getMaxHull(), c.hull);
		EXPECT_EQ(ship->getMaxShields(), c.shields);
		EXPECT_EQ(ship->getMaxEnergy(), c.energy);
		EXPECT_FLOAT_EQ(ship->getMaxEngineRate(), c.engineRate);
		EXPECT_FLOAT_EQ(ship->getJumpRange(), c.jumpRange);
		// untouched by these records
		EXPECT_FLOAT_EQ(ship->getMaxVelocity(), 20.0f);
		EXPECT_EQ(ship->getWeightCapacity(), 200);
		EXPECT_TRUE(ship->isAttributesComputed());
	}
	std::unique_ptr<KXShipObject> ship = bareShip();
	ship->setModule(0, &r.unknown);
	// The mining yield takes the module value with no base multiplier. The -1 attribute beside it
	// is ignored.
	EXPECT_FLOAT_EQ(ship->getMiningYeild(), 0.4f) << "the mining yield is the plain sum";
}

// Current values are checked against the maxima from the 1.25 capacitor plus the 0.3 module (77),
// and from the 2.0 shields (80).
TEST_F(KXShipObjectTest, CurrentValuesAreClampedToTheMaxima)
{
	std::unique_ptr<KXShipObject> ship = bareShip();
	ship->setCapacitor(&r.capacitor125);
	ship->setModule(0, &r.capacitorPlus);
	// setCurEnergy clamps to the range 0 to the current maximum: -5 becomes 0 and 1000000 becomes
	// 77.
	ship->setCurEnergy(-5);
	EXPECT_EQ(ship->getCurEnergy(), 0);
	ship->setCurEnergy(1000000);
	EXPECT_EQ(ship->getCurEnergy(), 77);
	// energy is not clamped when the maximum falls
	ship->removeModule(0);
	// 50 × 1.25 = 62.5, truncated to 62. The stored 77 is left above the new maximum.
	EXPECT_EQ(ship->getMaxEnergy(), 62);
	EXPECT_EQ(ship->getCurEnergy(), 77);

	ship->setShields(&r.shields2);
	ship->setCurShields(500);
	EXPECT_EQ(ship->getCurShields(), 80);
	ship->removeShields();
	// Removing the shields triggers a recompute, which pulls the current shields down to the new
	// maximum of 0.
	EXPECT_EQ(ship->getCurShields(), 0) << "no shields: clamped by the next recompute";
	ship->setCurHull(5000);
	EXPECT_EQ(ship->getCurHull(), 5000) << "hull is set unclamped";
	// An explicit recompute clamps the hull to its unarmoured maximum of 10.
	ship->computeAttributes();
	EXPECT_EQ(ship->getCurHull(), 10);
}

TEST_F(KXShipObjectTest, SlotsByCategory)
{
	std::unique_ptr<KXShipObject> ship = bareShip();
	// Slot counts for category values 0 to 8. Five single slots, then 2, 3 and 2 slots. Category 8
	// has none, and so does any value out of range, such as -1.
	const int counts[] = {1, 1, 1, 1, 1, 2, 3, 2, 0};
	for (int c = 0; c < 9; c++)
	{
		EXPECT_EQ(ship->getNumEquipment(c), counts[c]) << "category " << c;
	}
	EXPECT_EQ(ship->getNumEquipment(-1), 0);

	// the slot argument is ignored for the single slots
	EXPECT_TRUE(ship->setEquipment(EQUIP_ENGINE, 5, &r.engine05));
	// Fails with slot 0 even though slot 5 was used above. The one engine slot is already taken.
	EXPECT_FALSE(ship->setEquipment(EQUIP_ENGINE, 0, &r.engine05)) << "occupied";
	EXPECT_EQ(ship->getEquipment(EQUIP_ENGINE, 3), &r.engine05);
	EXPECT_EQ(ship->removeEquipment(EQUIP_ENGINE, 7), &r.engine05);
	EXPECT_EQ(ship->getEngine(), nullptr);
	EXPECT_EQ(ship->removeEquipment(EQUIP_ENGINE, 0), nullptr) << "empty";

	// records go only into their own kind of slot
	EXPECT_FALSE(ship->setEquipment(EQUIP_ENGINE, 0, &r.armour15));
	// Category 8 has no slots, so even a fitting record is refused.
	EXPECT_FALSE(ship->setEquipment(8, 0, &r.armourPlus));
	EXPECT_TRUE(ship->setEquipment(EQUIP_MODULE, 1, &r.armourPlus));
	EXPECT_FALSE(ship->setEquipment(EQUIP_MODULE, 1, &r.enginePlus)) << "occupied";
	// The module category has slots 0 and 1 only.
	EXPECT_FALSE(ship->setEquipment(EQUIP_MODULE, 2, &r.enginePlus)) << "no such slot";
	EXPECT_EQ(ship->getEquipment(EQUIP_MODULE, 2), nullptr);
	EXPECT_EQ(ship->removeEquipment(EQUIP_MODULE, -1), nullptr);

	// gun slots keep their mounts; a fitted gun blocks the slot
	ASSERT_EQ(ship->getNumWeapons(), 3);
	// The three gun slots keep the type's mount positions, even with no gun fitted.
	EXPECT_EQ(ship->getShipWeapon(2)->getPosition().y, 0.3f);
	EXPECT_EQ(ship->getShipWeapon(0)->getOwner(), ship.get());
	EXPECT_TRUE(ship->setWeapon(0, &r.gun));
	// setWeapon and setEquipment with EQUIP_WEAPON share the same slot, so the second call is
	// refused.
	EXPECT_FALSE(ship->setEquipment(EQUIP_WEAPON, 0, &r.gun));
	EXPECT_EQ(ship->getWeapon(0), &r.gun);
	EXPECT_EQ(ship->removeWeapon(0), &r.gun);
	// Index 3 is one past the three gun slots.
	EXPECT_FALSE(ship->setWeapon(3, &r.gun));
	EXPECT_EQ(ship->getShipLauncher(1)->getPosition().z, -0.3f);
	// A new ship starts with launcher slot 0 active.
	EXPECT_EQ(ship->getActiveLauncher(), ship->getShipLauncher(0));

	ship->setEquipment(EQUIP_ARMOR, 0, &r.armour15);
	ship->removeAllEquipment();
	EXPECT_EQ(ship->getArmor(), nullptr);
	EXPECT_EQ(ship->getModule(1), nullptr);
}

TEST_F(KXShipObjectTest, LifeInTheScene)
{
	// The ship adds one light to the scene. Taking the count first lets the end of the test check
	// that the light is removed.
	const int lights = scene.getLights()->size();
	{
		KXShipObject ship(&scene, nullptr, &type);
		EXPECT_EQ(scene.getLights()->size(), lights + 1);
		ASSERT_NE(ship.getShipObject(), nullptr);
		EXPECT_EQ(ship.getShipObject()->getModel(), type.getObject()->getModel());
		EXPECT_EQ(scene.getObjects()->size(), 1);
		EXPECT_FLOAT_EQ(ship.getHitRadius(), type.getModel()->getMaxRadius());
		EXPECT_TRUE(ship.getLight()->isVisible());
		// no equipment database here: the fitting stays empty and the base
		// hull is clamped to the unarmoured maximum
		EXPECT_EQ(ship.getArmor(), nullptr);
		EXPECT_EQ(ship.getMaxHull(), 10);
		EXPECT_EQ(ship.getCurHull(), 10);

		// Leaving spaceflight hides the ship's object and its light. Coming back shows the object
		// again.
		ship.removeShipFromSpaceflight();
		EXPECT_FALSE(ship.getShipObject()->isVisible());
		EXPECT_FALSE(ship.getLight()->isVisible());
		ship.addShipToSpaceFlight();
		EXPECT_TRUE(ship.getShipObject()->isVisible());

		testing::internal::CaptureStdout();
		// Setting a type again replaces the scene object and reports it. The count stays at one
		// because the old object is removed.
		ship.setShip(&type);
		EXPECT_NE(testing::internal::GetCapturedStdout().find("Setting Ship Object to Null!"), std::string::npos);
		EXPECT_EQ(scene.getObjects()->size(), 1) << "the old object left the scene";
		// A null type is ignored, and the ship keeps its old type.
		ship.setShip(nullptr);
		EXPECT_EQ(ship.getShip(), &type);

		// removeShip takes the object out of the scene and hides the light, while the ship itself
		// lives on.
		ship.removeShip();
		EXPECT_EQ(ship.getShipObject(), nullptr);
		EXPECT_EQ(scene.getObjects()->size(), 0);
		EXPECT_FALSE(ship.getLight()->isVisible());
	}
	EXPECT_EQ(scene.getLights()->size(), lights) << "a deleted ship takes its light with it";
}
