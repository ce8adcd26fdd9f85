// fuzz_catalogues.cpp
// The semicolon lists of goods, ore and special items, read by their
// catalogues and looked up as the markets and inventories look them up.
#include "FuzzScratch.h"
#include "KX/KXMarketManager.h"
#include "KX/KXOreManager.h"
#include "KX/KXSpecialItemManager.h"
#include "KX/cataloguehelper.h"
#include "VYXGLImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	FuzzScratch::write("list.txt", data, size);
	const std::string file = FuzzScratch::assetFolder() + "/list.txt";
	{
		KXMarketManager goods(file.c_str(), loadCatalogueIcon);
		goods.getItem(goods.getNumItems() - 1);
	}
	{
		KXOreManager ore(file.c_str(), loadCatalogueIcon);
		if (ore.getNumItems() > 0)
		{
			ore.getOreTypeForDraw(0.5f);
			ore.getRandomOreType();
		}
	}
	{
		KXSpecialItemManager special(file.c_str(), loadCatalogueIcon);
		special.findItem(special.getItemName(special.getNumItems() - 1));
	}
	return 0;
}
