// ItemCatalogues.h
// A small set of item catalogues (goods, ore, special items, equipment)
// read from files written for the test, with icons recorded instead of
// loaded, so no GL context is needed.
#pragma once

#include "KX/KXMarketManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXSpecialItemManager.h"
#include "support/HomeTempDir.h"

#include <memory>
#include <string>
#include <vector>

// An icon loader that notes every path it is given and returns an image
// without a texture.
KXIconLoader recordingIconLoader(std::vector<std::string>* paths);

// Goods: 0 "Water" 10 kg, 1 "Grain" 5 kg, 2 "Antimatter" 1 kg.
// Ore: 0 "Iron Ore" 20 kg, 1 "Gold Ore" 30 kg, 2 "Ice" 15 kg.
// Special items: 0 "Sealed Pouch" 2 kg.
// Equipment: engines (0, 1) "Ion Drive" 50 kg and (0, 2) "Twin" 60 kg;
// weapons (6, 7) "Pulse Laser" 40 kg and (6, 9) "Twin" 45 kg; ammunition
// (8, 100) "Seeker Missile" 8 kg.
struct ItemCatalogues
{
	ItemCatalogues();

	HomeTempDir dir;
	std::vector<std::string> iconPaths;
	std::unique_ptr<KXMarketManager> market;
	std::unique_ptr<KXOreManager> ore;
	std::unique_ptr<KXSpecialItemManager> specialItems;
	std::unique_ptr<KXShipEquipmentManager> equipment;
};
