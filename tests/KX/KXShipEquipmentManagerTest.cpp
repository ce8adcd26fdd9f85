// KXShipEquipmentManagerTest.cpp
// The equipment database read from small databases written for each test:
// records and their keys, duplicates, price order, texts and the layout of
// the information block (drawn by pixels in KXShipEquipmentManagerGLTest).
#include "KX/KXShipEquipmentManager.h"

#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXShipEquipment.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds one KeyDB record: the keys sit between a "start" and an "end" line, so each key string
// the caller passes must already end in a newline.
std::string record(const std::string& keys)
{
	return "start\n" + keys + "end\n";
}

std::string weapon(int uid, const std::string& name, int price = 100)
{
	// A complete record with an empty attribute list. Tests write it into other databases too,
	// such as engines.db, so it is not tied to weapons.
	return record("uid=" + std::to_string(uid) + "\nname=" + name +
				  "\ndescription=d\nweight=5\nprice=" + std::to_string(price) + "\nicon=gun\nattributes=\n");
}

// Reads the databases written into dir; output (KeyDB complaints about the
// files a test leaves out, duplicate messages) goes to *out.
std::unique_ptr<KXShipEquipmentManager> readDatabases(const HomeTempDir& dir, std::string* out,
													  std::vector<std::string>* icons = nullptr)
{
	// This vector receives icon paths when the caller asks for none. It is static so the pointer
	// given to the loader stays valid for the life of the manager.
	static std::vector<std::string> ignored;
	// Capture begins before construction, so every complaint printed while loading lands in *out.
	// It is ended before returning, so later output reaches stdout again.
	testing::internal::CaptureStdout();
	auto manager =
		std::make_unique<KXShipEquipmentManager>(dir.rel("eq").c_str(), recordingIconLoader(icons ? icons : &ignored));
	*out = testing::internal::GetCapturedStdout();
	return manager;
}

std::vector<std::string> namesOf(const std::vector<KXShipEquipment*>& list)
{
	// Keeps list order, so an ordering check compares plain vectors of names.
	std::vector<std::string> names;
	for (KXShipEquipment* r : list)
	{
		names.push_back(r->getName());
	}
	return names;
}

// A measure of 6 pixels per character.
int sixPerChar(const char* text)
{
	// A fixed-width measure keeps layout numbers easy to trace: "Ion Drive" is 9 characters, so 54
	// pixels.
	return 6 * static_cast<int>(std::strlen(text));
}
} // namespace

TEST(KXShipEquipmentManager, RepeatedUidWithinTypeDropsTheLaterRecord)
{
	HomeTempDir dir;
	ASSERT_TRUE(dir.write("eq/weapons.db", weapon(1, "First") + weapon(2, "Second") + weapon(1, "Third")));
	// The same UID in another type is no clash.
	ASSERT_TRUE(dir.write("eq/engines.db", weapon(1, "Engine One")));
	std::string out;
	auto db = readDatabases(dir, &out);
	// The third record repeats UID 1 within weapons. It is refused with this message, while
	// "First" keeps the UID.
	EXPECT_NE(out.find("Unable to add equipment \"Third\". UID already exists for equipment type.\n"),
			  std::string::npos);
	ASSERT_EQ(db->getNumSubTypes(EQUIP_WEAPON), 2);
	// The total counts every type: two weapons plus the one engine.
	EXPECT_EQ(db->getNumEquipment(), 3);
	EXPECT_STREQ(db->getEquipmentFromUID(EQUIP_WEAPON, 1)->getName(), "First");
	EXPECT_STREQ(db->getEquipmentFromUID(EQUIP_ENGINE, 1)->getName(), "Engine One");
	// The sub-type index is the record's position within its type. UID 2 is the second weapon
	// kept, so 1; an unknown UID or type gives -1.
	EXPECT_EQ(db->getEquipmentSubTypeFromUID(EQUIP_WEAPON, 2), 1);
	EXPECT_EQ(db->getEquipmentSubTypeFromUID(EQUIP_WEAPON, 3), -1);
	EXPECT_EQ(db->getEquipmentSubTypeFromUID(9, 1), -1);
	EXPECT_EQ(db->getEquipment(EQUIP_WEAPON, 2), nullptr);
	EXPECT_EQ(db->getEquipment(-1, 0), nullptr);
	// With three records in all, global index 3 is past the end.
	EXPECT_EQ(db->getEquipment(3), nullptr);
	// Load order: engines before weapons.
	EXPECT_STREQ(db->getEquipment(0)->getName(), "Engine One");
	EXPECT_EQ(db->getEquipment(1)->getType(), EQUIP_WEAPON);
}

