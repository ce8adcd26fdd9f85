// fuzz_equipment.cpp
// The nine equipment databases: the input stands for all of them, so each
// kind reads its own keys from it, as at start-up; then looked up as the
// shops and fitted ships look equipment up.
#include "FuzzScratch.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/cataloguehelper.h"
#include "VYXGLImage.h"

#include <cstdint>

namespace
{
const char* const DATABASES[] = {"engines.db", "capacitors.db", "jumpdrives.db", "armor.db", "shields.db",
								 "modules.db", "weapons.db",    "launchers.db",  "ammo.db"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	FuzzScratch::makeFolder("equipment");
	for (const char* db : DATABASES)
	{
		FuzzScratch::write(std::string("equipment/") + db, data, size);
	}
	const std::string folder = FuzzScratch::assetFolder() + "/equipment";
	KXShipEquipmentManager equipment(folder.c_str(), loadCatalogueIcon);
	for (int type = 0; type < equipment.getNumTypes(); type++)
	{
		for (KXShipEquipment* item : equipment.getEquipmentOfTypeOrderedByPrice(type))
		{
			equipment.getEquipmentFromUID(type, item->getUID());
		}
	}
	return 0;
}
