// KXStationStorage.cpp
#include "KXStationStorage.h"

KXStationStorage::KXStationStorage() = default;

// Both constructors hand the catalogues to KXInventory; the storage adds no state of its own, so
// nothing else is set up.
KXStationStorage::KXStationStorage(KXOreManager* ore_in, KXMarketManager* market_in,
								   KXShipEquipmentManager* shipEquipment_in, KXSpecialItemManager* specialItems_in)
	: KXInventory(ore_in, market_in, shipEquipment_in, specialItems_in)
{
}

KXStationStorage::~KXStationStorage() = default;
