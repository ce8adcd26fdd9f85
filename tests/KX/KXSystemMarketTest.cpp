// KXSystemMarketTest.cpp
// A system's goods prices and per-station stock: the stock bands, the
// halvings, the draw order and the reproducible build.
#include "KX/KXSystemMarket.h"

#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "Support/rnghelper.h"
#include "VYXGLImage.h"
#include "support/HomeTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One good's catalogue values, with a single tech and a single law modifier that stand for every
// type.
struct GoodRow
{
	int weight;
	int price;
	float tech; // every tech type's modifier
	float law;  // every law type's modifier
	bool contraband;
};

// Fills five tech and three law modifier entries with the row's values, so whichever entry the
// market reads for a system gives the row's modifier.
std::unique_ptr<KXMarketItem> makeGood(const GoodRow& row)
{
	auto good = std::make_unique<KXMarketItem>();
	good->setWeight(row.weight);
	good->setPrice(row.price);
	good->setContraband(row.contraband);
	for (int i = 0; i < 5; i++)
	{
		good->addTechModifier(row.tech);
	}
	for (int i = 0; i < 3; i++)
	{
		good->addLawModifier(row.law);
	}
	return good;
}

// A catalogue of the given goods, read from an empty list and filled by hand.
class Catalogue
{
public:
	// The list file holds only a comment line, so the manager loads no goods, and the image loader
	// returns empty pointers, so no art is needed. Stdout is captured around the load. The goods
	// are then added by hand in row order, so item g is MIXED[g].
	explicit Catalogue(const std::vector<GoodRow>& goods)
	{
		dir.write("market.txt", "# none\n");
		testing::internal::CaptureStdout();
		market = std::make_unique<KXMarketManager>(dir.rel("market.txt").c_str(),
												   [](const std::string&) { return std::unique_ptr<VYXGLImage>(); });
		testing::internal::GetCapturedStdout();
		for (const GoodRow& g : goods)
		{
			market->addItem(makeGood(g).release());
		}
	}
	// dir is declared before market, so the manager is destroyed before the directory that holds
	// its list file.
	HomeTempDir dir;
	std::unique_ptr<KXMarketManager> market;
};

// A mix that crosses every band: bulk, light and dear, per piece, heavy,
// wanted by the system, lawful-halved and contraband.
const std::vector<GoodRow> MIXED = {
	{1, 10, 0.9f, 1.0f, false},        {500, 300, 1.0f, 1.0f, false}, {2000, 900, 1.05f, 1.0f, false},
	{20000, 5000, 1.0f, 1.01f, false}, {3, 50, 1.1f, 1.0f, false},    {5, 700, 1.0f, 1.0f, true},
};

// Reseeds the shared generator and returns its next count values, which predict what
// initSystemMarket drew after seeding with the same number. The generator is left advanced past
// them.
std::vector<unsigned int> drawsAfterSeed(unsigned int seed, int count)
{
	seedRNG(seed);
	std::vector<unsigned int> draws;
	for (int i = 0; i < count; i++)
	{
		draws.push_back(getRNG());
	}
	return draws;
}
} // namespace

