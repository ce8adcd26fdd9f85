// KXGameItemManagerTest.cpp
// Item triples resolved through the four catalogues.
#include "KX/KXGameItemManager.h"

#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds the dispatcher over the four catalogues from ItemCatalogues. Members initialise in
// declaration order, so c is filled before items receives its pointers. The constructor takes them
// in the order ore, market, equipment, special items.
class KXGameItemManagerTest : public testing::Test
{
protected:
	ItemCatalogues c;
	KXGameItemManager items{c.ore.get(), c.market.get(), c.equipment.get(), c.specialItems.get()};
};
} // namespace

TEST_F(KXGameItemManagerTest, ItemTypeTexts)
{
	// Type codes are ITEM_GOODS 0, ITEM_SHIP_EQUIPMENT 1, ITEM_ORE 2 and ITEM_SPECIAL 3. Matching
	// the text is case-sensitive, and an empty or null text gives -1. Going the other way, 4 and
	// -1 fall outside 0..3 and come back as "ITEM_UNKNOWN".
	EXPECT_EQ(items.getItemTypeFromString("ITEM_SPECIAL"), 3);
	EXPECT_EQ(items.getItemTypeFromString("ITEM_GOODS"), 0);
	EXPECT_EQ(items.getItemTypeFromString("item_special"), -1);
	EXPECT_EQ(items.getItemTypeFromString(""), -1);
	EXPECT_EQ(items.getItemTypeFromString(nullptr), -1);
	EXPECT_STREQ(items.getItemTypeString(1), "ITEM_SHIP_EQUIPMENT");
	EXPECT_STREQ(items.getItemTypeString(4), "ITEM_UNKNOWN");
	EXPECT_STREQ(items.getItemTypeString(-1), "ITEM_UNKNOWN");
}

TEST_F(KXGameItemManagerTest, FindsItemsByNameAndType)
{
	struct Case
	{
		int type;
		const char* name;
		bool found;
		int subType, id;
	};
	const Case cases[] = {
		{ITEM_GOODS, "Antimatter", true, 2, 0},
		{ITEM_GOODS, "antimatter", false, -1, -1},
		{ITEM_ORE, "Gold Ore", true, 1, 0},
		{ITEM_SPECIAL, "Sealed Pouch", true, 0, 0},
		// Equipment gives (equipment type, UID), never a list position.
		{ITEM_SHIP_EQUIPMENT, "Pulse Laser", true, 6, 7},
		{ITEM_SHIP_EQUIPMENT, "Seeker Missile", true, 8, 100},
		// "Twin" is an engine and a weapon: the lower equipment type wins.
		{ITEM_SHIP_EQUIPMENT, "Twin", true, 0, 2},
		{ITEM_SHIP_EQUIPMENT, "Water", false, -1, -1},
		{ITEM_GOODS, "Pulse Laser", false, -1, -1},
		{4, "Water", false, -1, -1},
		{-1, "Water", false, -1, -1},
		{ITEM_GOODS, "", false, -1, -1},
	};
	for (const Case& t : cases)
	{
		// Both outputs start at 99, so each miss in the table proves the lookup writes -1 to them
		// rather than leaving them untouched.
		int subType = 99;
		int id = 99;
		EXPECT_EQ(items.findItemFromNameAndType(t.type, t.name, &subType, &id), t.found) << t.name;
		EXPECT_EQ(subType, t.subType) << t.name;
		EXPECT_EQ(id, t.id) << t.name;
	}
}

TEST_F(KXGameItemManagerTest, ResolvesTriples)
{
	// getItemName prints one trace line per call, misses included, with the type, subtype and id
	// in that order. Capturing it keeps the run quiet and checks the lines come in call order.
	testing::internal::CaptureStdout();
	const char* laser = items.getItemName(ITEM_SHIP_EQUIPMENT, 6, 7);
	const char* gold = items.getItemName(ITEM_ORE, 1, 0);
	const char* none = items.getItemName(ITEM_GOODS, 3, 0);
	const char* badType = items.getItemName(5, 0, 0);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_STREQ(laser, "Pulse Laser");
	EXPECT_STREQ(gold, "Gold Ore");
	EXPECT_EQ(none, nullptr);
	EXPECT_EQ(badType, nullptr);
	EXPECT_EQ(out, "Getting item name for 1 6 7\nGetting item name for 2 1 0\nGetting item name for 0 3 0\n"
				   "Getting item name for 5 0 0\n");

	struct Case
	{
		int type, subType, id;
		int weight;
		bool hasIcon;
	};
	// A triple that resolves to nothing yields weight 0 and a null icon rather than failing. This
	// holds for a bad type, a subtype past the catalogue's end, and an unknown equipment UID.
	const Case cases[] = {
		{ITEM_GOODS, 0, 0, 10, true},
		{ITEM_GOODS, 3, 0, 0, false}, // past the end of the catalogue
		{ITEM_SHIP_EQUIPMENT, 0, 2, 60, true},
		{ITEM_SHIP_EQUIPMENT, 0, 3, 0, false}, // no such UID
		{ITEM_SHIP_EQUIPMENT, 6, 1, 0, false}, // a UID is no list position
		{ITEM_ORE, 2, 0, 15, true},
		{ITEM_SPECIAL, 0, 0, 2, true},
		{ITEM_SPECIAL, 1, 0, 0, false},
		{4, 0, 0, 0, false},
	};
	for (const Case& t : cases)
	{
		EXPECT_EQ(items.getItemWeight(t.type, t.subType, t.id), t.weight) << t.type << " " << t.subType;
		EXPECT_EQ(items.getItemIcon(t.type, t.subType, t.id) != nullptr, t.hasIcon) << t.type << " " << t.subType;
	}
}
