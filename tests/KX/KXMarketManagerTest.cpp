// KXMarketManagerTest.cpp
// The goods catalogue read from small lists written for each test.
#include "KX/KXMarketManager.h"

#include "KX/KXMarketItem.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The manager reads market.txt while stdout is captured, and the icon loader records each icon
// path it is asked for.
std::unique_ptr<KXMarketManager> readGoods(const HomeTempDir& dir, std::string* out, std::vector<std::string>* icons)
{
	testing::internal::CaptureStdout();
	auto goods = std::make_unique<KXMarketManager>(dir.rel("market.txt").c_str(), recordingIconLoader(icons));
	*out = testing::internal::GetCapturedStdout();
	return goods;
}
} // namespace

TEST(KXMarketManager, ReadsGoodsInLineOrder)
{
	HomeTempDir dir;
	// A line needs 16 fields: name, weight, price, category, two yes/no flags, 5 tech and 3 law
	// modifiers, icon and description; the Water line loses its empty weight field and so has only
	// 15.
	ASSERT_TRUE(dir.write("market.txt",
						  "# name;kg;price;...\n"
						  "\n"
						  "  Medicine;2;120;Medical;no;yes;0.9;1.0;1.1;1.2;1.3;1.5;1.0;0.8;medicine.tga;Drugs.\r\n"
						  "Spice;1; 60;Luxury;yes;no;1;1;1;1;1;0.5;1.5;2.0;spice.tga; Banned here.\n"
						  "Short;1;2;Broken;no\n"
						  "Water;;5;Food;no;no;1;1;1;1;1;1;1;1;water.tga;Wet.\n"));
	std::string out;
	std::vector<std::string> icons;
	auto goods = readGoods(dir, &out, &icons);
	// The short line and the line whose empty field vanished are skipped,
	// each with a message naming file and line.
	ASSERT_EQ(goods->getNumItems(), 2);
	EXPECT_NE(out.find("market.txt line 5: 5 fields, 16 needed; line skipped"), std::string::npos) << out;
	EXPECT_NE(out.find("market.txt line 6: 15 fields, 16 needed; line skipped"), std::string::npos) << out;
	// The description keeps its leading space, showing fields are taken as written between
	// separators.
	EXPECT_NE(out.find("Adding: Medicine\nDescription: Drugs.\nAdding: Spice\nDescription:  Banned here.\n"),
			  std::string::npos)
		<< out;

	KXMarketItem* medicine = goods->getItem(0);
	ASSERT_NE(medicine, nullptr);
	EXPECT_STREQ(medicine->getName(), "Medicine"); // the line is trimmed, fields are not
	EXPECT_EQ(medicine->getWeight(), 2);
	EXPECT_EQ(medicine->getPrice(), 120);
	// The fifth and sixth fields give contraband and life support, so "no;yes" reads as not
	// contraband but needing life support.
	EXPECT_FALSE(medicine->isContraband());
	EXPECT_TRUE(medicine->requiresLifeSupport());
	ASSERT_EQ(medicine->getNumTechModifiers(), 5);
	ASSERT_EQ(medicine->getNumLawModifiers(), 3);
	EXPECT_FLOAT_EQ(medicine->getTechModifier(0), 0.9f);
	EXPECT_FLOAT_EQ(medicine->getTechModifier(4), 1.3f);
	// An index past the 5 tech or below 0 in the law modifiers gives 0 rather than failing.
	EXPECT_FLOAT_EQ(medicine->getTechModifier(5), 0.0f);
	EXPECT_FLOAT_EQ(medicine->getLawModifier(2), 0.8f);
	EXPECT_FLOAT_EQ(medicine->getLawModifier(-1), 0.0f);
	EXPECT_NE(medicine->getIcon(), nullptr);

	KXMarketItem* spice = goods->getItem(1);
	EXPECT_TRUE(spice->isContraband());
	EXPECT_FALSE(spice->requiresLifeSupport());
	EXPECT_EQ(spice->getPrice(), 60);
	EXPECT_STREQ(spice->getDescription(), " Banned here.");

	ASSERT_EQ(icons.size(), 2u);
	// The icon name from the line is requested under the assets item icon folder.
	EXPECT_NE(icons[0].find("/assets/images/itemicons/medicine.tga"), std::string::npos);

	EXPECT_EQ(goods->getItemIdx("Spice"), 1);
	// Name lookup is case-sensitive and a null name finds nothing.
	EXPECT_EQ(goods->getItemIdx("spice"), -1);
	EXPECT_EQ(goods->getItemIdx(nullptr), -1);
	EXPECT_EQ(goods->getItem("Medicine"), medicine);
	// Water was skipped while reading, so it cannot be found by name.
	EXPECT_EQ(goods->getItem("Water"), nullptr);
	EXPECT_EQ(goods->getItem(2), nullptr);
	EXPECT_EQ(goods->getItem(-1), nullptr);
}

TEST(KXMarketManager, MissingFileLeavesCatalogueEmpty)
{
	HomeTempDir dir;
	std::string out;
	std::vector<std::string> icons;
	auto goods = readGoods(dir, &out, &icons);
	EXPECT_EQ(goods->getNumItems(), 0);
	EXPECT_NE(out.find("Could not open text file"), std::string::npos);
	// Goods added later are appended and owned.
	goods->addItem(new KXMarketItem());
	// A null item is not appended, so only the default item, named "None", is counted.
	goods->addItem(nullptr);
	EXPECT_EQ(goods->getNumItems(), 1);
	EXPECT_STREQ(goods->getItem(0)->getName(), "None");
}
