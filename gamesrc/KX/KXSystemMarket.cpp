// KXSystemMarket.cpp
// Building a system's prices and stock from its star index.
#include "KXSystemMarket.h"

#include "KX/KXMarketItem.h"
#include "KX/KXMarketManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "Support/rnghelper.h"

#include <cstdio>

namespace
{
// Goods up to this weight are stocked by the kilogram; heavier ones by the
// piece, and above HEAVY_KG only a few.
constexpr int BULK_KG = 1000;
constexpr int HEAVY_KG = 10000;
// Goods lighter than this are also thinned by their price per kilogram.
constexpr int LIGHT_KG = 499;
// Kilograms of a bulk good that a station holds before the draw adds more.
constexpr int BULK_STOCK_KG = 100000;
} // namespace

KXSystemMarket::KXSystemMarket(KXMarketManager* goods)
	: market(goods)
{
}

KXSystemMarket::~KXSystemMarket() = default;

void KXSystemMarket::initSystemMarket(KXStarSystem* system)
{
	if (!system)
	{
		std::printf("initSystemMarket: no star system to build a market for\n");
		return;
	}
	const KXStationManager* stations = system->getStations();
	initSystemMarket(system->getSystemIndex(), system->getTechType(), system->getLawType(),
					 stations ? stations->getNumStations() : 0);
	currentSystem = system;
}

void KXSystemMarket::initSystemMarket(int starIndex, int techType, int lawType, int stations)
{
	clear();
	currentSystem = nullptr;
	numItems = market ? market->getNumItems() : 0;
	numStations = stations > 0 ? stations : 0;
	prices.assign(numItems, 0);
	stationInventories.assign(numStations, std::vector<int>(numItems, 0));

	seedRNG(static_cast<unsigned int>(starIndex));
	for (int g = 0; g < numItems; g++)
	{
		const KXMarketItem& good = *market->getItem(g);
		const float tech = good.getTechModifier(techType);
		const float law = good.getLawModifier(lawType);
		prices[g] = priceFor(good, tech, law);
		// One draw per station, whatever the good, keeps the sequence the same
		// for every system with this many goods and stations.
		for (int s = 0; s < numStations; s++)
		{
			stationInventories[s][g] = stockFromDraw(good, getRNG(), tech, law);
		}
	}
}

int KXSystemMarket::priceFor(const KXMarketItem& good, float tech, float law)
{
	const float p = static_cast<float>(good.getPrice());
	const float byTech = p * tech;
	const float byLaw = p * law;
	return static_cast<int>((byTech + byLaw) / 2.0f);
}

int KXSystemMarket::stockFromDraw(const KXMarketItem& good, unsigned int d, float tech, float law)
{
	const int weight = good.getWeight() < 1 ? 1 : good.getWeight();
	int q;
	if (weight <= BULK_KG)
	{
		q = BULK_STOCK_KG / weight;
		q += static_cast<int>(d % static_cast<unsigned int>(q / 10));
		// Light, dear goods are thinned by their price per kilogram.
		if (weight <= LIGHT_KG && good.getPrice() >= 1)
		{
			const float perKg = static_cast<float>(good.getPrice()) / static_cast<float>(weight);
			q = static_cast<int>(static_cast<float>(q) / perKg);
		}
	}
	else if (weight <= HEAVY_KG)
	{
		q = static_cast<int>(d % 11) + 10;
	}
	else
	{
		q = static_cast<int>(d % 10) + 1;
	}

	// Goods the system wants are scarce; the law thins them once more.
	if (tech >= MODIFIER_NONE)
	{
		q = 0;
	}
	else if (tech > MODIFIER_HALF)
	{
		q /= 2;
	}
	if (law > MODIFIER_HALF)
	{
		q /= 2;
	}
	return good.isContraband() ? 0 : q;
}

int KXSystemMarket::getItemPrice(int i) const
{
	return (i >= 0 && i < numItems) ? prices[i] : -1;
}

int KXSystemMarket::getItemInventory(int i, int station) const
{
	if (i < 0 || i >= numItems || station < 0 || station >= numStations)
	{
		return -1;
	}
	return stationInventories[station][i];
}

void KXSystemMarket::setItemInventory(int i, int station, int amount)
{
	if (i < 0 || i >= numItems || station < 0 || station >= numStations || amount < 0)
	{
		return;
	}
	stationInventories[station][i] = amount;
}

void KXSystemMarket::clear()
{
	// With the arrays gone no station index is valid any more.
	stationInventories.clear();
	numStations = 0;
}
