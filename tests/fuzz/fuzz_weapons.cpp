// fuzz_weapons.cpp
// The station weapon table, read as at start-up and looked up by type.
#include "FuzzScratch.h"
#include "KX/KXWeaponManager.h"
#include "KX/cataloguehelper.h"
#include "VYXGLImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	FuzzScratch::write("weapons.txt", data, size);
	const std::string file = FuzzScratch::assetFolder() + "/weapons.txt";
	KXWeaponManager weapons(file.c_str(), loadCatalogueIcon);
	weapons.getWeapon(0, 0);
	weapons.getWeapon(weapons.getNumWeapons() - 1);
	return 0;
}
