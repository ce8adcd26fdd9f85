// KXShipEquipmentMarketTest.cpp
// Equipment shops: the price table, restocking by chance and by game time,
// buying and selling, and the "StationEquipmentMarkets" record.
#include "KX/KXShipEquipmentMarket.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "primitives.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string record(int uid, int price, const char* extra = "")
{
	return "start\nuid=" + std::to_string(uid) + "\nname=Item " + std::to_string(uid) +
		   "\nweight=10\nprice=" + std::to_string(price) + "\nicon=x\n" + extra + "attributes=\nend\n";
}

// A small database: four engines (UIDs 1-4, listed out of price order), one
// weapon of 1000 credits (UID 10), three launchers of which the cheapest
// and the dearest are rare (UIDs 20-22) and four kinds of ammunition (UIDs
// 30-33). Other types have no records.
class ShopTest : public testing::Test
{
protected:
	ShopTest()
	{
		dir.write("equipment/engines.db", record(3, 300) + record(1, 100) + record(4, 1000) + record(2, 200));
		dir.write("equipment/weapons.db", record(10, 1000));
		dir.write("equipment/launchers.db",
				  record(20, 50, "rarity=0.1\n") + record(21, 60) + record(22, 70, "rarity=0.1\n"));
		dir.write("equipment/ammo.db", record(30, 5) + record(31, 6) + record(32, 7) + record(33, 8));
		testing::internal::CaptureStdout();
		equipment =
			std::make_unique<KXShipEquipmentManager>(dir.rel("equipment").c_str(), recordingIconLoader(&iconPaths));
		testing::internal::GetCapturedStdout();
	}

	// Units of each UID of a type in stock.
	static std::map<int, int> stockOf(const KXShipEquipmentMarket& shop, int type)
	{
		std::map<int, int> units;
		for (int i = 0; i < shop.getNumEquipmentByType(type); i++)
		{
			units[shop.getEquipment(type, i)->getUID()]++;
		}
		return units;
	}
	template <typename F> static std::string quietly(F f)
	{
		testing::internal::CaptureStdout();
		f();
		return testing::internal::GetCapturedStdout();
	}

	HomeTempDir dir;
	std::vector<std::string> iconPaths;
	std::unique_ptr<KXShipEquipmentManager> equipment;
};

// A game whose clock stands at the given game minute.
struct GameAt
{
	explicit GameAt(unsigned int minute)
	{
		testing::internal::CaptureStdout();
		game = std::make_unique<KXGameManager>(nullptr);
		testing::internal::GetCapturedStdout();
		// Half a second ahead from the start, since a whole second owed does
		// not count yet; later steps keep that half second.
		game->process(500.0f);
		advanceTo(minute);
	}
	void advanceTo(unsigned int minute)
	{
		game->process(static_cast<float>(minute - game->getElapsedTime()) * 1000.0f);
		EXPECT_EQ(game->getElapsedTime(), minute);
	}
	std::unique_ptr<KXGameManager> game;
};
} // namespace

TEST_F(ShopTest, ModifiersAndWaitByTechAndLaw)
{
	struct Row
	{
		int tech;
		float price[3];
		float reduction[3];
		int wait;
	};
	const Row rows[] = {
		{0, {1.15f, 1.2f, 1.25f}, {1.25f, 1.2f, 1.2f}, 10080},  {1, {1.05f, 1.1f, 1.15f}, {1.15f, 1.1f, 1.1f}, 7200},
		{2, {1.05f, 1.1f, 1.15f}, {1.15f, 1.1f, 1.1f}, 7200},   {3, {0.9f, 0.95f, 1.0f}, {1.0f, 0.95f, 0.95f}, 2880},
		{4, {0.85f, 0.9f, 0.95f}, {0.95f, 0.9f, 0.9f}, 2880},   {5, {0.95f, 1.0f, 1.05f}, {1.05f, 1.0f, 1.0f}, 10080},
		{-1, {0.95f, 1.0f, 1.05f}, {1.05f, 1.0f, 1.0f}, 10080},
	};
	for (const Row& row : rows)
	{
		for (int law = 0; law < 3; law++)
		{
			KXShipEquipmentMarket shop(equipment.get());
			shop.init(law, row.tech);
			EXPECT_NEAR(shop.getPriceModifier(), row.price[law], 1e-6) << row.tech << " " << law;
			EXPECT_NEAR(shop.getReductionModifier(), row.reduction[law], 1e-6) << row.tech << " " << law;
			EXPECT_EQ(shop.getRestockThreshold(), row.wait) << row.tech;
		}
	}
}

