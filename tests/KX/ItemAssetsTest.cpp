// ItemAssetsTest.cpp
// The shipped equipment databases, goods, ore and special-item lists and the
// built icons: they read cleanly and hold what the rest of the game relies on.
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentJumpdrive.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreItem.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/KXStarMapManager.h"
#include "VYXFileLoader.h"
#include "linuxhelper.h"
#include "support/ItemCatalogues.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The shipped catalogues, read once with their icon paths noted and their
// output kept.
struct ShippedCatalogues
{
	// All four managers are built with stdout captured, so ReadWithoutComplaint can search their
	// messages; each recording loader stores every icon path asked for, equipment icons kept apart
	// from the item icons of goods, ore and special items.
	ShippedCatalogues()
	{
		testing::internal::CaptureStdout();
		equipment = std::make_unique<KXShipEquipmentManager>(KXShipEquipmentManager::EQUIPMENT_FOLDER,
															 recordingIconLoader(&equipmentIcons));
		market = std::make_unique<KXMarketManager>(KXMarketManager::GOODS_FILE, recordingIconLoader(&itemIcons));
		ore = std::make_unique<KXOreManager>(KXOreManager::ORE_FILE, recordingIconLoader(&itemIcons));
		special = std::make_unique<KXSpecialItemManager>(KXSpecialItemManager::SPECIAL_ITEMS_FILE,
														 recordingIconLoader(&itemIcons));
		output = testing::internal::GetCapturedStdout();
	}

	std::vector<std::string> equipmentIcons;
	std::vector<std::string> itemIcons;
	std::unique_ptr<KXShipEquipmentManager> equipment;
	std::unique_ptr<KXMarketManager> market;
	std::unique_ptr<KXOreManager> ore;
	std::unique_ptr<KXSpecialItemManager> special;
	std::string output;
};

// A function-local static: the catalogues are read once, on first call, and shared by every test
// in this file.
const ShippedCatalogues& shipped()
{
	static ShippedCatalogues catalogues;
	return catalogues;
}

// Fetches a record by type and uid and casts it to the subtype, giving nullptr when the uid is
// absent or the record is of another class.
template <typename T> const T* record(int type, int uid)
{
	return dynamic_cast<const T*>(shipped().equipment->getEquipmentFromUID(type, uid));
}

// A tech modifier of 1.0 or less counts as made there; values between 1.0 and 1.1 are rejected
// elsewhere.
bool isMadeIn(const KXMarketItem& good, int tech)
{
	return good.getTechModifier(tech) <= 1.0f;
}
} // namespace

TEST(ItemAssets, ReadWithoutComplaint)
{
	const ShippedCatalogues& c = shipped();
	// Each string belongs to a loader's problem message; none may appear in the captured output.
	for (const char* complaint : {"KeyDB", "Unable to add equipment", "has no uid", "needed; line skipped",
								  "Could not open", "Unknown equipment type"})
	{
		EXPECT_EQ(c.output.find(complaint), std::string::npos) << complaint << " in:\n" << c.output;
	}
	for (int type = 0; type < NUM_EQUIP_TYPES; type++)
	{
		// Every equipment type needs at least three records.
		EXPECT_GE(c.equipment->getNumSubTypes(type), 3) << KXShipEquipmentManager::getTypeName(type);
		for (int i = 0; i < c.equipment->getNumSubTypes(type); i++)
		{
			const KXShipEquipment* r = c.equipment->getEquipment(type, i);
			// The literal None in a name or description fails.
			EXPECT_STRNE(r->getName(), "None");
			EXPECT_STRNE(r->getDescription(), "None") << r->getName();
			EXPECT_GT(r->getPrice(), 0) << r->getName();
			EXPECT_GT(r->getWeight(), 0) << r->getName();
			EXPECT_GT(r->getRarity(), 0.0f) << r->getName();
			for (int a = 0; a < r->getNumAttributes(); a++)
			{
				EXPECT_GE(r->getAttributeType(a), 0) << r->getName();
			}
		}
	}
	// "Adding:" and "Description:" for every good, in file order.
	size_t at = 0;
	// Each search starts from the previous hit, so the messages must appear in getItem index
	// order; a good printed out of order is not found.
	for (int i = 0; i < c.market->getNumItems(); i++)
	{
		std::string line = std::string("Adding: ") + c.market->getItem(i)->getName() + "\nDescription: ";
		at = c.output.find(line, at);
		ASSERT_NE(at, std::string::npos) << line;
	}
}