TEST(KXShipEquipmentManager, ReadsCommonAndKindKeys)
{
	HomeTempDir dir;
	ASSERT_TRUE(dir.write("eq/weapons.db",
						  record("uid=4\nname=Burst Laser\ndescription=Fast.\nweight=12\nprice=900\nicon=nosuchicon\n"
								 "rarity=0.25\nweapontype=1\nweaponsubtype=1\nammotype=-1\nammocapacity=30\n"
								 "damage=14\nenergyusage=7.5\ndelay=0.4\nsustain=1.5\nvelocity=220\n"
								 "attributes=ATTRIB_SHIP_VELOCITY:0.1, NOT_AN_ATTRIBUTE :0.5,ATTRIB_CARGO_MAX\n")));
	ASSERT_TRUE(dir.write("eq/launchers.db",
						  record("uid=1\nname=Rack\ndescription=R\nweight=30\nprice=500\nicon=rack\nammotype=3\n"
								 "delay=2\nlocktime=1.5\nlockrange=800\nlockangle=30\nlaunchercapacity=4\n"
								 "ammocapacity=2\nattributes=\n")));
	// Missing keys keep their defaults; a record without uid is dropped.
	ASSERT_TRUE(dir.write("eq/engines.db", record("uid=3\n") + record("name=Nameless\n")));
	ASSERT_TRUE(dir.write("eq/modules.db", record("uid=1\nname=Cargo Pod\nmoduletype=CARGO\nicon=pod\n")));
	std::string out;
	std::vector<std::string> icons;
	auto db = readDatabases(dir, &out, &icons);

	auto* w = dynamic_cast<KXEquipmentWeapon*>(db->getEquipmentFromUID(EQUIP_WEAPON, 4));
	ASSERT_NE(w, nullptr);
	EXPECT_STREQ(w->getName(), "Burst Laser");
	EXPECT_STREQ(w->getDescription(), "Fast.");
	EXPECT_EQ(w->getWeight(), 12);
	EXPECT_EQ(w->getPrice(), 900);
	EXPECT_FLOAT_EQ(w->getRarity(), 0.25f);
	EXPECT_EQ(w->getWeaponType(), 1);
	EXPECT_EQ(w->getWeaponSubType(), 1);
	EXPECT_EQ(w->getAmmoType(), -1);
	EXPECT_EQ(w->getAmmoCapacity(), 30);
	EXPECT_EQ(w->getDamage(), 14);
	EXPECT_FLOAT_EQ(w->getEnergyUsage(), 7.5f);
	EXPECT_FLOAT_EQ(w->getDelay(), 0.4f);
	EXPECT_FLOAT_EQ(w->getSustain(), 1.5f);
	EXPECT_FLOAT_EQ(w->getVelocity(), 220.0f);
	// The attribute list: the unknown text keeps its pair as -1, the part
	// without a colon is skipped.
	ASSERT_EQ(w->getNumAttributes(), 2);
	// The attributes text splits on commas with spaces trimmed. "NOT_AN_ATTRIBUTE :0.5" still
	// gives a pair, and "ATTRIB_CARGO_MAX" has no colon and adds none.
	EXPECT_EQ(w->getAttributeType(0), ATTRIB_SHIP_VELOCITY);
	EXPECT_FLOAT_EQ(w->getAttributeModifier(0), 0.1f);
	EXPECT_EQ(w->getAttributeType(1), -1);
	EXPECT_FLOAT_EQ(w->getAttributeModifier(1), 0.5f);
	// Asking past the count reads -1 with a modifier of 0.
	EXPECT_EQ(w->getAttributeType(2), -1);
	EXPECT_FLOAT_EQ(w->getAttributeModifier(2), 0.0f);

	auto* l = dynamic_cast<KXEquipmentLauncher*>(db->getEquipmentFromUID(EQUIP_LAUNCHER, 1));
	ASSERT_NE(l, nullptr);
	EXPECT_EQ(l->getAmmoType(), 3);
	EXPECT_FLOAT_EQ(l->getDelay(), 2.0f);
	EXPECT_FLOAT_EQ(l->getLockTime(), 1.5f);
	EXPECT_FLOAT_EQ(l->getLockRange(), 800.0f);
	EXPECT_FLOAT_EQ(l->getLockAngle(), 30.0f);
	EXPECT_EQ(l->getLauncherCapacity(), 4);
	EXPECT_EQ(l->getAmmoCapacity(), 2);

	// Of the two engine records only the one with a uid survives. Every key it lacks reads as its
	// default: "None" texts, price 0, rarity and output rate 1.
	ASSERT_EQ(db->getNumSubTypes(EQUIP_ENGINE), 1);
	auto* e = dynamic_cast<KXEquipmentEngine*>(db->getEquipment(EQUIP_ENGINE, 0));
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->getName(), "None");
	EXPECT_STREQ(e->getDescription(), "None");
	EXPECT_EQ(e->getPrice(), 0);
	EXPECT_FLOAT_EQ(e->getRarity(), 1.0f);
	EXPECT_FLOAT_EQ(e->getOutputRate(), 1.0f);
	EXPECT_EQ(e->getNumAttributes(), 0);
	EXPECT_NE(out.find("has no uid; record dropped"), std::string::npos) << out;

	auto* m = dynamic_cast<KXEquipmentModule*>(db->getEquipmentFromUID(EQUIP_MODULE, 1));
	ASSERT_NE(m, nullptr);
	// "CARGO" reads as module type -1.
	EXPECT_EQ(m->getModuleType(), -1);

	// A stem without a file falls back to the no-icon picture; so does a
	// record without an icon key. The empty-slot picture comes first.
	ASSERT_FALSE(icons.empty());
	// The loader is called first for the empty-slot picture, then once per record. Every later
	// path is under the icon folder, whether or not the named stem has a file.
	EXPECT_NE(icons[0].find("/assets/images/equipmenticons/emptyslot.tga"), std::string::npos);
	for (size_t i = 1; i < icons.size(); i++)
	{
		EXPECT_NE(icons[i].find("/assets/images/equipmenticons/"), std::string::npos) << icons[i];
	}
	EXPECT_NE(db->getEmptySlotIcon(), nullptr);
	EXPECT_NE(w->getIcon(), nullptr);
}