TEST_F(ShopTest, PricesAreTruncatedSinglePrecision)
{
	struct Case
	{
		int law, tech, listPrice, price, sellPrice;
	};
	// Prices of weapon UID 10 (1000) and engine UID 1 (100).
	const Case cases[] = {
		{1, 4, 1000, 900, 630},
		{1, 4, 100, 90, 63},
		// The anarchy modifier lands just below 0.85.
		{0, 4, 1000, 849, -1},
		{2, 0, 100, 125, 87},
	};
	for (const Case& c : cases)
	{
		KXShipEquipmentMarket shop(equipment.get());
		seedRNG(1);
		shop.init(c.law, c.tech);
		const int type = c.listPrice == 1000 ? EQUIP_WEAPON : EQUIP_ENGINE;
		const int uid = c.listPrice == 1000 ? 10 : 1;
		const int sellPrice = shop.getSellPrice(type, uid);
		if (c.sellPrice >= 0)
		{
			EXPECT_EQ(sellPrice, c.sellPrice);
		}
		const int before = shop.getNumEquipmentByType(type);
		// Selling stocks one more at the shop's full price and pays the sell price.
		EXPECT_EQ(shop.sellEquipment(type, uid), sellPrice);
		ASSERT_EQ(shop.getNumEquipmentByType(type), before + 1);
		EXPECT_EQ(shop.getEquipmentPrice(type, before), c.price);
		EXPECT_EQ(shop.getEquipment(type, before)->getUID(), uid);
	}
}

TEST_F(ShopTest, RestockFollowsTheChancesDrawForDraw)
{
	// Expected units per UID for High Tech under law 1: the chances of the
	// records in price order, each hit adding the type's units and halving
	// the chance for the next draw.
	struct TypeChances
	{
		int type;
		int units;
		std::vector<std::pair<int, float>> chances; // (UID, chance), price order
	};
	const std::vector<TypeChances> table = {
		{EQUIP_ENGINE, 1, {{1, 1.0f}, {2, 0.8125f}, {3, 0.625f}, {4, 0.4375f}}},
		{EQUIP_WEAPON, 4, {{10, 1.0f}}},
		// The rare launchers keep 0.1 first and last; the middle one has
		// 1.0 - (0.9 - 0.15) / 3.
		{EQUIP_LAUNCHER, 4, {{20, 0.1f}, {21, 0.75f}, {22, 0.1f}}},
		{EQUIP_AMMO, 10, {{30, 1.0f}, {31, 0.9f}, {32, 0.8f}, {33, 0.7f}}},
	};
	bool sawDouble = false;
	for (unsigned int seed = 1; seed <= 60; seed++)
	{
		KXShipEquipmentMarket shop(equipment.get());
		seedRNG(seed);
		shop.init(1, 4);
		const unsigned int after = getRNG();

		seedRNG(seed);
		for (const TypeChances& t : table)
		{
			std::map<int, int> expected;
			for (auto [uid, chance] : t.chances)
			{
				int hits = 0;
				for (float c = chance; c > randp(); c *= 0.5f)
				{
					hits++;
				}
				sawDouble = sawDouble || hits >= 2;
				if (hits > 0)
				{
					expected[uid] = hits * t.units;
				}
			}
			EXPECT_EQ(stockOf(shop, t.type), expected) << "seed " << seed << " type " << t.type;
		}
		EXPECT_EQ(getRNG(), after) << "the restock made other draws, seed " << seed;
		// Entries are priced at the moment they are added.
		for (int i = 0; i < shop.getNumEquipmentByType(EQUIP_ENGINE); i++)
		{
			EXPECT_EQ(shop.getEquipmentPrice(EQUIP_ENGINE, i),
					  static_cast<int>(static_cast<float>(shop.getEquipment(EQUIP_ENGINE, i)->getPrice()) * 0.9f));
		}
	}
	EXPECT_TRUE(sawDouble);
}