TEST(ItemAssets, RecordsOtherPartsRelyOn)
{
	const KXShipEquipmentManager& db = *shipped().equipment;
	// Every new ship's fitting, the NPC default fit and the miners' gun.
	for (auto [type, uid] :
		 {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 100}, {5, 1}, {6, 2}, {6, 101}})
	{
		EXPECT_NE(db.getEquipmentFromUID(type, uid), nullptr) << "(" << type << ", " << uid << ")";
	}
	// The starting missiles load the starting launcher.
	const auto* launcher = record<KXEquipmentLauncher>(EQUIP_LAUNCHER, 1);
	const auto* missile = record<KXEquipmentAmmo>(EQUIP_AMMO, 100);
	ASSERT_NE(launcher, nullptr);
	ASSERT_NE(missile, nullptr);
	EXPECT_EQ(missile->getAmmoType(), launcher->getAmmoType());
	EXPECT_GE(missile->getNumShots(), 1);

	// The miners' gun carries a mining yield.
	const KXShipEquipment* miner = db.getEquipmentFromUID(EQUIP_WEAPON, 101);
	bool yields = false;
	for (int a = 0; a < miner->getNumAttributes(); a++)
	{
		// Any mining-yield attribute with a positive modifier is enough.
		yields = yields || (miner->getAttributeType(a) == ATTRIB_MINING_YIELD && miner->getAttributeModifier(a) > 0);
	}
	EXPECT_TRUE(yields);

	// Every ammo type present, so weapons and launchers can be checked against it.
	std::set<int> ammoTypes;
	for (int i = 0; i < db.getNumSubTypes(EQUIP_AMMO); i++)
	{
		ammoTypes.insert(dynamic_cast<const KXEquipmentAmmo*>(db.getEquipment(EQUIP_AMMO, i))->getAmmoType());
	}
	bool hasBeam = false;
	for (int i = 0; i < db.getNumSubTypes(EQUIP_WEAPON); i++)
	{
		const auto* w = dynamic_cast<const KXEquipmentWeapon*>(db.getEquipment(EQUIP_WEAPON, i));
		ASSERT_NE(w, nullptr);
		EXPECT_GT(w->getDelay(), 0.0f) << w->getName();
		// Type 1 weapons need subtype 0 or 1 and a positive sustain; every other weapon must be
		// type 0 with subtype 0 to 2.
		if (w->getWeaponType() == 1)
		{
			hasBeam = true;
			EXPECT_TRUE(w->getWeaponSubType() == 0 || w->getWeaponSubType() == 1) << w->getName();
			EXPECT_GT(w->getSustain(), 0.0f) << w->getName();
		}
		else
		{
			EXPECT_EQ(w->getWeaponType(), 0) << w->getName();
			EXPECT_TRUE(w->getWeaponSubType() >= 0 && w->getWeaponSubType() <= 2) << w->getName();
		}
		// A negative ammo type means the weapon takes no ammo; otherwise some ammo record must
		// carry that type and the capacity must be positive.
		if (w->getAmmoType() >= 0)
		{
			EXPECT_EQ(ammoTypes.count(w->getAmmoType()), 1u) << w->getName();
			EXPECT_GT(w->getAmmoCapacity(), 0) << w->getName();
		}
	}
	EXPECT_TRUE(hasBeam);
	for (int i = 0; i < db.getNumSubTypes(EQUIP_LAUNCHER); i++)
	{
		const auto* l = dynamic_cast<const KXEquipmentLauncher*>(db.getEquipment(EQUIP_LAUNCHER, i));
		EXPECT_GT(l->getDelay(), 0.0f) << l->getName();
		EXPECT_GT(l->getLockTime(), 0.0f) << l->getName();
		EXPECT_GT(l->getLockRange(), 0.0f) << l->getName();
		EXPECT_GT(l->getAmmoCapacity(), 0) << l->getName();
		EXPECT_EQ(ammoTypes.count(l->getAmmoType()), 1u) << l->getName();
	}

	// Shops nearly always stock the cheapest record of a type: keep the
	// starting fit there, so every shop can replace it.
	for (int type : {0, 1, 2, 3, 4, 6, 7})
	{
		// The uid 1 record must be the cheapest of its type; adding a cheaper record breaks this.
		EXPECT_EQ(db.getEquipmentOfTypeOrderedByPrice(type).front(), db.getEquipmentFromUID(type, 1))
			<< KXShipEquipmentManager::getTypeName(type);
	}
}

