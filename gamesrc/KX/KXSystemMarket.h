// KXSystemMarket.h
// The goods market of one star system: the system's price of every good and
// every station's stock of it.
#pragma once

#include <vector>

class KXMarketManager;
class KXMarketItem;
class KXStarSystem;

// Everything here follows from the system alone: a build re-seeds the shared
// generator with the star's index and draws one value per (good, station),
// goods in the outer loop, so the same system always gets the same prices
// and stock. Nothing is saved; trading changes the stock until the next
// build. The game manager creates one market over the goods catalogue and
// rebuilds it for every system the player arrives in or loads
// (KXGameManager::updateSystemMarket); the remote market view builds a
// temporary one for a system seen from the star map. Main thread only.
class KXSystemMarket
{
public:
	// A stock or price modifier at or above this stocks nothing; above 1.0 and
	// below it halves the stock.
	static constexpr float MODIFIER_NONE = 1.1f;
	static constexpr float MODIFIER_HALF = 1.0f;

	// goods is the goods catalogue (not owned; null gives a market of no
	// goods). No system, prices or stock until the first build.
	explicit KXSystemMarket(KXMarketManager* goods);
	virtual ~KXSystemMarket();
	KXSystemMarket(const KXSystemMarket&) = delete;
	KXSystemMarket& operator=(const KXSystemMarket&) = delete;

	// Rebuilds prices and stock for the system (not owned) from its star
	// index, tech and law type and station count. This re-seeds the shared
	// generator: everything drawn afterwards follows from the star index.
	// A null system changes nothing.
	void initSystemMarket(KXStarSystem* system);
	// The same from those four facts alone, with no system remembered.
	void initSystemMarket(int starIndex, int techType, int lawType, int numStations);

	// The system's price of one unit of good i in whole credits; -1 out of
	// range.
	int getItemPrice(int i) const;
	// Units of good i in stock at the station; -1 when either index is out of
	// range.
	int getItemInventory(int i, int station) const;
	// Sets that stock; ignored for an index out of range or an amount below 0.
	void setItemInventory(int i, int station, int amount);
	// Drops every station's stock (the prices stay).
	void clear();

	// The system of the last build (null before one, or after a build from
	// bare facts).
	KXStarSystem* getCurrentSystem() const { return currentSystem; }
	int getNumItems() const { return numItems; }
	int getNumStations() const { return numStations; }

	// One station's stock of a good from the build's draw d for it and the
	// good's tech and law modifiers in this system. A good below 1 kg counts
	// as 1 kg; below 500 kg a base price under 1 credit skips the division by
	// the price per kilogram.
	static int stockFromDraw(const KXMarketItem& good, unsigned int d, float tech, float law);
	// The system's price of a good: the mean of the base price times each
	// modifier, in single precision, truncated.
	static int priceFor(const KXMarketItem& good, float tech, float law);

private:
	KXMarketManager* market;
	KXStarSystem* currentSystem = nullptr;
	int numItems = 0;
	int numStations = 0;
	// stationInventories[station][good]; prices[good].
	std::vector<std::vector<int>> stationInventories;
	std::vector<int> prices;
};
