// KXStationStorage.h
// The player's storage at one station.
#pragma once

#include "KX/KXInventory.h"

// An inventory without a weight limit. KXStationStorageManager makes one per
// station of every star system generated in the game and owns it.
class KXStationStorage : public KXInventory
{
public:
	// Takes the catalogues from the game manager.
	KXStationStorage();
	// Works on the given catalogues (not owned).
	KXStationStorage(KXOreManager* ore, KXMarketManager* market, KXShipEquipmentManager* shipEquipment,
					 KXSpecialItemManager* specialItems);
	~KXStationStorage() override;
};