TEST(KXShipEquipmentManager, NonPairLineInsideRecordIsReportedByKeyDB)
{
	HomeTempDir dir;
	// A comment line outside a record passes silently; the one inside the record is reported.
	ASSERT_TRUE(dir.write("eq/ammo.db", "# comments between records are quiet\n" +
											record("uid=100\nname=Missile\n# but not inside one\n")));
	std::string out;
	auto db = readDatabases(dir, &out);
	EXPECT_NE(out.find("KeyDB error in file"), std::string::npos);
	// A second search starting past the first match must fail: KeyDB reports exactly once. The
	// record is still loaded, as the count below shows.
	EXPECT_EQ(out.find("KeyDB error in file", out.find("KeyDB error in file") + 1), std::string::npos);
	EXPECT_EQ(db->getNumSubTypes(EQUIP_AMMO), 1);
}

TEST(KXShipEquipmentManager, OrdersByPriceWithTheSwapRule)
{
	struct Case
	{
		std::vector<std::pair<std::string, int>> records; // name, price in load order
		std::vector<std::string> expected;
	};
	// Equal prices do not keep load order: with all prices equal the first record moves behind the
	// rest ("A" last). A strictly falling list comes back fully reversed, and a single record
	// stays as it is.
	const Case cases[] = {
		{{{"A", 300}, {"B", 100}, {"C", 300}}, {"B", "C", "A"}},
		{{{"A", 0}, {"B", 0}, {"C", 0}}, {"B", "C", "A"}},
		{{{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}, {"B", "C", "D", "A"}},
		{{{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}}, {"D", "C", "B", "A"}},
		{{{"Only", 7}}, {"Only"}},
	};
	for (const Case& c : cases)
	{
		HomeTempDir dir;
		std::string text;
		int uid = 1;
		for (const auto& [name, price] : c.records)
		{
			text += weapon(uid++, name, price);
		}
		ASSERT_TRUE(dir.write("eq/weapons.db", text));
		std::string out;
		auto db = readDatabases(dir, &out);
		EXPECT_EQ(namesOf(db->getEquipmentOfTypeOrderedByPrice(EQUIP_WEAPON)), c.expected);
	}
	HomeTempDir empty;
	std::string out;
	// A directory with no databases loads nothing but still has all nine types. Type 9 is out of
	// range and gives an empty list rather than failing.
	auto db = readDatabases(empty, &out);
	EXPECT_TRUE(db->getEquipmentOfTypeOrderedByPrice(EQUIP_WEAPON).empty());
	EXPECT_TRUE(db->getEquipmentOfTypeOrderedByPrice(9).empty());
	EXPECT_EQ(db->getNumEquipment(), 0);
	EXPECT_EQ(db->getNumTypes(), 9);
}

TEST(KXShipEquipmentManager, TypeAndAttributeTexts)
{
	EXPECT_STREQ(KXShipEquipmentManager::getTypeText(0), "EQUIP_ENGINE");
	// Any index outside 0 to 8, including -1, maps to the unknown text.
	EXPECT_STREQ(KXShipEquipmentManager::getTypeText(9), "EQUIP_UNKNOWN");
	EXPECT_STREQ(KXShipEquipmentManager::getTypeText(-1), "EQUIP_UNKNOWN");
	EXPECT_STREQ(KXShipEquipmentManager::getTypeName(2), "Jump Drive");
	EXPECT_STREQ(KXShipEquipmentManager::getTypeName(8), "Ammunition");
	EXPECT_STREQ(KXShipEquipmentManager::getTypeName(9), "Unknown");
	EXPECT_EQ(KXShipEquipmentManager::getTypeFromText("EQUIP_AMMO"), 8);
	// Only the enum text converts back; the display name "Ammunition" gives -1.
	EXPECT_EQ(KXShipEquipmentManager::getTypeFromText("Ammunition"), -1);
	EXPECT_STREQ(KXShipEquipmentManager::getAttribText(19), "ATTRIB_MINING_YIELD");
	// Display names are compared exactly as the manager stores them.
	EXPECT_STREQ(KXShipEquipmentManager::getAttribName(7), "Sheild Charge Rate");
	EXPECT_STREQ(KXShipEquipmentManager::getAttribName(20), "Unknown Attribute");
	EXPECT_STREQ(KXShipEquipmentManager::getAttribText(-1), "ATTRIB_UNKNOWN");
	EXPECT_EQ(KXShipEquipmentManager::getAttribFromText("ATTRIB_CARGO_MAX"), 11);
	EXPECT_EQ(KXShipEquipmentManager::getAttribFromText("Mining Yield"), -1);
	EXPECT_EQ(KXShipEquipmentManager::getAttribFromText(nullptr), -1);
	EXPECT_STREQ(KXShipEquipmentManager::getAmmoTypeName(3), "Ammo");
	// Every attribute text reads back as its own number.
	for (int a = 0; a < NUM_ATTRIB; a++)
	{
		// The loop checks that every attribute's text converts back to the same index, so text and
		// number stay in step for 0 to NUM_ATTRIB - 1.
		EXPECT_EQ(KXShipEquipmentManager::getAttribFromText(KXShipEquipmentManager::getAttribText(a)), a);
	}
}

TEST(KXShipEquipment, AttributePairsEditInPlace)
{
	KXShipEquipment r;
	r.addAttribute(ATTRIB_ARMOR_MAX, 0.2f);
	r.addAttribute(ATTRIB_CARGO_MAX, 0.5f);
	r.addAttribute(ATTRIB_MINING_YIELD, 0.8f);
	r.setAttribute(1, ATTRIB_SHIELD_MAX, 0.3f);
	// Index 3 is past the three pairs, so this set changes nothing; likewise the delete of index 5
	// below.
	r.setAttribute(3, ATTRIB_SHIELD_MAX, 9.0f);
	r.delAttribute(0);
	r.delAttribute(5);
	// Three pairs less the deleted first leaves the edited one (shield 0.3) followed by mining
	// yield.
	ASSERT_EQ(r.getNumAttributes(), 2);
	EXPECT_EQ(r.getAttributeType(0), ATTRIB_SHIELD_MAX);
	EXPECT_FLOAT_EQ(r.getAttributeModifier(0), 0.3f);
	EXPECT_EQ(r.getAttributeType(1), ATTRIB_MINING_YIELD);
	// A plain record has no equipment type, so -1.
	EXPECT_EQ(r.getType(), -1);
}

TEST(KXShipEquipmentManager, InfoBlockHeightAndLayout)
{
	ItemCatalogues catalogues;
	const KXShipEquipmentManager& db = *catalogues.equipment;
	// The block is 300 pixels wide, and a null record gives no block.
	EXPECT_EQ(db.getInfoBlockWidth(), 300);
	EXPECT_EQ(db.getInfoBlock(nullptr), nullptr);

	// An engine without attributes, font 10 high: 15 + 13 x 3.
	KXEquipmentEngine engine;
	engine.setName("Ion Drive");
	engine.setOutputRate(1.25f);
	// The height is (fH + 5) for the name plus (fH + 3) per further line. Type and one kind line
	// make 15 + 13 x 2 + 13 = 54.
	EXPECT_EQ(db.getInfoBlockHeight(&engine, 10, sixPerChar), 54);
	EXPECT_EQ(db.getInfoBlockHeight(nullptr, 10, sixPerChar), 0);

	KXInfoBlockLayout layout = db.layoutInfoBlock(100, 400, &engine, 10, sixPerChar);
	ASSERT_EQ(layout.texts.size(), 3u);
	// The record has no icon, so text starts 10 pixels right of x rather than after a 32-pixel
	// icon.
	EXPECT_EQ(layout.textX, 110); // no icon
	EXPECT_EQ(layout.texts[0].text, "Ion Drive");
	// Each line sits a further 13 below the top of 400: 385, 372, 359.
	EXPECT_EQ(layout.texts[0].y, 385);
	EXPECT_EQ(layout.texts[1].text, "Engine");
	EXPECT_EQ(layout.texts[1].y, 372);
	// The output rate of 1.25 is shown as a percentage with one decimal.
	EXPECT_EQ(layout.texts[2].text, "Engine Output: 125.0%");
	EXPECT_EQ(layout.texts[2].y, 359);

	// Kind lines by kind: 4 for a weapon, 5 for a launcher, none for a module.
	KXEquipmentWeapon gun;
	gun.setEnergyUsage(7.9f);
	gun.setDelay(0.126f);
	EXPECT_EQ(db.getInfoBlockHeight(&gun, 10, sixPerChar), 15 + 13 * 6);
	layout = db.layoutInfoBlock(0, 100, &gun, 10, sixPerChar);
	ASSERT_EQ(layout.texts.size(), 6u);
	// Energy use drops its fraction (7.9 shows 7), while delay rounds to two decimals (0.126 shows
	// 0.13).
	EXPECT_EQ(layout.texts[3].text, "Energy Use: 7");
	EXPECT_EQ(layout.texts[4].text, "Delay: 0.13");
	KXEquipmentLauncher rack;
	rack.setLockRange(800.0f);
	EXPECT_EQ(db.getInfoBlockHeight(&rack, 10, sixPerChar), 15 + 13 * 7);
	// Index 4 is the launcher's third kind line: name and type take 0 and 1.
	EXPECT_EQ(db.layoutInfoBlock(0, 100, &rack, 10, sixPerChar).texts[4].text, "Lock Range: 800.0 m");
	KXEquipmentModule pod;
	// A module has only its name and type lines.
	EXPECT_EQ(db.getInfoBlockHeight(&pod, 10, sixPerChar), 15 + 13 * 2);
}

TEST(KXShipEquipmentManager, InfoBlockAttributesFlowIntoRows)
{
	ItemCatalogues catalogues;
	const KXShipEquipmentManager& db = *catalogues.equipment;
	KXEquipmentModule pod;
	// "Max Cargo: 50.0% " is 17 characters, 102 pixels: two fit a row of
	// 300 beside no icon (10 + 204), a third does not (10 + 306).
	pod.addAttribute(ATTRIB_CARGO_MAX, 0.5f);
	pod.addAttribute(ATTRIB_CARGO_MAX, 0.5f);
	pod.addAttribute(ATTRIB_CARGO_MAX, 0.5f);
	KXInfoBlockLayout layout = db.layoutInfoBlock(0, 200, &pod, 10, sixPerChar);
	ASSERT_EQ(layout.texts.size(), 5u);
	EXPECT_EQ(layout.texts[2].text, "Max Cargo: 50.0% ");
	EXPECT_EQ(layout.texts[2].x, 10);
	// The second text follows the first at 10 + 102; the third wraps to x 10 one row (13) lower.
	EXPECT_EQ(layout.texts[3].x, 112);
	EXPECT_EQ(layout.texts[2].y, layout.texts[3].y);
	EXPECT_EQ(layout.texts[4].x, 10);
	EXPECT_EQ(layout.texts[4].y, layout.texts[2].y - 13);
	// Measured with two decimals (108 px a text) and a 295 limit: the same
	// one break, so one extra line.
	EXPECT_EQ(layout.height, 15 + 13 * 3);
	// The attribute row is never below the block.
	EXPECT_GE(layout.texts[4].y, 200 - layout.height);

	// Where the two-decimal measure breaks earlier the block keeps an empty
	// row: "Max Cargo: 5.0% " (96 px) fits three to a drawn row (10 + 288)
	// but "Max Cargo: 5.00% " (102 px) only two to a measured one.
	KXEquipmentModule small;
	for (int i = 0; i < 3; i++)
	{
		small.addAttribute(ATTRIB_CARGO_MAX, 0.05f);
	}
	layout = db.layoutInfoBlock(0, 200, &small, 10, sixPerChar);
	// All three share the first attribute row, so the row counted for the measured break stays
	// empty.
	EXPECT_EQ(layout.texts[4].y, layout.texts[2].y);
	EXPECT_EQ(layout.height, 15 + 13 * 3);
}
