// KXOreManagerTest.cpp
// The ore catalogue and the rarity-weighted ore pick.
#include "KX/KXOreManager.h"

#include "KX/KXOreItem.h"
#include "Support/rnghelper.h"
#include "primitives.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes one catalogue line per rarity, named Ore0, Ore1 and so on in order, then loads it, so ore
// i's band width follows rarities[i].
std::unique_ptr<KXOreManager> oreWithRarities(const std::vector<float>& rarities)
{
	// Static so the pointer given to the icon loader stays valid after this function returns.
	static std::vector<std::string> icons;
	HomeTempDir dir;
	std::string text = "# name;kg;price;rarity;icon;description\n";
	for (size_t i = 0; i < rarities.size(); i++)
	{
		text += "Ore" + std::to_string(i) + ";10;5;" + std::to_string(rarities[i]) + ";ore.tga;Rock.\n";
	}
	// EXPECT rather than ASSERT, since a fatal gtest assertion only compiles in a function
	// returning void.
	EXPECT_TRUE(dir.write("ore.txt", text));
	return std::make_unique<KXOreManager>(dir.rel("ore.txt").c_str(), recordingIconLoader(&icons));
}
} // namespace

TEST(KXOreManager, ReadsOres)
{
	ItemCatalogues catalogues;
	const KXOreManager& ore = *catalogues.ore;
	ASSERT_EQ(ore.getNumItems(), 3);
	EXPECT_STREQ(ore.getOreName(1), "Gold Ore");
	EXPECT_EQ(ore.getOreWeight(1), 30);
	EXPECT_EQ(ore.getItem(1)->getPrice(), 200);
	EXPECT_FLOAT_EQ(ore.getItem(1)->getRarity(), 0.3f);
	EXPECT_STREQ(ore.getItem(2)->getDescription(), "Ice.");
	// Index 3 is one past the three ores, so it names nothing, and -1 weighs 0; the name lookup is
	// case-sensitive.
	EXPECT_EQ(ore.getOreName(3), nullptr);
	EXPECT_EQ(ore.getOreWeight(-1), 0);
	EXPECT_EQ(ore.getOreIdx("Ice"), 2);
	EXPECT_EQ(ore.getOreIdx("ice"), -1);
}

TEST(KXOreManager, DrawPicksTheOreWhoseBandHoldsIt)
{
	struct Case
	{
		std::vector<float> rarities;
		float r;
		int expected; // -1: draw again
	};
	// The bands are rarity × 100 wide, laid end to end from 0: 0.5, 0.3, 0.2 give [0, 50), [50,
	// 80), [80, 100), so 60 picks ore 1 and 100 none; two 0.25 cover only [0, 50), so 70 redraws;
	// a zero rarity holds no draw.
	const Case cases[] = {
		{{0.5f, 0.3f, 0.2f}, 0.0f, 0},  {{0.5f, 0.3f, 0.2f}, 49.9f, 0},   {{0.5f, 0.3f, 0.2f}, 60.0f, 1},
		{{0.5f, 0.3f, 0.2f}, 80.0f, 2}, {{0.5f, 0.3f, 0.2f}, 100.0f, -1}, {{0.25f, 0.25f}, 70.0f, -1},
		{{0.25f, 0.25f}, 30.0f, 1},     {{0.0f, 1.0f}, 0.0f, 1},          {{}, 10.0f, -1},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(oreWithRarities(c.rarities)->getOreTypeForDraw(c.r), c.expected)
			<< "r = " << c.r << " over " << c.rarities.size() << " ores";
	}
}

TEST(KXOreManager, RandomPickAlwaysEnds)
{
	// Rarities summing to 1: one draw per pick, the same pick as the draw gives.
	auto ore = oreWithRarities({0.5f, 0.3f, 0.2f});
	// Same seed twice: each pick must use exactly one randp(), or the replayed draws drift out of
	// step.
	seedRNG(42);
	std::vector<int> picks;
	for (int i = 0; i < 200; i++)
	{
		picks.push_back(ore->getRandomOreType());
	}
	seedRNG(42);
	for (int i = 0; i < 200; i++)
	{
		EXPECT_EQ(picks[i], ore->getOreTypeForDraw(100.0f * randp()));
	}

	// A sum below 1 redraws; every pick is still an ore.
	ore = oreWithRarities({0.05f, 0.05f});
	for (int i = 0; i < 50; i++)
	{
		int pick = ore->getRandomOreType();
		EXPECT_TRUE(pick == 0 || pick == 1);
	}

	// No band to land in: 0 after exactly one draw; an empty catalogue -1
	// without a draw.
	for (const std::vector<float>& rarities : {std::vector<float>{0.0f, 0.0f}, std::vector<float>{-2.0f, 0.5f}})
	{
		ore = oreWithRarities(rarities);
		// Equality with the seed's second value proves the pick used exactly one draw.
		seedRNG(7);
		EXPECT_EQ(ore->getRandomOreType(), 0);
		float next = randp();
		seedRNG(7);
		randp();
		EXPECT_EQ(randp(), next);
	}
	// No ores: -1 with no draw used, so after reseeding the first value repeats.
	ore = oreWithRarities({});
	seedRNG(7);
	EXPECT_EQ(ore->getRandomOreType(), -1);
	EXPECT_EQ(ore->getRandomOre(), nullptr);
	float first = randp();
	seedRNG(7);
	EXPECT_EQ(randp(), first);
}
