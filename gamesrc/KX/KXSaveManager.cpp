// KXSaveManager.cpp
#include "KXSaveManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/ObjectBlobList.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
// A text item of the record, NUL-terminated within its count; "" when it is
// missing or is not such text.
std::string textItem(const ObjectBlob& record, const char* key)
{
	// A negative index means the record has no item of that key; an item of any other type yields
	// "" rather than being read as text.
	if (record.getDataIdx(key) < 0 || record.getDataType(key) != D_CHAR)
	{
		return std::string();
	}
	const char* text = record.getText(key);
	return text ? std::string(text) : std::string();
}

// One D_INT of the record; false when it is not exactly that.
bool intItem(const ObjectBlob& record, const char* key, int* value)
{
	// The length must be exactly 1 so that getData writes a single int into value; an array of
	// ints or a missing item both give false.
	if (record.getDataIdx(key) < 0 || record.getDataType(key) != D_INT || record.getDataLength(key) != 1)
	{
		return false;
	}
	record.getData(key, value);
	return true;
}
} // namespace

KXSaveManager::KXSaveManager() = default;
KXSaveManager::~KXSaveManager() = default;

void KXSaveManager::clear()
{
	saves.clear();
}

const KXSaveManager::Save* KXSaveManager::at(int i) const
{
	// Any index outside 0 to getNumSaves() - 1, negative ones included, gives null, which each
	// getter below passes on instead of reading the vector.
	return (i >= 0 && i < getNumSaves()) ? &saves[static_cast<size_t>(i)] : nullptr;
}

const char* KXSaveManager::getSaveName(int i) const
{
	return at(i) ? at(i)->name.c_str() : nullptr;
}

VYXGLImage* KXSaveManager::getSaveImage(int i) const
{
	return at(i) ? at(i)->image.get() : nullptr;
}

const char* KXSaveManager::getSaveSystem(int i) const
{
	return at(i) ? at(i)->system.c_str() : nullptr;
}

const char* KXSaveManager::getSaveDate(int i) const
{
	return at(i) ? at(i)->saveDate.c_str() : nullptr;
}

const char* KXSaveManager::getGameDate(int i) const
{
	return at(i) ? at(i)->gameDate.c_str() : nullptr;
}

const char* KXSaveManager::getSaveVersion(int i) const
{
	return at(i) ? at(i)->version.c_str() : nullptr;
}

std::vector<std::string> KXSaveManager::listSaveNames(const std::string& folder)
{
	std::vector<std::string> names;
	// An empty folder name is treated like a folder that cannot be opened, so both give an empty
	// list.
	DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
	if (!dir)
	{
		return names;
	}
	while (const dirent* entry = readdir(dir))
	{
		// A plain substring test, so a name such as "a.sav.old" counts as a save, and "." and ".."
		// never do.
		if (std::strstr(entry->d_name, SAVE_EXTENSION))
		{
			names.emplace_back(entry->d_name);
		}
	}
	closedir(dir);
	return names;
}

void KXSaveManager::updateSaveList()
{
	clear();
	const std::string folder = getSaveGameDir();
	KXGameManager* game = getGameManager();
	const KXStarMapManager* starMap = game ? game->getStarMapManager() : nullptr;
	// Without a game manager or star map, -1 is passed as the star count.
	const int numStars = starMap ? starMap->getNumStars() : -1;
	for (const std::string& name : listSaveNames(folder))
	{
		const std::string path = folder + "/" + name;
		std::printf("Loading Save Game %s\n", path.c_str());
		ObjectBlobList file;
		std::string why;
		// A file that does not parse or fails the check is only logged and skipped, so one bad
		// file never empties the rest of the list.
		if (!file.load(path.c_str()) || !KXGameManager::checkSaveGame(file, numStars, &why))
		{
			std::printf("Save game %s is not listed: %s\n", path.c_str(), why.empty() ? "unreadable" : why.c_str());
			continue;
		}
		Save save;
		save.name = name;
		// Reached only after the check accepted the file.
		const ObjectBlob& meta = *file.getBlob(KXGameManager::META_DATA_RECORD);
		save.system = textItem(meta, "SystemName");
		save.saveDate = textItem(meta, "SaveDate");
		save.gameDate = textItem(meta, "GameDate");
		save.version = textItem(meta, "Version");
		int w = 0, h = 0;
		// An empty result leaves image null, which getSaveImage reports as no thumbnail.
		std::vector<unsigned char> rgb = readThumbnail(file, &w, &h);
		if (!rgb.empty())
		{
			save.image = std::make_unique<VYXGLImage>();
			save.image->loadRGBData(rgb.data(), w, h);
		}
		saves.push_back(std::move(save));
	}
}