TEST(ItemAssets, StartingJumpDriveReachesOsiwasNeighbours)
{
	// The star map is built inside a temporary config home, with its output discarded.
	TempConfigHome home;
	testing::internal::CaptureStdout();
	KXStarMapManager galaxy(nullptr);
	testing::internal::GetCapturedStdout();
	int osiwa = galaxy.findSystem("Osiwa");
	ASSERT_GE(osiwa, 0);
	point3df p = galaxy.getStarPosition(osiwa);
	std::vector<float> distances;
	for (int i = 0; i < galaxy.getNumStars(); i++)
	{
		point3df q = galaxy.getStarPosition(i);
		if (i != osiwa)
		{
			// Distances are scaled by 100 to compare with the drive range.
			distances.push_back(100.0f * distance(p, q));
		}
	}
	// After sorting, distances[3] is the fourth-nearest star, so a range covering it reaches at
	// least four systems; this needs at least four stars besides Osiwa.
	std::sort(distances.begin(), distances.end());
	const auto* drive = record<KXEquipmentJumpdrive>(EQUIP_JUMPDRIVE, 1);
	ASSERT_NE(drive, nullptr);
	// A few stars within one jump, so a new player has somewhere to go.
	EXPECT_GE(drive->getRange(), distances[3]);
}

TEST(ItemAssets, GoodsArePricedAndStockedSomewhere)
{
	const KXMarketManager& goods = *shipped().market;
	ASSERT_GE(goods.getNumItems(), 20);
	// Antimatter is held to stricter rules below.
	int antimatter = goods.getItemIdx("Antimatter");
	ASSERT_GE(antimatter, 0);
	for (int i = 0; i < goods.getNumItems(); i++)
	{
		const KXMarketItem& good = *goods.getItem(i);
		EXPECT_GE(good.getWeight(), 1) << good.getName();
		EXPECT_GE(good.getPrice(), 1) << good.getName();
		// Exactly five tech and three law modifiers, so the loops below stay in range.
		ASSERT_EQ(good.getNumTechModifiers(), 5) << good.getName();
		ASSERT_EQ(good.getNumLawModifiers(), 3) << good.getName();
		bool madeSomewhere = false;
		for (int tech = 0; tech < 5; tech++)
		{
			float t = good.getTechModifier(tech);
			// Made (full stock) or wanted (none): never the halved band between.
			EXPECT_TRUE(t <= 1.0f || t >= 1.1f) << good.getName() << " tech " << tech;
			EXPECT_GT(t, 0.0f) << good.getName();
			madeSomewhere = madeSomewhere || isMadeIn(good, tech);
		}
		for (int law = 0; law < 3; law++)
		{
			EXPECT_GT(good.getLawModifier(law), 0.0f) << good.getName();
		}
		// Antimatter: made under every tech type, not contraband, no law modifier above 1, weight
		// at most 5 and price at most 100.
		if (i == antimatter)
		{
			EXPECT_FALSE(good.isContraband());
			for (int tech = 0; tech < 5; tech++)
			{
				EXPECT_TRUE(isMadeIn(good, tech)) << "Antimatter in tech type " << tech;
			}
			for (int law = 0; law < 3; law++)
			{
				EXPECT_LE(good.getLawModifier(law), 1.0f) << "Antimatter under law type " << law;
			}
			EXPECT_LE(good.getWeight(), 5);
			EXPECT_LE(good.getPrice(), 100);
		}
		else if (!good.isContraband())
		{
			// Contraband goods are exempt from being made somewhere.
			EXPECT_TRUE(madeSomewhere) << good.getName();
		}
		// Names are unique: lookups by name find the first.
		EXPECT_EQ(goods.getItemIdx(good.getName()), i);
	}
}