TEST_F(ShopTest, ChanceHalvesAfterEveryHit)
{
	// A lone record of chance 0.5 (rarity) over draws 0.3, 0.2, 0.2 is added
	// twice: the third draw is not below 0.125. Find a seed that gives such
	// draws and check the shop adds exactly two units.
	HomeTempDir single;
	single.write("equipment/engines.db", record(5, 100, "rarity=0.5\n"));
	testing::internal::CaptureStdout();
	KXShipEquipmentManager db(single.rel("equipment").c_str(), recordingIconLoader(&iconPaths));
	testing::internal::GetCapturedStdout();
	unsigned int seed = 0;
	for (unsigned int s = 1; s < 100000 && seed == 0; s++)
	{
		seedRNG(s);
		const float a = randp(), b = randp(), c = randp();
		if (a >= 0.25f && a < 0.5f && b >= 0.125f && b < 0.25f && c >= 0.125f && c < 0.25f)
		{
			seed = s;
		}
	}
	ASSERT_NE(seed, 0u);
	KXShipEquipmentMarket shop(&db);
	seedRNG(seed);
	shop.init(1, 4);
	EXPECT_EQ(shop.getNumEquipmentByType(EQUIP_ENGINE), 2);
}

TEST_F(ShopTest, RestocksOnlyAfterTheWaitIsExceeded)
{
	GameAt game(0);
	KXShipEquipmentMarket shop(equipment.get());
	// Set up at minute 0: recorded as never restocked, so the next visit
	// restocks again.
	shop.init(1, 4);
	EXPECT_EQ(shop.getLastRestockTime(), 0);
	const int first = shop.getNumEquipmentByType(EQUIP_AMMO);
	ASSERT_GT(first, 0);
	game.advanceTo(100);
	shop.init(1, 4);
	EXPECT_EQ(shop.getLastRestockTime(), 100);
	const int second = shop.getNumEquipmentByType(EQUIP_AMMO);
	EXPECT_GT(second, first) << "a restock only adds";

	// 2880 minutes later a High Tech shop does not restock and draws nothing.
	game.advanceTo(100 + 2880);
	seedRNG(7);
	const unsigned int firstDraw = getRNG();
	seedRNG(7);
	shop.init(1, 4);
	EXPECT_EQ(getRNG(), firstDraw);
	EXPECT_EQ(shop.getLastRestockTime(), 100);
	EXPECT_EQ(shop.getNumEquipmentByType(EQUIP_AMMO), second);
	game.advanceTo(100 + 2881);
	shop.init(1, 4);
	EXPECT_EQ(shop.getLastRestockTime(), 2981);
	EXPECT_GT(shop.getNumEquipmentByType(EQUIP_AMMO), second);
}

