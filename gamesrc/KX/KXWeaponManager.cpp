// KXWeaponManager.cpp
// Reading weapons.txt.
#include "KXWeaponManager.h"

#include "KX/KXWeapon.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{
// The game's icons: the reader says "Could not open ..." for a missing file
// and the row keeps an image without a picture.
std::unique_ptr<VYXGLImage> loadWeaponIcon(const std::string& path)
{
	auto image = std::make_unique<VYXGLImage>();
	image->loadTGA(path.c_str());
	return image;
}

std::string withoutLineEnd(std::string text)
{
	while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
	{
		text.pop_back();
	}
	return text;
}
} // namespace

KXWeaponManager::KXWeaponManager()
	: KXWeaponManager(WEAPONS_FILE, loadWeaponIcon)
{
}

KXWeaponManager::KXWeaponManager(const char* file_in, KXIconLoader loadIcon_in)
	: file(file_in ? file_in : WEAPONS_FILE)
	, loadIcon(loadIcon_in ? std::move(loadIcon_in) : loadWeaponIcon)
{
	init();
}

KXWeaponManager::~KXWeaponManager() = default;

void KXWeaponManager::init()
{
	std::string text;
	// A file that cannot be read is reported by the reader: no weapons.
	if (!loadTextFile(file.c_str(), text))
	{
		return;
	}
	// Lines are cut by hand rather than with splitString so that a skipped row
	// can be named by its line. Empty lines vanish, as runs of line breaks
	// count as one; a carriage return stays with its line.
	size_t start = 0;
	int lineNumber = 0;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
		{
			end = text.size();
		}
		lineNumber++;
		const std::string line = text.substr(start, end - start);
		start = end + 1;
		if (line.empty() || line[0] == '#')
		{
			continue;
		}
		std::vector<std::string> fields = splitString(line.c_str(), ";");
		if (static_cast<int>(fields.size()) < WEAPON_FIELDS)
		{
			std::printf("%s line %i: %zu fields, %i needed; row skipped\n", file.c_str(), lineNumber, fields.size(),
						WEAPON_FIELDS);
			continue;
		}
		weapons.push_back(makeWeapon(fields));
	}
}

std::unique_ptr<KXWeapon> KXWeaponManager::makeWeapon(const std::vector<std::string>& f) const
{
	auto w = std::make_unique<KXWeapon>();
	w->setType(parseKeyInt(f[0].c_str()));
	w->setSubType(parseKeyInt(f[1].c_str()));
	w->setWeight(parseKeyInt(f[2].c_str()));
	w->setAmmoType(parseKeyInt(f[3].c_str()));
	w->setDamage(parseKeyInt(f[4].c_str()));
	w->setEnergyUsage(static_cast<float>(std::atof(f[5].c_str())));
	w->setDelay(static_cast<float>(std::atof(f[6].c_str())));
	w->setVelocity(static_cast<float>(std::atof(f[7].c_str())));
	w->setLockTime(static_cast<float>(std::atof(f[8].c_str())));
	w->setLockRange(static_cast<float>(std::atof(f[9].c_str())));
	w->setLockAngle(static_cast<float>(std::atof(f[10].c_str())));
	w->setLauncherCapacity(static_cast<float>(std::atof(f[11].c_str())));
	w->setBasePrice(parseKeyInt(f[12].c_str()));
	w->setName(f[13].c_str());
	w->setDescription(f[14].c_str());
	const std::string icon = withoutLineEnd(f[15]);
	w->setIcon(loadIcon(loadFromHomeDir(("/assets/images/itemicons/" + icon).c_str())).release());
	return w;
}

void KXWeaponManager::addWeapon(KXWeapon* w)
{
	if (w)
	{
		weapons.emplace_back(w);
	}
}

KXWeapon* KXWeaponManager::getWeapon(int i) const
{
	return i >= 0 && i < getNumWeapons() ? weapons[i].get() : nullptr;
}

KXWeapon* KXWeaponManager::getWeapon(int type, int subType) const
{
	for (const auto& w : weapons)
	{
		if (w->getType() == type && w->getSubType() == subType)
		{
			return w.get();
		}
	}
	return nullptr;
}

int KXWeaponManager::getWeaponIdx(const KXWeapon* w) const
{
	for (int i = 0; w && i < getNumWeapons(); i++)
	{
		if (weapons[i].get() == w)
		{
			return i;
		}
	}
	return -1;
}
