// KXShipEquipmentManager.h
// The equipment database: every piece of ship equipment of the game, read
// from the nine databases under assets/equipment/ at start-up.
#pragma once

#include "KX/cataloguehelper.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFont;
class KeyStore;
class KXShipEquipment;
class VYXGLImage;

// One text of an information block and where it goes (bottom-left corner,
// GUI pixels, y up).
struct KXInfoBlockText
{
	std::string text;
	int x = 0;
	int y = 0;
};

// The information block of a record laid out without GL: its height and its
// texts, for a block whose top-left corner is at the given point.
struct KXInfoBlockLayout
{
	int height = 0;
	int textX = 0;
	std::vector<KXInfoBlockText> texts;
};

// Owns every equipment record for the whole run: ships, shops and holds point
// to the records or name them by (equipment type, UID). Created once by the
// game manager's start-up after the goods, special-item and ore catalogues
// and reached through getShipEquipment(). Also gives the display texts of the
// equipment types and attributes, the records of a type by price (shop
// restocking) and draws the information block of the docking bay and the
// equipment shop.
class KXShipEquipmentManager
{
public:
	// Where the databases live, below the executable's folder.
	static constexpr const char* EQUIPMENT_FOLDER = "/assets/equipment";
	// Width of the information block in pixels.
	static constexpr int INFO_BLOCK_WIDTH = 300;

	// Loads the empty-slot picture and reads the nine databases of the
	// asset folder with their icons (needs the GL context).
	KXShipEquipmentManager();
	// The same from the databases in folder (below the executable's folder),
	// icons made by loadIcon: tests and tools read the databases without GL.
	KXShipEquipmentManager(const char* folder, KXIconLoader loadIcon);
	virtual ~KXShipEquipmentManager();
	KXShipEquipmentManager(const KXShipEquipmentManager&) = delete;
	KXShipEquipmentManager& operator=(const KXShipEquipmentManager&) = delete;

	// Reads the nine databases in type order, engines first. A file that
	// cannot be read adds no records of its type.
	void init();
	// Reads the common keys of a database record into a record.
	void loadCommonEquipmentStats(const KeyStore& keys, KXShipEquipment* record) const;
	// Takes ownership of the record and appends it to its type, unless a record
	// of that type already has its UID: then the new record is reported and
	// deleted.
	void addEquipment(KXShipEquipment* record);

	int getNumTypes() const { return NUM_TYPES; }
	// Records of the type; 0 for a type outside 0 to 8.
	int getNumSubTypes(int type) const;
	// Every record in load order; null out of range.
	int getNumEquipment() const { return static_cast<int>(equipmentList.size()); }
	KXShipEquipment* getEquipment(int i) const;
	// The record at that position of the type's list; null out of range.
	KXShipEquipment* getEquipment(int type, int index) const;
	// Position of the record with that UID in its type's list, -1 when none.
	int getEquipmentSubTypeFromUID(int type, int uid) const;
	// The record of that type and UID, or null.
	KXShipEquipment* getEquipmentFromUID(int type, int uid) const;
	// The type's records in ascending price (see the .cpp for equal prices);
	// empty for a type outside 0 to 8.
	std::vector<KXShipEquipment*> getEquipmentOfTypeOrderedByPrice(int type) const;

	// Texts of the equipment types ("EQUIP_ENGINE", "Engine") and attributes
	// ("ATTRIB_ENGINE_RATE", "Engine Output"); unknown values give
	// "EQUIP_UNKNOWN" / "Unknown" and "ATTRIB_UNKNOWN" / "Unknown Attribute".
	static const char* getTypeText(int type);
	static const char* getTypeName(int type);
	static const char* getAttribText(int attribute);
	static const char* getAttribName(int attribute);
	// The first type or attribute whose text equals exactly; -1 when none.
	static int getTypeFromText(const char* text);
	static int getAttribFromText(const char* text);
	// No text names a module type: always -1.
	static int getModuleTypeFromName(const char* text);
	// "Ammo" for every ammunition type.
	static const char* getAmmoTypeName(int ammoType);

	// The picture of an empty equipment slot, owned here.
	VYXGLImage* getEmptySlotIcon() const { return emptySlot.get(); }

	// Information block: 300 wide; there is no text form of it (null).
	int getInfoBlockWidth() const { return INFO_BLOCK_WIDTH; }
	const char* getInfoBlock(const KXShipEquipment* record) const { return nullptr; }
	// Height in pixels of the record's block drawn in the font; 0 for a null
	// record. The measuring form takes the font height and a text measure.
	int getInfoBlockHeight(const KXShipEquipment* record, const CFont* font) const;
	int getInfoBlockHeight(const KXShipEquipment* record, int fontHeight,
						   const std::function<int(const char*)>& textWidth) const;
	// Where every text of the block goes, for the top-left corner (x, y).
	KXInfoBlockLayout layoutInfoBlock(int x, int y, const KXShipEquipment* record, int fontHeight,
									  const std::function<int(const char*)>& textWidth) const;
	// Draws the block with its top-left corner at (x, y): a grey rounded
	// panel, the icon and the texts in white. Nothing for a null record.
	void drawInfoBlock(int x, int y, const KXShipEquipment* record, const CFont* font) const;

private:
	static constexpr int NUM_TYPES = 9;

	bool isValidType(int type) const { return type >= 0 && type < NUM_TYPES; }
	// Reads one database into records of the type.
	void loadDatabase(int type);
	// The kind keys of each record kind.
	void loadKindStats(const KeyStore& keys, KXShipEquipment* record) const;
	// The icon of a file stem, or the no-icon picture when there is no such file.
	std::unique_ptr<VYXGLImage> loadEquipmentIcon(const char* stem) const;

	std::string folder;
	KXIconLoader loadIcon;
	std::vector<std::unique_ptr<KXShipEquipment>> equipmentList;
	std::array<std::vector<KXShipEquipment*>, NUM_TYPES> equipmentListByType;
	std::unique_ptr<VYXGLImage> emptySlot;
};
