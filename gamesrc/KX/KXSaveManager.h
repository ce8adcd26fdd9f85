// KXSaveManager.h
// The list of save files in the save folder, with what each one's "MetaData"
// says, and the naming of new save slots.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ObjectBlobList;
class VYXGLImage;

// The flight manager owns one and fills it when the load or save page opens
// and after every action on them; the pages' tables show its thumbnails by
// pointer, so a table is cleared before the list. Main thread only, with the
// GL context current (thumbnails are uploaded).
class KXSaveManager
{
public:
	// Save files are "VantrelSave-<slot>.sav"; every name containing ".sav"
	// is a save file.
	static constexpr const char* SAVE_EXTENSION = ".sav";
	// Thumbnails larger than this on either side are not shown.
	static constexpr int MAX_THUMBNAIL_SIDE = 2048;

	KXSaveManager();
	virtual ~KXSaveManager();
	KXSaveManager(const KXSaveManager&) = delete;
	KXSaveManager& operator=(const KXSaveManager&) = delete;

	// Rebuilds the list from the save folder in the order the folder lists
	// its names. A file the game could not load is left out; one whose
	// "MetaData" lacks an item is listed without it (empty text, or no
	// thumbnail when the picture does not unpack to its size). No save
	// folder: an empty list.
	void updateSaveList();
	// Empties the list, freeing every thumbnail.
	void clear();

	int getNumSaves() const { return static_cast<int>(saves.size()); }
	// The save's file name within the save folder, thumbnail (null when it has
	// none) and "SystemName", "SaveDate", "GameDate" and "Version" texts; all
	// owned here, null for an index outside the list.
	const char* getSaveName(int i) const;
	VYXGLImage* getSaveImage(int i) const;
	const char* getSaveSystem(int i) const;
	const char* getSaveDate(int i) const;
	const char* getGameDate(int i) const;
	const char* getSaveVersion(int i) const;

	// The file name of a new slot: one past the highest slot number of every
	// name containing ".sav" in the save folder (loadable or not; the number
	// is a name's first run of digits, 0 without one), skipping any name
	// that exists already. An empty or missing folder gives slot 1.
	std::string getNewSaveName() const;
	// The same for a given list of names in a folder (for tests and the above).
	static std::string newSaveName(const std::vector<std::string>& names, const std::string& folder);
	// The number formed by the first run of digits of a name, 0 without one;
	// a run too long for an int counts as the largest int.
	static int slotNumber(const char* name);

	// The thumbnail of a save's "MetaData" as RGB rows: empty when an item is
	// missing, a side is not positive or above MAX_THUMBNAIL_SIDE, or the
	// bytes do not unpack to exactly width x height x 3.
	static std::vector<unsigned char> readThumbnail(const ObjectBlobList& save, int* width, int* height);

private:
	struct Save
	{
		std::string name;
		std::unique_ptr<VYXGLImage> image;
		std::string system;
		std::string saveDate;
		std::string gameDate;
		std::string version;
	};
	const Save* at(int i) const;
	// The names of the save folder containing ".sav", in listing order.
	static std::vector<std::string> listSaveNames(const std::string& folder);

	std::vector<Save> saves;
};