TEST(ItemAssets, OreAndSpecialItems)
{
	const KXOreManager& ore = *shipped().ore;
	ASSERT_GE(ore.getNumItems(), 3);
	// Ore rarities act as a distribution: each positive and all summing to 1 within 1e-5.
	float sum = 0.0f;
	for (int i = 0; i < ore.getNumItems(); i++)
	{
		EXPECT_GT(ore.getItem(i)->getRarity(), 0.0f) << ore.getOreName(i);
		EXPECT_GE(ore.getOreWeight(i), 1) << ore.getOreName(i);
		sum += ore.getItem(i)->getRarity();
	}
	EXPECT_NEAR(sum, 1.0f, 1e-5f);

	const KXSpecialItemManager& special = *shipped().special;
	ASSERT_GE(special.getNumItems(), 5);
	for (int i = 0; i < special.getNumItems(); i++)
	{
		EXPECT_GE(special.getItemWeight(i), 1) << special.getItemName(i);
		// findItem by name must return this index, so no earlier item shares the name.
		EXPECT_EQ(special.findItem(special.getItemName(i)), i);
	}
}

TEST(ItemAssets, EveryIconIsBuiltAndDrawsSomething)
{
	const ShippedCatalogues& c = shipped();
	// The fallback icon path, compared as a string with each recorded equipment icon path.
	const std::string noIcon = loadFromHomeDir("/assets/images/equipmenticons/noicon.tga");
	std::vector<std::string> icons = c.equipmentIcons;
	for (const std::string& path : icons)
	{
		// Every stem has its own picture: none falls back to the no-icon one.
		EXPECT_NE(path, noIcon);
	}
	// Then every item icon, the fallback and every file in both icon folders are checked; a
	// repeated path is only read twice.
	icons.insert(icons.end(), c.itemIcons.begin(), c.itemIcons.end());
	icons.push_back(noIcon);
	// Every icon the tool makes, named by a record or not.
	for (const char* folder : {"/assets/images/equipmenticons", "/assets/images/itemicons"})
	{
		for (const auto& entry : std::filesystem::directory_iterator(loadFromHomeDir(folder)))
		{
			icons.push_back(entry.path().string());
		}
	}
	for (const std::string& path : icons)
	{
		VYXImageData image;
		// Each file must read as a 32 by 32 TGA with 4 bytes per pixel.
		ASSERT_TRUE(VYXFileLoader::readTGA(path.c_str(), image)) << path;
		EXPECT_EQ(image.width, 32) << path;
		EXPECT_EQ(image.height, 32) << path;
		ASSERT_EQ(image.bpp, 4) << path;
		std::set<unsigned int> colours;
		// Packs each pixel's four bytes into one integer so the set counts distinct colours; the i
		// + 3 bound stops before a short tail.
		for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
		{
			colours.insert(image.pixels[i] << 24 | image.pixels[i + 1] << 16 | image.pixels[i + 2] << 8 |
						   image.pixels[i + 3]);
		}
		// More than 50 distinct colours among the 1024 pixels.
		EXPECT_GT(colours.size(), 50u) << path << " is close to a flat fill";
	}
}