TEST(KXSystemMarket, StockFollowsWeightBandsAndModifiers)
{
	struct Case
	{
		const char* what;
		GoodRow good;
		unsigned int draw;
		int stock;
	};
	// The rows trace the bands. 1 kg at 10 cr: 100000 / 10 = 10000, plus the draw mod 10000 (9999
	// gives 10999; 10000 wraps to 10000). 499 kg at 998 cr: 100000 / 499 = 200, divided by the 2
	// cr/kg to 100. 500 kg: 200 plus at most 19, no price division. 1000 kg: 100 + 9. 2000 and
	// 10000 kg: 10 plus the draw mod 11 (21 gives 20). 20000 kg: 1 plus the draw mod 10.
	const Case cases[] = {
		{"1 kg at 10 cr, lowest draw", {1, 10, 1.0f, 1.0f, false}, 0, 10000},
		{"1 kg at 10 cr, highest remainder", {1, 10, 1.0f, 1.0f, false}, 9999, 10999},
		{"1 kg at 10 cr, remainder wraps", {1, 10, 1.0f, 1.0f, false}, 10000, 10000},
		{"499 kg at 2 cr/kg is thinned", {499, 998, 1.0f, 1.0f, false}, 0, 100},
		{"500 kg, lowest", {500, 300, 1.0f, 1.0f, false}, 0, 200},
		{"500 kg, highest (no price division)", {500, 300, 1.0f, 1.0f, false}, 19, 219},
		{"1000 kg is still bulk", {1000, 5000, 1.0f, 1.0f, false}, 9, 109},
		{"2000 kg, lowest", {2000, 900, 1.0f, 1.0f, false}, 0, 10},
		{"2000 kg, highest", {2000, 900, 1.0f, 1.0f, false}, 10, 20},
		{"10000 kg is still by the piece", {10000, 900, 1.0f, 1.0f, false}, 21, 20},
		{"20000 kg, lowest", {20000, 900, 1.0f, 1.0f, false}, 10, 1},
		{"20000 kg, highest", {20000, 900, 1.0f, 1.0f, false}, 9, 10},
		{"tech 1.1 stocks nothing", {500, 300, 1.1f, 1.0f, false}, 19, 0},
		{"tech 1.05 halves", {500, 300, 1.05f, 1.0f, false}, 19, 109},
		{"tech 1.0 leaves it whole", {500, 300, 1.0f, 1.0f, false}, 19, 219},
		{"tech 1.05 and law 1.01 halve twice", {500, 300, 1.05f, 1.01f, false}, 19, 54},
		{"law 1.0 leaves it whole", {500, 300, 0.8f, 1.0f, false}, 19, 219},
		{"contraband is never stocked", {1, 10, 0.8f, 0.8f, true}, 5, 0},
		{"no weight counts as 1 kg", {0, 10, 1.0f, 1.0f, false}, 0, 10000},
		{"a free light good skips the price division", {1, 0, 1.0f, 1.0f, false}, 7, 100007},
		{"a free 499 kg good skips it too", {499, 0, 1.0f, 1.0f, false}, 3, 203},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		auto good = makeGood(c.good);
		// The modifier rows trace on the 500 kg stock of 219. Tech 1.1 gives 0; tech 1.05 halves
		// it to 109; adding law 1.01 halves again to 54. A tech of 0.8 with a law of 1.0 leaves it
		// whole. Contraband is always 0, and a weight of 0 counts as 1 kg.
		EXPECT_EQ(KXSystemMarket::stockFromDraw(*good, c.draw, c.good.tech, c.good.law), c.stock);
	}
}

TEST(KXSystemMarket, PriceIsTheTruncatedMeanOfBothModifiers)
{
	struct Case
	{
		int price;
		float tech, law;
		int expected;
	};
	// The mean of price × tech and price × law, truncated. 100: (110 + 100) / 2 = 105. 1200: (1080
	// + 1440) / 2 = 1260.
	const Case cases[] = {
		{45, 0.85f, 1.0f, 41}, // (38.25 + 45) / 2 = 41.625
		{100, 1.1f, 1.0f, 105},
		{10, 0.0f, 0.0f, 0}, // modifiers of an unknown type read 0
		{1200, 0.9f, 1.2f, 1260},
	};
	for (const Case& c : cases)
	{
		auto good = makeGood({1, c.price, c.tech, c.law, false});
		EXPECT_EQ(KXSystemMarket::priceFor(*good, c.tech, c.law), c.expected) << c.price << " " << c.tech;
	}
}

TEST(KXSystemMarket, BuildDrawsOncePerGoodAndStationGoodsFirst)
{
	Catalogue goods(MIXED);
	KXSystemMarket market(goods.market.get());
	const int stations = 3;
	const unsigned int star = 7056;
	// The build seeds the generator with the star number (7056 here), takes no draws for prices,
	// and draws once per good per station, good by good, so good g at station s uses draw g ×
	// stations + s.
	market.initSystemMarket(star, 2, 1, stations);
	// With 6 goods and 3 stations the build takes 18 draws, so the next value must equal the 19th
	// draw after the seed, draws.back().
	const unsigned int next = getRNG();

	const int n = static_cast<int>(MIXED.size());
	const std::vector<unsigned int> draws = drawsAfterSeed(star, n * stations + 1);
	EXPECT_EQ(next, draws.back()) << "the generator stands goods x stations draws past the seed";
	ASSERT_EQ(market.getNumItems(), n);
	ASSERT_EQ(market.getNumStations(), stations);
	for (int g = 0; g < n; g++)
	{
		const KXMarketItem& good = *goods.market->getItem(g);
		EXPECT_EQ(market.getItemPrice(g), KXSystemMarket::priceFor(good, MIXED[g].tech, MIXED[g].law));
		for (int s = 0; s < stations; s++)
		{
			EXPECT_EQ(market.getItemInventory(g, s),
					  KXSystemMarket::stockFromDraw(good, draws[g * stations + s], MIXED[g].tech, MIXED[g].law))
				<< "good " << g << " station " << s;
		}
	}
	// The bands hold on the built market too.
	EXPECT_GE(market.getItemInventory(0, 1), 100000 / 10);
	// Good 3 weighs 20000 kg and carries a law of 1.01, so its stock of 1 to 10 is halved to 0 to
	// 5.
	EXPECT_GE(market.getItemInventory(3, 2), 0);
	EXPECT_LE(market.getItemInventory(3, 2), 5);
	// Good 4's tech of 1.1 stocks nothing, and good 5 is contraband, which is never stocked but
	// still priced.
	EXPECT_EQ(market.getItemInventory(4, 0), 0);
	EXPECT_EQ(market.getItemInventory(5, 2), 0);
	EXPECT_GT(market.getItemPrice(5), 0) << "contraband still has a price";
}

