// KXOreManager.cpp
// Reading ore.txt and the rarity-weighted ore pick.
#include "KXOreManager.h"

#include "KX/KXOreItem.h"
#include "Support/keyhelper.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"
#include "primitives.h"

#include <cstdlib>
#include <cstring>
#include <utility>

KXOreManager::KXOreManager()
	: KXOreManager(ORE_FILE, loadCatalogueIcon)
{
}

KXOreManager::KXOreManager(const char* file_in, KXIconLoader loadIcon_in)
	: file(file_in ? file_in : ORE_FILE)
	, loadIcon(loadIcon_in ? std::move(loadIcon_in) : loadCatalogueIcon)
{
	init();
}

KXOreManager::~KXOreManager() = default;

void KXOreManager::init()
{
	std::vector<KXCatalogueLine> lines;
	readCatalogueLines(file.c_str(), lines);
	for (const KXCatalogueLine& line : lines)
	{
		if (!hasCatalogueFields(file.c_str(), line, ORE_FIELDS))
		{
			continue;
		}
		const std::vector<std::string>& f = line.fields;
		auto item = std::make_unique<KXOreItem>();
		item->setName(f[0].c_str());
		item->setWeight(parseKeyInt(f[1].c_str()));
		item->setPrice(parseKeyInt(f[2].c_str()));
		item->setRarity(static_cast<float>(std::atof(f[3].c_str())));
		item->setIcon(loadIcon(loadFromHomeDir(("/assets/images/itemicons/" + f[4]).c_str())));
		item->setDescription(f[5].c_str());
		items.push_back(std::move(item));
	}
}

void KXOreManager::addItem(KXOreItem* item)
{
	if (item)
	{
		items.emplace_back(item);
	}
}

KXOreItem* KXOreManager::getItem(int i) const
{
	return i >= 0 && i < getNumItems() ? items[i].get() : nullptr;
}

const char* KXOreManager::getOreName(int i) const
{
	KXOreItem* item = getItem(i);
	return item ? item->getName() : nullptr;
}

int KXOreManager::getOreWeight(int i) const
{
	KXOreItem* item = getItem(i);
	return item ? item->getWeight() : 0;
}

int KXOreManager::getOreIdx(const char* name) const
{
	for (int i = 0; name && i < getNumItems(); i++)
	{
		if (std::strcmp(items[i]->getName(), name) == 0)
		{
			return i;
		}
	}
	return -1;
}

// Bands are summed in single precision in file order, so the pick (and the
// number of draws it takes) comes out the same on every build; the belts
// that share the generator depend on it.
int KXOreManager::getOreTypeForDraw(float r) const
{
	float start = 0.0f;
	for (int i = 0; i < getNumItems(); i++)
	{
		float band = 100.0f * items[i]->getRarity();
		if (r >= start && start + band > r)
		{
			return i;
		}
		start += band;
	}
	return -1;
}

// Whether some draw can land in a band: an ore of positive rarity whose band
// overlaps 0 to 100 (negative rarities shift the later bands down).
bool KXOreManager::hasReachableBand() const
{
	float start = 0.0f;
	for (const std::unique_ptr<KXOreItem>& item : items)
	{
		float band = 100.0f * item->getRarity();
		if (band > 0.0f && start + band > 0.0f && start <= 100.0f)
		{
			return true;
		}
		start += band;
	}
	return false;
}

int KXOreManager::getRandomOreType() const
{
	if (items.empty())
	{
		return -1;
	}
	// Without a band to land in, redrawing would never end.
	if (!hasReachableBand())
	{
		randp();
		return 0;
	}
	for (;;)
	{
		int ore = getOreTypeForDraw(100.0f * randp());
		if (ore >= 0)
		{
			return ore;
		}
	}
}

KXOreItem* KXOreManager::getRandomOre() const
{
	return getItem(getRandomOreType());
}
