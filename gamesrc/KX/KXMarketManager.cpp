// KXMarketManager.cpp
// Reading market.txt.
#include "KXMarketManager.h"

#include "KX/KXMarketItem.h"
#include "Support/keyhelper.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

KXMarketManager::KXMarketManager()
	: KXMarketManager(GOODS_FILE, loadCatalogueIcon)
{
}

// A null file falls back to GOODS_FILE and an empty loader to loadCatalogueIcon, so either
// constructor can read the catalogue.
KXMarketManager::KXMarketManager(const char* file_in, KXIconLoader loadIcon_in)
	: file(file_in ? file_in : GOODS_FILE)
	, loadIcon(loadIcon_in ? std::move(loadIcon_in) : loadCatalogueIcon)
{
	init();
}

KXMarketManager::~KXMarketManager() = default;

void KXMarketManager::init()
{
	std::vector<KXCatalogueLine> lines;
	readCatalogueLines(file.c_str(), lines);
	for (const KXCatalogueLine& line : lines)
	{
		// Lines with too few fields are dropped here, which keeps the indexes up to f[15] below
		// within the line's fields.
		if (!hasCatalogueFields(file.c_str(), line, GOODS_FIELDS))
		{
			continue;
		}
		const std::vector<std::string>& f = line.fields;
		auto item = std::make_unique<KXMarketItem>();
		item->setName(f[0].c_str());
		item->setWeight(parseKeyInt(f[1].c_str()));
		item->setPrice(parseKeyInt(f[2].c_str()));
		// Field 3 is read over.
		item->setContraband(f[4] == "yes");
		item->setLifeSupport(f[5] == "yes");
		// Fields 6 to 10 give the five tech factors and 11 to 13 the three law factors, appended
		// in order; atof gives 0.0 for text that is no number.
		for (int i = 6; i <= 10; i++)
		{
			item->addTechModifier(static_cast<float>(std::atof(f[i].c_str())));
		}
		for (int i = 11; i <= 13; i++)
		{
			item->addLawModifier(static_cast<float>(std::atof(f[i].c_str())));
		}
		// The icon's file name is appended to the itemicons folder and passed through
		// loadFromHomeDir before the loader is called.
		item->setIcon(loadIcon(loadFromHomeDir(("/assets/images/itemicons/" + f[14]).c_str())));
		item->setDescription(f[15].c_str());
		std::printf("Adding: %s\nDescription: %s\n", item->getName(), item->getDescription());
		items.push_back(std::move(item));
	}
}

void KXMarketManager::addItem(KXMarketItem* item)
{
	if (item)
	{
		// Wrapped in a unique_ptr, so the catalogue now deletes the good; a null pointer is not
		// added.
		items.emplace_back(item);
	}
}

KXMarketItem* KXMarketManager::getItem(int i) const
{
	return i >= 0 && i < getNumItems() ? items[i].get() : nullptr;
}

KXMarketItem* KXMarketManager::getItem(const char* name) const
{
	// An unknown name gives -1, which getItem's range check turns into null.
	return getItem(getItemIdx(name));
}

int KXMarketManager::getItemIdx(const char* name) const
{
	// A null name fails the loop test and gives -1; with duplicate names the earliest good wins.
	for (int i = 0; name && i < getNumItems(); i++)
	{
		if (std::strcmp(items[i]->getName(), name) == 0)
		{
			return i;
		}
	}
	return -1;
}
