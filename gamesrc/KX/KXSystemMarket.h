// KXSystemMarket.h
// The current system's goods market: for now the least the game manager
// needs, a market holding no goods. "Station hub and trading" replaces it with
// the real market (prices and per-station stock by law and tech type).
#pragma once

class KXMarketManager;
class KXStarSystem;

// Created and owned by the game manager, which rebuilds it for every system
// the player arrives in (KXGameManager::updateSystemMarket).
class KXSystemMarket
{
public:
	// goods is the goods catalogue (owned by the game manager; may be null
	// while the catalogue does not exist yet).
	explicit KXSystemMarket(KXMarketManager* goods);
	virtual ~KXSystemMarket() = default;

	// Prices the market for that system. Holding no goods yet, it has nothing
	// to price.
	void initSystemMarket(KXStarSystem* system);
	// The price of good i in credits; -1 out of range, and so for every good
	// while the market holds none.
	int getItemPrice(int i) const;

private:
	KXMarketManager* goods;
};
