// KXSpecialItemManager.cpp
// Reading special_items.txt.
#include "KXSpecialItemManager.h"

#include "Support/keyhelper.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <utility>

KXSpecialItemManager::KXSpecialItemManager()
	: KXSpecialItemManager(SPECIAL_ITEMS_FILE, loadCatalogueIcon)
{
}

// A null file or loader falls back to the catalogue file and loadCatalogueIcon. The catalogue is
// read here, during construction.
KXSpecialItemManager::KXSpecialItemManager(const char* file_in, KXIconLoader loadIcon_in)
	: file(file_in ? file_in : SPECIAL_ITEMS_FILE)
	, loadIcon(loadIcon_in ? std::move(loadIcon_in) : loadCatalogueIcon)
{
	init();
}

KXSpecialItemManager::~KXSpecialItemManager() = default;

void KXSpecialItemManager::init()
{
	std::vector<KXCatalogueLine> lines;
	readCatalogueLines(file.c_str(), lines);
	for (const KXCatalogueLine& line : lines)
	{
		// Lines without enough fields are skipped, so they take no index.
		if (!hasCatalogueFields(file.c_str(), line, SPECIAL_ITEM_FIELDS))
		{
			continue;
		}
		const std::vector<std::string>& f = line.fields;
		// Fields in order: name, description, weight and icon file. The icon path is taken below
		// the home folder.
		std::unique_ptr<VYXGLImage> icon = loadIcon(loadFromHomeDir(("/assets/images/itemicons/" + f[3]).c_str()));
		addItem(f[0].c_str(), f[1].c_str(), parseKeyInt(f[2].c_str()), icon.release());
	}
}

void KXSpecialItemManager::addItem(const char* name, const char* description, int weight, VYXGLImage* icon)
{
	// The four vectors grow together, so index i names the same item in each. A null text is
	// stored as empty.
	itemName.emplace_back(name ? name : "");
	itemDescription.emplace_back(description ? description : "");
	itemWeight.push_back(weight);
	itemIcon.emplace_back(icon);
}

int KXSpecialItemManager::findItem(const char* name) const
{
	// A null name matches nothing and gives -1.
	for (int i = 0; name && i < getNumItems(); i++)
	{
		if (itemName[i] == name)
		{
			return i;
		}
	}
	return -1;
}

const char* KXSpecialItemManager::getItemName(int i) const
{
	return isValid(i) ? itemName[i].c_str() : nullptr;
}

const char* KXSpecialItemManager::getItemDescription(int i) const
{
	return isValid(i) ? itemDescription[i].c_str() : nullptr;
}

int KXSpecialItemManager::getItemWeight(int i) const
{
	return isValid(i) ? itemWeight[i] : 0;
}

VYXGLImage* KXSpecialItemManager::getItemIcon(int i) const
{
	return isValid(i) ? itemIcon[i].get() : nullptr;
}
