// KXShipEquipmentMarketManager.cpp
// Equipment shops by system and station, and their save record.
#include "KXShipEquipmentMarketManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipEquipmentMarket.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStationManager.h"
#include "KX/ObjectBlob.h"

#include <cstdio>

namespace
{
// This is the record name handed to the table loader in loadState.
const char* const RECORD_NAME = "StationEquipmentMarkets";
} // namespace

KXShipEquipmentMarketManager::KXShipEquipmentMarketManager(int numSystems)
	: KXShipEquipmentMarketManager(numSystems, getGameManager() ? getGameManager()->getShipEquipment() : nullptr)
{
}

KXShipEquipmentMarketManager::KXShipEquipmentMarketManager(int numSystems, KXShipEquipmentManager* allEquipment_in)
	: allEquipment(allEquipment_in)
	, markets(numSystems)
{
}

KXShipEquipmentMarketManager::~KXShipEquipmentMarketManager() = default;

// Every shop shares this manager's database pointer. grow calls this factory for each new shop.
std::unique_ptr<KXShipEquipmentMarket> KXShipEquipmentMarketManager::makeMarket() const
{
	return std::make_unique<KXShipEquipmentMarket>(allEquipment);
}

KXShipEquipmentMarket** KXShipEquipmentMarketManager::getSystemMarkets(const KXStarSystem* system)
{
	if (!system)
	{
		return nullptr;
	}
	const KXStationManager* stations = system->getStations();
	// A system without a station manager counts as having 0 stations.
	return getSystemMarkets(system->getSystemIndex(), stations ? stations->getNumStations() : 0, system->getLawType(),
							system->getTechType());
}

KXShipEquipmentMarket** KXShipEquipmentMarketManager::getSystemMarkets(int system, int stations, int lawType,
																	   int techType)
{
	if (!markets.isValidSystem(system))
	{
		std::printf("Equipment shops refused for system %i: the galaxy has %i.\n", system, getNumSystems());
		return nullptr;
	}
	// A visited system with more shops than stations keeps them all. The init loop below covers
	// every shop held, not just the given station count.
	if (!markets.isVisited(system))
	{
		initSystemMarket(system, stations);
	}
	else if (markets.getNumStations(system) < stations)
	{
		std::printf("System %i holds %i equipment shops for %i stations; the others start new.\n", system,
					markets.getNumStations(system), stations);
		markets.grow(system, stations, [this] { return makeMarket(); });
	}
	KXShipEquipmentMarket** shops = markets.getStations(system);
	for (int t = 0; t < markets.getNumStations(system); t++)
	{
		// init calls update. A freshly made shop has never been restocked, so it stocks
		// immediately, while older shops restock only when their wait has passed.
		shops[t]->init(lawType, techType);
	}
	return shops;
}

void KXShipEquipmentMarketManager::initSystemMarket(int system, int stations)
{
	if (!markets.isValidSystem(system) || markets.isVisited(system))
	{
		return;
	}
	std::printf("Initializing system market for system %i. There are %i stations.\n", system, stations);
	markets.grow(system, stations, [this] { return makeMarket(); });
}

KXShipEquipmentMarket* KXShipEquipmentMarketManager::getStationMarket(int system, int station)
{
	KXShipEquipmentMarket* shop = markets.get(system, station);
	if (shop)
	{
		// update restocks only when the shop's wait has passed, so repeated calls add nothing in
		// between.
		shop->update();
	}
	return shop;
}

void KXShipEquipmentMarketManager::clear()
{
	markets.clear();
}

void KXShipEquipmentMarketManager::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	// The table goes first. Each shop is then saved into its own blob, and that blob's byte image
	// is stored as a char array under its system and station key.
	markets.saveTable(*blob);
	for (int s = 0; s < getNumSystems(); s++)
	{
		for (int t = 0; t < markets.getNumStations(s); t++)
		{
			ObjectBlob shop;
			markets.get(s, t)->saveState(&shop);
			const std::vector<char> image = shop.saveBlob();
			blob->addData(stationStoreKey("markets", s, t).c_str(), image.data(), D_CHAR,
						  static_cast<int>(image.size()));
		}
	}
}

void KXShipEquipmentMarketManager::loadState(const ObjectBlob* blob)
{
	clear();
	std::vector<char> visited;
	std::vector<int> numStations;
	// When the table cannot be read, the manager stays as clear left it, with no shops.
	if (!blob || !markets.loadTable(*blob, RECORD_NAME, visited, numStations))
	{
		return;
	}
	for (int s = 0; s < getNumSystems(); s++)
	{
		if (!visited[s])
		{
			continue;
		}
		// The shops are created before their records are read. A record that fails still leaves a
		// usable new shop in its place.
		markets.grow(s, numStations[s], [this] { return makeMarket(); });
		for (int t = 0; t < numStations[s]; t++)
		{
			const std::string key = stationStoreKey("markets", s, t);
			const char* image = blob->getData(key.c_str());
			ObjectBlob shop;
			// The item must hold 1-byte elements. A shop whose loadState fails has already reset
			// itself to new.
			if (!image || blob->getDataSize(key.c_str()) != 1 ||
				!shop.loadBlob(image, blob->getDataLength(key.c_str())) || !markets.get(s, t)->loadState(&shop))
			{
				std::printf("Equipment shop %i of system %i could not be read; it starts new.\n", t, s);
			}
		}
	}
}