std::vector<unsigned char> KXSaveManager::readThumbnail(const ObjectBlobList& save, int* width, int* height)
{
	std::vector<unsigned char> rgb;
	const ObjectBlob* meta =
		save.hasBlob(KXGameManager::META_DATA_RECORD) ? save.getBlob(KXGameManager::META_DATA_RECORD) : nullptr;
	int w = 0, h = 0;
	if (!meta || !intItem(*meta, "ScreenshotWidth", &w) || !intItem(*meta, "ScreenshotHeight", &h) ||
		meta->getDataIdx("Screenshot") < 0 || meta->getDataType("Screenshot") != D_CHAR)
	{
		return rgb;
	}
	// Bounding each side keeps expected at most 2048 x 2048 x 3 = 12,582,912 bytes before the
	// buffer is sized.
	if (w < 1 || h < 1 || w > MAX_THUMBNAIL_SIDE || h > MAX_THUMBNAIL_SIDE)
	{
		std::printf("Save thumbnail of %ix%i pixels is not shown\n", w, h);
		return rgb;
	}
	const uLong packed = static_cast<uLong>(meta->getDataLength("Screenshot"));
	const uLongf expected = static_cast<uLongf>(w) * static_cast<uLongf>(h) * 3;
	rgb.resize(expected);
	uLongf unpacked = expected;
	const Bytef* bytes = reinterpret_cast<const Bytef*>(meta->getData("Screenshot"));
	// uncompress fails when the data would not fit the buffer, and the size test rejects data that
	// unpacks short, so only exactly w x h x 3 bytes pass; width and height stay untouched on
	// every failure.
	if (!bytes || uncompress(rgb.data(), &unpacked, bytes, packed) != Z_OK || unpacked != expected)
	{
		std::printf("Save thumbnail does not unpack to %ix%i pixels\n", w, h);
		rgb.clear();
		return rgb;
	}
	*width = w;
	*height = h;
	return rgb;
}

int KXSaveManager::slotNumber(const char* name)
{
	const char* c = name;
	// Skips to the first digit; "Save12b34.sav" yields 12, and a name with no digit ends at its
	// NUL and yields 0.
	while (*c && (*c < '0' || *c > '9'))
	{
		c++;
	}
	long long n = 0;
	for (; *c >= '0' && *c <= '9'; c++)
	{
		n = n * 10 + (*c - '0');
		// Checked after each digit in a long long, so the value stops at INT_MAX before it can
		// overflow.
		if (n > INT_MAX)
		{
			return INT_MAX;
		}
	}
	return static_cast<int>(n);
}

std::string KXSaveManager::newSaveName(const std::vector<std::string>& names, const std::string& folder)
{
	long long highest = 0;
	for (const std::string& name : names)
	{
		if (name.find(SAVE_EXTENSION) != std::string::npos)
		{
			// Names without ".sav" are ignored, so their digits never raise the slot.
			highest = std::max<long long>(highest, slotNumber(name.c_str()));
		}
	}
	// A new slot never takes the name of a file that is there already.
	char name[64];
	// highest is a long long, so even a name counted as INT_MAX gives slot INT_MAX + 1 without
	// overflow; with "VantrelSave-3.sav" and "VantrelSave-7.sav" the first try is slot 8.
	for (long long slot = highest + 1;; slot++)
	{
		std::snprintf(name, sizeof(name), "VantrelSave-%lld.sav", slot);
		bool taken = false;
		for (const std::string& existing : names)
		{
			taken = taken || existing == name;
		}
		struct stat info;
		// A name is taken when it is in the list or already exists on disk; with an empty folder
		// only the list is consulted.
		if (!taken && (folder.empty() || stat((folder + "/" + name).c_str(), &info) != 0))
		{
			return name;
		}
	}
}

std::string KXSaveManager::getNewSaveName() const
{
	const std::string folder = getSaveGameDir();
	return newSaveName(listSaveNames(folder), folder);
}