TEST_F(ShopTest, BuyingSellingAndBadIndexes)
{
	KXShipEquipmentMarket shop(equipment.get());
	shop.init(1, 4);
	EXPECT_EQ(shop.getNumTypes(), 9);
	shop.addEquipment(EQUIP_WEAPON, 10);
	const int n = shop.getNumEquipmentByType(EQUIP_WEAPON);
	ASSERT_GE(n, 1);
	// Buying takes the entry out and gives its UID.
	EXPECT_EQ(shop.buyEquipment(EQUIP_WEAPON, n - 1), 10);
	EXPECT_EQ(shop.getNumEquipmentByType(EQUIP_WEAPON), n - 1);

	// Unknown UIDs are neither stocked nor paid for.
	EXPECT_EQ(shop.sellEquipment(EQUIP_WEAPON, 999), 0);
	EXPECT_EQ(shop.getSellPrice(EQUIP_WEAPON, 999), 0);
	shop.addEquipment(EQUIP_WEAPON, 999);
	EXPECT_EQ(shop.getNumEquipmentByType(EQUIP_WEAPON), n - 1);

	for (int type : {-1, 9})
	{
		EXPECT_EQ(shop.getNumEquipmentByType(type), 0);
		EXPECT_EQ(shop.getEquipment(type, 0), nullptr);
		EXPECT_EQ(shop.getEquipmentPrice(type, 0), -1);
		EXPECT_EQ(shop.buyEquipment(type, 0), -1);
		EXPECT_EQ(shop.sellEquipment(type, 10), 0);
		shop.removeEquipment(type, 0);
	}
	const int engines = shop.getNumEquipmentByType(EQUIP_ENGINE);
	for (int i : {-1, engines})
	{
		EXPECT_EQ(shop.getEquipment(EQUIP_ENGINE, i), nullptr);
		EXPECT_EQ(shop.getEquipmentPrice(EQUIP_ENGINE, i), -1);
		EXPECT_EQ(shop.buyEquipment(EQUIP_ENGINE, i), -1);
		shop.removeEquipment(EQUIP_ENGINE, i);
	}
	EXPECT_EQ(shop.getNumEquipmentByType(EQUIP_ENGINE), engines);
	// Removing entry 0 moves the later entries up.
	shop.addEquipment(EQUIP_ENGINE, 4);
	shop.removeEquipment(EQUIP_ENGINE, 0);
	EXPECT_EQ(shop.getEquipment(EQUIP_ENGINE, engines - 1)->getUID(), 4);
}

TEST_F(ShopTest, ShopRecordRoundTripAndRefusals)
{
	GameAt game(500);
	KXShipEquipmentMarket shop(equipment.get());
	seedRNG(3);
	shop.init(2, 3);
	shop.sellEquipment(EQUIP_WEAPON, 10);
	ObjectBlob blob;
	shop.saveState(&blob);
	int numTypes = 0;
	blob.getData("numTypes", &numTypes);
	EXPECT_EQ(numTypes, 9);
	EXPECT_EQ(blob.getDataLength("numEquipment"), 9);
	EXPECT_EQ(blob.getDataLength("equipmentUID5"), 0);

	ObjectBlob image;
	ASSERT_TRUE(image.loadBlob(blob.saveBlob().data(), static_cast<int>(blob.saveBlob().size())));
	KXShipEquipmentMarket copy(equipment.get());
	ASSERT_TRUE(copy.loadState(&image));
	EXPECT_EQ(copy.getLastRestockTime(), 500);
	EXPECT_EQ(copy.getLawType(), 2);
	EXPECT_EQ(copy.getTechType(), 3);
	for (int t = 0; t < 9; t++)
	{
		ASSERT_EQ(copy.getNumEquipmentByType(t), shop.getNumEquipmentByType(t));
		for (int i = 0; i < shop.getNumEquipmentByType(t); i++)
		{
			EXPECT_EQ(copy.getEquipment(t, i), shop.getEquipment(t, i));
			EXPECT_EQ(copy.getEquipmentPrice(t, i), shop.getEquipmentPrice(t, i));
		}
	}

	// Damaged records leave the shop new: empty, never restocked, -1 types.
	auto damaged = [&](const char* name, const std::vector<int>& value)
	{
		ObjectBlob bad;
		bad.addData(name, value.data(), D_INT, static_cast<int>(value.size()));
		ObjectBlob original;
		EXPECT_TRUE(original.loadBlob(blob.saveBlob().data(), static_cast<int>(blob.saveBlob().size())));
		// Items added first are found first.
		EXPECT_TRUE(bad.loadBlob(original.saveBlob().data(), static_cast<int>(original.saveBlob().size())));
		return bad;
	};
	std::vector<int> counts(9, 0);
	counts[EQUIP_ENGINE] = -1;
	std::vector<int> tooMany(9, 0);
	tooMany[EQUIP_AMMO] = shop.getNumEquipmentByType(EQUIP_AMMO) + 1;
	const std::vector<std::pair<const char*, std::vector<int>>> faults = {
		{"numTypes", {8}},        {"numEquipment", counts}, {"numEquipment", tooMany},
		{"numEquipment", {1, 2}}, {"equipmentUID8", {30}},  {"lawType", {1, 2}},
	};
	for (const auto& [name, value] : faults)
	{
		ObjectBlob bad = damaged(name, value);
		KXShipEquipmentMarket refused(equipment.get());
		refused.init(1, 4);
		std::string out = quietly([&] { EXPECT_FALSE(refused.loadState(&bad)) << name; });
		EXPECT_NE(out.find("Equipment shop record refused"), std::string::npos) << name;
		EXPECT_EQ(refused.getLastRestockTime(), 0) << name;
		EXPECT_EQ(refused.getLawType(), -1) << name;
		for (int t = 0; t < 9; t++)
		{
			EXPECT_EQ(refused.getNumEquipmentByType(t), 0) << name;
		}
	}
	ObjectBlob empty;
	KXShipEquipmentMarket none(equipment.get());
	quietly([&] { EXPECT_FALSE(none.loadState(&empty)); });
}