// The build reseeds from the star number, so rebuilding star 42 overwrites the hand-set stock. It
// also repeats the same prices and stock after unrelated draws and another system's build.
TEST(KXSystemMarket, SameSystemGivesTheSameMarketWhateverCameBetween)
{
	Catalogue goods(MIXED);
	KXSystemMarket market(goods.market.get());
	market.initSystemMarket(42, 3, 2, 2);
	std::vector<int> first;
	for (int g = 0; g < market.getNumItems(); g++)
	{
		first.push_back(market.getItemPrice(g));
		first.push_back(market.getItemInventory(g, 0));
		first.push_back(market.getItemInventory(g, 1));
	}
	// Trading, other draws and another system in between.
	market.setItemInventory(0, 0, 3);
	for (int i = 0; i < 1000; i++)
	{
		getRNG();
	}
	market.initSystemMarket(43, 0, 0, 5);
	market.initSystemMarket(42, 3, 2, 2);
	std::vector<int> second;
	for (int g = 0; g < market.getNumItems(); g++)
	{
		second.push_back(market.getItemPrice(g));
		second.push_back(market.getItemInventory(g, 0));
		second.push_back(market.getItemInventory(g, 1));
	}
	EXPECT_EQ(first, second);
}

TEST(KXSystemMarket, SystemWithoutStationsHasPricesOnly)
{
	Catalogue goods(MIXED);
	KXSystemMarket market(goods.market.get());
	// With zero stations the build only seeds, so the next value is the first draw after seeding
	// 9. Every station index, -1 included, reads -1.
	market.initSystemMarket(9, 1, 1, 0);
	const unsigned int next = getRNG();
	EXPECT_EQ(next, drawsAfterSeed(9, 1)[0]) << "no station, no draw";
	EXPECT_EQ(market.getItemPrice(0), KXSystemMarket::priceFor(*goods.market->getItem(0), 0.9f, 1.0f));
	for (int s : {-1, 0, 1})
	{
		EXPECT_EQ(market.getItemInventory(0, s), -1);
	}
}

TEST(KXSystemMarket, AccessorsRefuseBadIndexesAndAmounts)
{
	Catalogue goods(MIXED);
	KXSystemMarket market(goods.market.get());
	// A market that was never built reports -1 prices and no current system.
	EXPECT_EQ(market.getItemPrice(0), -1) << "nothing before the first build";
	EXPECT_EQ(market.getCurrentSystem(), nullptr);
	testing::internal::CaptureStdout();
	// A null system is reported on stdout and leaves the market with no items.
	market.initSystemMarket(nullptr);
	EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
	EXPECT_EQ(market.getNumItems(), 0);

	market.initSystemMarket(1, 0, 0, 2);
	const int n = static_cast<int>(MIXED.size());
	EXPECT_EQ(market.getItemPrice(-1), -1);
	EXPECT_EQ(market.getItemPrice(n), -1);
	EXPECT_EQ(market.getItemInventory(n, 0), -1);
	EXPECT_EQ(market.getItemInventory(0, 2), -1);

	// setItemInventory accepts 0 and 2000000000. A negative amount, a good index of n and a
	// station index of 2 are all ignored, so the value stays 2000000000.
	market.setItemInventory(1, 1, 0);
	EXPECT_EQ(market.getItemInventory(1, 1), 0);
	market.setItemInventory(1, 1, 2000000000);
	EXPECT_EQ(market.getItemInventory(1, 1), 2000000000) << "stock has no upper limit";
	market.setItemInventory(1, 1, -1);
	market.setItemInventory(n, 1, 5);
	market.setItemInventory(1, 2, 5);
	EXPECT_EQ(market.getItemInventory(1, 1), 2000000000);

	// Clearing drops the stock with its stations; the prices stay.
	const int price = market.getItemPrice(1);
	// clear drops the stations and their stock, so inventory reads -1, but the prices built before
	// stay readable.
	market.clear();
	EXPECT_EQ(market.getItemInventory(1, 0), -1);
	EXPECT_EQ(market.getItemPrice(1), price);

	// A market over no catalogue has nothing to price.
	KXSystemMarket empty(nullptr);
	empty.initSystemMarket(1, 0, 0, 1);
	EXPECT_EQ(empty.getNumItems(), 0);
	EXPECT_EQ(empty.getItemInventory(0, 0), -1);
}
