// IconManager.cpp
#include "IconManager.h"

#include "VYXGLImage.h"
#include "linuxhelper.h"

IconManager::IconManager() = default;

IconManager::~IconManager() = default;

void IconManager::addIcon(const char* name, const char* path_in)
{
	auto image = std::make_unique<VYXGLImage>();
	std::string path = loadFromHomeDir(path_in);
	// An empty path skips loading, but the name and the empty image are still added, so names and
	// images stay index-aligned.
	if (!path.empty())
	{
		image->loadTGA(path.c_str());
	}
	iconNames.emplace_back(name);
	icons.push_back(std::move(image));
}

int IconManager::getIconIdx(const char* name) const
{
	// Linear search; with a repeated name the first match wins.
	for (size_t i = 0; i < iconNames.size(); i++)
	{
		if (iconNames[i] == name)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

VYXGLImage* IconManager::getIcon(int idx) const
{
	if (idx < 0 || idx >= getNumIcons())
	{
		return nullptr;
	}
	return icons[idx].get();
}

VYXGLImage* IconManager::getIcon(const char* name) const
{
	// An unknown name gives -1, which the index overload turns into null.
	return getIcon(getIconIdx(name));
}