TEST_F(ShopTest, ManagerMakesShopsOnceAndRestocksByVisit)
{
	GameAt game(50);
	KXShipEquipmentMarketManager manager(4, equipment.get());
	EXPECT_EQ(manager.getStationMarket(2, 0), nullptr);
	KXShipEquipmentMarket** shops = nullptr;
	std::string out = quietly([&] { shops = manager.getSystemMarkets(2, 3, 1, 4); });
	EXPECT_EQ(out, "Initializing system market for system 2. There are 3 stations.\n");
	ASSERT_NE(shops, nullptr);
	EXPECT_EQ(manager.getNumStations(2), 3);
	for (int t = 0; t < 3; t++)
	{
		EXPECT_EQ(shops[t]->getTechType(), 4);
		EXPECT_EQ(shops[t]->getLastRestockTime(), 50);
		EXPECT_EQ(manager.getStationMarket(2, t), shops[t]);
	}
	// A later visit keeps the shops and prints nothing.
	KXShipEquipmentMarket* first = shops[0];
	out = quietly([&] { shops = manager.getSystemMarkets(2, 3, 1, 4); });
	EXPECT_EQ(out, "");
	EXPECT_EQ(shops[0], first);

	// A system without stations is visited with no shops.
	quietly([&] { manager.getSystemMarkets(0, 0, 0, 0); });
	EXPECT_TRUE(manager.isVisited(0));
	EXPECT_EQ(manager.getNumStations(0), 0);

	for (auto [system, station] : {std::pair{2, 3}, {2, -1}, {1, 0}, {4, 0}, {-1, 0}})
	{
		EXPECT_EQ(manager.getStationMarket(system, station), nullptr) << system << " " << station;
	}
	for (int star : {-1, 4})
	{
		out = quietly([&] { EXPECT_EQ(manager.getSystemMarkets(star, 1, 0, 0), nullptr); });
		EXPECT_NE(out.find("refused for system"), std::string::npos);
	}
	manager.clear();
	EXPECT_FALSE(manager.isVisited(2));
	EXPECT_EQ(manager.getStationMarket(2, 0), nullptr);
}

TEST_F(ShopTest, ManagerRecordRoundTripAndRefusals)
{
	GameAt game(10);
	KXShipEquipmentMarketManager manager(5, equipment.get());
	quietly(
		[&]
		{
			manager.getSystemMarkets(1, 2, 0, 0);
			manager.getSystemMarkets(3, 0, 1, 1);
			manager.getSystemMarkets(4, 1, 2, 4);
		});
	ObjectBlob blob;
	manager.saveState(&blob);
	EXPECT_NE(blob.getDataIdx("markets1-1"), -1);
	EXPECT_NE(blob.getDataIdx("markets4-0"), -1);

	KXShipEquipmentMarketManager copy(5, equipment.get());
	quietly([&] { copy.getSystemMarkets(0, 1, 0, 0); });
	quietly([&] { copy.loadState(&blob); });
	EXPECT_FALSE(copy.isVisited(0)) << "loading clears first";
	for (int s = 0; s < 5; s++)
	{
		ASSERT_EQ(copy.isVisited(s), manager.isVisited(s)) << s;
		ASSERT_EQ(copy.getNumStations(s), manager.getNumStations(s)) << s;
		for (int t = 0; t < manager.getNumStations(s); t++)
		{
			const KXShipEquipmentMarket* a = manager.getStationMarket(s, t);
			const KXShipEquipmentMarket* b = copy.getStationMarket(s, t);
			EXPECT_EQ(b->getTechType(), a->getTechType());
			for (int type = 0; type < 9; type++)
			{
				EXPECT_EQ(b->getNumEquipmentByType(type), a->getNumEquipmentByType(type));
			}
		}
	}

	// Refused whole: another galaxy, a missing table, too many stations.
	auto withItem = [&](const char* name, const std::vector<int>& value, int type)
	{
		ObjectBlob bad;
		bad.addData(name, value.data(), type, static_cast<int>(value.size()));
		const std::vector<char> image = blob.saveBlob();
		EXPECT_TRUE(bad.loadBlob(image.data(), static_cast<int>(image.size())));
		return bad;
	};
	const std::vector<ObjectBlob> refusedWhole = [&]
	{
		std::vector<ObjectBlob> v;
		v.push_back(withItem("numSystems", {6}, D_INT));
		v.push_back(withItem("numStations", {0, 16, 0, 0, 1}, D_INT));
		v.push_back(withItem("numStations", {0, -1, 0, 0, 1}, D_INT));
		v.push_back(withItem("numStations", {0, 2}, D_INT));
		v.emplace_back();
		return v;
	}();
	for (const ObjectBlob& bad : refusedWhole)
	{
		KXShipEquipmentMarketManager refused(5, equipment.get());
		quietly([&] { refused.getSystemMarkets(1, 1, 0, 0); });
		std::string out = quietly([&] { refused.loadState(&bad); });
		EXPECT_NE(out.find("StationEquipmentMarkets record refused"), std::string::npos) << out;
		for (int s = 0; s < 5; s++)
		{
			EXPECT_FALSE(refused.isVisited(s));
		}
	}

	// One damaged shop starts new; the others load.
	ObjectBlob oneBad;
	const char junk[3] = {1, 2, 3};
	oneBad.addData("markets1-0", junk, D_CHAR, 3);
	const std::vector<char> image = blob.saveBlob();
	ASSERT_TRUE(oneBad.loadBlob(image.data(), static_cast<int>(image.size())));
	KXShipEquipmentMarketManager partly(5, equipment.get());
	std::string out = quietly([&] { partly.loadState(&oneBad); });
	EXPECT_NE(out.find("Equipment shop 0 of system 1 could not be read"), std::string::npos) << out;
	EXPECT_EQ(partly.getNumStations(1), 2);
	EXPECT_EQ(partly.getStationMarket(1, 0)->getTechType(), -1);
	EXPECT_EQ(partly.getStationMarket(1, 1)->getTechType(), 0);
}
