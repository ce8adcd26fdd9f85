// KXShipEquipmentManager.cpp
// Reading the equipment databases, the equipment texts, price order and the
// information block.
#include "KXShipEquipmentManager.h"

#include "CFont/CFont.h"
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentArmor.h"
#include "KX/KXEquipmentCapacitor.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentJumpdrive.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXEquipmentShields.h"
#include "KX/KXEquipmentWeapon.h"
#include "Support/KeyDB.h"
#include "Support/keyhelper.h"
#include "Support/texthelper.h"
#include "VYXGLImage.h"
#include "VYXOpenGL.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
// Per equipment type: text is the name used in data and by getTypeFromText, name is the display
// name, and file is the database read for that type.
struct TypeInfo
{
	const char* text;
	const char* name;
	const char* file;
};

// Indexed by equipment type number, so the order must follow the EQUIP_ enum; loadDatabase reads
// TYPE_INFO[type].file.
const TypeInfo TYPE_INFO[] = {
	{"EQUIP_ENGINE", "Engine", "engines.db"},
	{"EQUIP_CAPACITOR", "Capacitor", "capacitors.db"},
	{"EQUIP_JUMPDRIVE", "Jump Drive", "jumpdrives.db"},
	{"EQUIP_ARMOR", "Armor", "armor.db"},
	{"EQUIP_SHIELDS", "Shields", "shields.db"},
	{"EQUIP_MODULE", "Module", "modules.db"},
	{"EQUIP_WEAPON", "Weapon", "weapons.db"},
	{"EQUIP_LAUNCHER", "Launcher", "launchers.db"},
	{"EQUIP_AMMO", "Ammunition", "ammo.db"},
};

struct AttribInfo
{
	const char* text;
	const char* name;
};

// Indexed by attribute number and sized NUM_ATTRIB, so the order must follow the ATTRIB_ enum;
// text is matched against the database's attribute names by getAttribFromText, and name is what
// the info block shows.
const AttribInfo ATTRIB_INFO[NUM_ATTRIB] = {
	{"ATTRIB_ENGINE_RATE", "Engine Output"},
	{"ATTRIB_SHIP_ACCELERATION", "Acceleration"},
	{"ATTRIB_SHIP_VELOCITY", "Maximum Velocity"},
	{"ATTRIB_SHIP_TURNING", "Turning Rate"},
	{"ATTRIB_CAPACITOR_MAX", "Max Capacitor"},
	{"ATTRIB_CAPACITOR_RATE", "Capacitor Rate"},
	{"ATTRIB_SHIELD_MAX", "Max Shields"},
	{"ATTRIB_SHIELD_RATE", "Sheild Charge Rate"},
	{"ATTRIB_ARMOR_MAX", "Max Armor"},
	{"ATTRIB_JUMP_RATE", "Jump Charge Rate"},
	{"ATTRIB_JUMP_RANGE", "Jump Range"},
	{"ATTRIB_CARGO_MAX", "Max Cargo"},
	{"ATTRIB_TARGET_RANGE", "Target Range"},
	{"ATTRIB_WEAPON_DAMAGE", "Weapon Damage"},
	{"ATTRIB_WEAPON_RATE", "Weapon Reload Rate"},
	{"ATTRIB_LAUNCHER_DAMAGE", "Launcher Damage"},
	{"ATTRIB_LAUNCHER_RATE", "Launcher Reload Rate"},
	{"ATTRIB_LAUNCHER_LOCK_RATE", "Launcher Lock Rate"},
	{"ATTRIB_DAMAGE_TAKEN", "Damage Taken"},
	{"ATTRIB_MINING_YIELD", "Mining Yield"},
};

const char* const ICON_FOLDER = "/assets/images/equipmenticons/";

// vsnprintf writes at most 511 characters plus the terminator, so longer results come back cut
// short; every text of the info block is built through here.
std::string format(const char* fmt, ...)
{
	char buffer[512];
	va_list args;
	va_start(args, fmt);
	std::vsnprintf(buffer, sizeof(buffer), fmt, args);
	va_end(args);
	return buffer;
}

// Call set with the key's value when the record holds the key, so that a
// missing key keeps the record's default. Numbers are read as atoi and atof
// read them (the integer clamped instead of overflowing).
template <typename Set> void readInt(const KeyStore& keys, const char* key, Set set)
{
	if (const char* value = keys.getValue(key))
	{
		set(parseKeyInt(value));
	}
}

template <typename Set> void readFloat(const KeyStore& keys, const char* key, Set set)
{
	if (const char* value = keys.getValue(key))
	{
		set(static_cast<float>(std::atof(value)));
	}
}

// Makes an empty record of the kind for type; null for any number no case lists.
std::unique_ptr<KXShipEquipment> makeRecord(int type)
{
	switch (type)
	{
	case EQUIP_ENGINE:
		return std::make_unique<KXEquipmentEngine>();
	case EQUIP_CAPACITOR:
		return std::make_unique<KXEquipmentCapacitor>();
	case EQUIP_JUMPDRIVE:
		return std::make_unique<KXEquipmentJumpdrive>();
	case EQUIP_ARMOR:
		return std::make_unique<KXEquipmentArmor>();
	case EQUIP_SHIELDS:
		return std::make_unique<KXEquipmentShields>();
	case EQUIP_MODULE:
		return std::make_unique<KXEquipmentModule>();
	case EQUIP_WEAPON:
		return std::make_unique<KXEquipmentWeapon>();
	case EQUIP_LAUNCHER:
		return std::make_unique<KXEquipmentLauncher>();
	case EQUIP_AMMO:
		return std::make_unique<KXEquipmentAmmo>();
	default:
		return nullptr;
	}
}

// The lines of the block that describe the record's kind.
std::vector<std::string> kindLines(const KXShipEquipment* record)
{
	// The switch picks by the stored type and the cast confirms the kind; if the two disagree, or
	// the type is a module or unknown, the kind adds no lines.
	switch (record->getType())
	{
	case EQUIP_ENGINE:
		if (auto* engine = dynamic_cast<const KXEquipmentEngine*>(record))
		{
			return {format("Engine Output: %.1f%%", engine->getOutputRate() * 100.0f)};
		}
		break;
	case EQUIP_CAPACITOR:
		if (auto* capacitor = dynamic_cast<const KXEquipmentCapacitor*>(record))
		{
			return {format("Energy Capacity: %.1f%%", capacitor->getCapacity() * 100.0f)};
		}
		break;
	case EQUIP_JUMPDRIVE:
		if (auto* drive = dynamic_cast<const KXEquipmentJumpdrive*>(record))
		{
			return {format("Jump Range: %.1f ly", drive->getRange())};
		}
		break;
	case EQUIP_ARMOR:
		if (auto* armor = dynamic_cast<const KXEquipmentArmor*>(record))
		{
			return {format("Hull Capacity: %.1f%%", armor->getCapacity() * 100.0f)};
		}
		break;
	case EQUIP_SHIELDS:
		if (auto* shields = dynamic_cast<const KXEquipmentShields*>(record))
		{
			return {format("Shield Capacity: %.1f%%", shields->getCapacity() * 100.0f)};
		}
		break;
	case EQUIP_WEAPON:
		if (auto* weapon = dynamic_cast<const KXEquipmentWeapon*>(record))
		{
			return {format("Damage: %i", weapon->getDamage()),
					format("Energy Use: %i", static_cast<int>(weapon->getEnergyUsage())),
					format("Delay: %.2f", weapon->getDelay()), format("Velocity: %.1f", weapon->getVelocity())};
		}
		break;
	case EQUIP_LAUNCHER:
		if (auto* launcher = dynamic_cast<const KXEquipmentLauncher*>(record))
		{
			return {format("Reload Delay: %.2f", launcher->getDelay()),
					format("Lock Time: %.2f", launcher->getLockTime()),
					format("Lock Range: %.1f m", launcher->getLockRange()),
					format("Lock Angle: %.1f degrees", launcher->getLockAngle()),
					format("Launcher Capacity: %i", launcher->getLauncherCapacity())};
		}
		break;
	default:
		break;
	}
	return {};
}

// One attribute text of the block, its x within its row and its row.
struct FlowedText
{
	std::string text;
	int rowX;
	int row;
};

// The attribute texts flowed left to right into rows that end `limit`
// pixels from the block's left edge, starting 10 pixels right of the icon.
std::vector<FlowedText> flowAttributes(const KXShipEquipment* record, const char* fmt, int limit, int iconWidth,
									   const std::function<int(const char*)>& textWidth)
{
	std::vector<FlowedText> flowed;
	int row = 0;
	int rowWidth = 0;
	bool rowHasText = false;
	for (int i = 0; i < record->getNumAttributes(); i++)
	{
		// The modifier is stored as a fraction and shown as a percentage: 0.15 prints as 15.00% in
		// the height count and as 15.0% when drawn; attribute -1 shows as Unknown Attribute.
		std::string text = format(fmt, KXShipEquipmentManager::getAttribName(record->getAttributeType(i)),
								  record->getAttributeModifier(i) * 100.0f);
		int width = textWidth(text.c_str());
		// The first text of a row never wraps, so a text wider than the limit still gets a row of
		// its own. Example with iconWidth 32 and limit 295: widths 120, 120 and 40 place at (x 0,
		// row 0) and (x 120, row 0), then 42 + 240 + 40 = 322 exceeds 295, so the third goes to (x
		// 0, row 1).
		if (rowHasText && iconWidth + 10 + rowWidth + width > limit)
		{
			row++;
			rowWidth = 0;
		}
		flowed.push_back({text, rowWidth, row});
		rowWidth += width;
		rowHasText = true;
	}
	return flowed;
}

int iconWidthOf(const KXShipEquipment* record)
{
	return record->getIcon() ? record->getIcon()->getWidth() : 0;
}
} // namespace

KXShipEquipmentManager::KXShipEquipmentManager()
	: KXShipEquipmentManager(EQUIPMENT_FOLDER, loadCatalogueIcon)
{
}

// A null folder or an empty loader falls back to the defaults; the body runs after both are set,
// so init's icon loads use the chosen loader.
KXShipEquipmentManager::KXShipEquipmentManager(const char* folder_in, KXIconLoader loadIcon_in)
	: folder(folder_in ? folder_in : EQUIPMENT_FOLDER)
	, loadIcon(loadIcon_in ? std::move(loadIcon_in) : loadCatalogueIcon)
{
	emptySlot = loadIcon(loadFromHomeDir((std::string(ICON_FOLDER) + "emptyslot.tga").c_str()));
	init();
}

KXShipEquipmentManager::~KXShipEquipmentManager() = default;

void KXShipEquipmentManager::init()
{
	// Types load in order, so equipmentList holds all accepted engines first, then capacitors and
	// so on, each in file order; getEquipment(i) indexes this order.
	for (int type = 0; type < NUM_TYPES; type++)
	{
		loadDatabase(type);
	}
}

void KXShipEquipmentManager::loadDatabase(int type)
{
	std::string path = loadFromHomeDir((folder + "/" + TYPE_INFO[type].file).c_str());
	KeyDB database;
	// A missing path or a file KeyDB cannot load leaves this type with no records and prints
	// nothing.
	if (path.empty() || !database.load(path.c_str()))
	{
		return;
	}
	for (int i = 0; i < database.getNumObjects(); i++)
	{
		const KeyStore& keys = *database.getObject(i);
		// Without a UID a record cannot be named by ships, shops or saves.
		if (!keys.keyExists("uid"))
		{
			std::printf("Equipment record %i of %s has no uid; record dropped.\n", i + 1, path.c_str());
			continue;
		}
		// The record is built fully before addEquipment takes it; addEquipment can still reject it
		// for an invalid type or a repeated UID, and then deletes it.
		std::unique_ptr<KXShipEquipment> record = makeRecord(type);
		loadCommonEquipmentStats(keys, record.get());
		loadKindStats(keys, record.get());
		addEquipment(record.release());
	}
}

void KXShipEquipmentManager::loadCommonEquipmentStats(const KeyStore& keys, KXShipEquipment* record) const
{
	if (!record)
	{
		return;
	}
	// Each field is set only when its key exists, so a record lacking name or description keeps
	// "None", and missing numbers keep 0, or 1.0 for rarity.
	readInt(keys, "uid", [record](int v) { record->setUID(v); });
	if (const char* name = keys.getValue("name"))
	{
		record->setName(name);
	}
	if (const char* description = keys.getValue("description"))
	{
		record->setDescription(description);
	}
	readInt(keys, "weight", [record](int v) { record->setWeight(v); });
	readInt(keys, "price", [record](int v) { record->setPrice(v); });
	// The icon is always replaced: a missing icon key or file gives the noicon image, see
	// loadEquipmentIcon.
	record->setIcon(loadEquipmentIcon(keys.getValue("icon")));
	readFloat(keys, "rarity", [record](float v) { record->setRarity(v); });
	const char* attributes = keys.getValue("attributes");
	if (!attributes)
	{
		return;
	}
	// "TEXT:modifier,TEXT:modifier"; a part without exactly one text and one
	// modifier is skipped, an unknown text keeps its pair as attribute -1.
	for (const std::string& pair : splitString(attributes, ","))
	{
		// Example: "ATTRIB_SHIP_VELOCITY:0.1,ATTRIB_CARGO_MAX:-0.05" gives the pairs (2, 0.1) and
		// (11, -0.05); "A:B:C" splits into three parts and is skipped.
		std::vector<std::string> parts = splitString(pair.c_str(), ":");
		if (parts.size() != 2)
		{
			continue;
		}
		trimStr(parts[0]);
		// Only the name is trimmed; atof skips leading whitespace in the modifier itself and stops
		// at the first character that is not part of a number.
		record->addAttribute(getAttribFromText(parts[0].c_str()), static_cast<float>(std::atof(parts[1].c_str())));
	}
}

void KXShipEquipmentManager::loadKindStats(const KeyStore& keys, KXShipEquipment* record) const
{
	// The branch is chosen by the record's dynamic type, so each kind reads only its own keys; a
	// null record matches no branch. Armor, capacitor and shields each read the same key,
	// capacity, into their own field.
	if (auto* engine = dynamic_cast<KXEquipmentEngine*>(record))
	{
		readFloat(keys, "output", [engine](float v) { engine->setOutputRate(v); });
	}
	else if (auto* capacitor = dynamic_cast<KXEquipmentCapacitor*>(record))
	{
		readFloat(keys, "capacity", [capacitor](float v) { capacitor->setCapacity(v); });
	}
	else if (auto* drive = dynamic_cast<KXEquipmentJumpdrive*>(record))
	{
		readFloat(keys, "range", [drive](float v) { drive->setRange(v); });
	}
	else if (auto* armor = dynamic_cast<KXEquipmentArmor*>(record))
	{
		readFloat(keys, "capacity", [armor](float v) { armor->setCapacity(v); });
	}
	else if (auto* shields = dynamic_cast<KXEquipmentShields*>(record))
	{
		readFloat(keys, "capacity", [shields](float v) { shields->setCapacity(v); });
	}
	else if (auto* module = dynamic_cast<KXEquipmentModule*>(record))
	{
		if (const char* text = keys.getValue("moduletype"))
		{
			module->setModuleType(getModuleTypeFromName(text));
		}
	}
	else if (auto* weapon = dynamic_cast<KXEquipmentWeapon*>(record))
	{
		readInt(keys, "weapontype", [weapon](int v) { weapon->setWeaponType(v); });
		readInt(keys, "weaponsubtype", [weapon](int v) { weapon->setWeaponSubType(v); });
		readInt(keys, "ammotype", [weapon](int v) { weapon->setAmmoType(v); });
		readInt(keys, "ammocapacity", [weapon](int v) { weapon->setAmmoCapacity(v); });
		readInt(keys, "damage", [weapon](int v) { weapon->setDamage(v); });
		readFloat(keys, "energyusage", [weapon](float v) { weapon->setEnergyUsage(v); });
		readFloat(keys, "delay", [weapon](float v) { weapon->setDelay(v); });
		readFloat(keys, "sustain", [weapon](float v) { weapon->setSustain(v); });
		readFloat(keys, "velocity", [weapon](float v) { weapon->setVelocity(v); });
	}
	else if (auto* launcher = dynamic_cast<KXEquipmentLauncher*>(record))
	{
		readInt(keys, "ammotype", [launcher](int v) { launcher->setAmmoType(v); });
		readFloat(keys, "energyusage", [launcher](float v) { launcher->setEnergyUsage(v); });
		readFloat(keys, "delay", [launcher](float v) { launcher->setDelay(v); });
		readFloat(keys, "locktime", [launcher](float v) { launcher->setLockTime(v); });
		readFloat(keys, "lockrange", [launcher](float v) { launcher->setLockRange(v); });
		readFloat(keys, "lockangle", [launcher](float v) { launcher->setLockAngle(v); });
		readInt(keys, "launchercapacity", [launcher](int v) { launcher->setLauncherCapacity(v); });
		readInt(keys, "ammocapacity", [launcher](int v) { launcher->setAmmoCapacity(v); });
	}
	else if (auto* ammo = dynamic_cast<KXEquipmentAmmo*>(record))
	{
		readInt(keys, "ammotype", [ammo](int v) { ammo->setAmmoType(v); });
		readInt(keys, "numshots", [ammo](int v) { ammo->setNumShots(v); });
	}
}

// Returns the loader's image for stem + ".tga" under ICON_FOLDER; a null stem, an empty resolved
// path or a file that does not exist falls back to noicon.tga.
std::unique_ptr<VYXGLImage> KXShipEquipmentManager::loadEquipmentIcon(const char* stem) const
{
	std::string path;
	if (stem)
	{
		path = loadFromHomeDir((std::string(ICON_FOLDER) + stem + ".tga").c_str());
	}
	if (path.empty() || !fileExists(path.c_str()))
	{
		path = loadFromHomeDir((std::string(ICON_FOLDER) + "noicon.tga").c_str());
	}
	return loadIcon(path);
}

void KXShipEquipmentManager::addEquipment(KXShipEquipment* record_in)
{
	// Wrapped at once, so a record rejected below is deleted when this returns; the caller must
	// not use the pointer afterwards.
	std::unique_ptr<KXShipEquipment> record(record_in);
	if (!record)
	{
		return;
	}
	int type = record->getType();
	if (!isValidType(type))
	{
		std::printf("Unable to add equipment \"%s\". Unknown equipment type %i.\n", record->getName(), type);
		return;
	}
	// The first record loaded with a UID wins; a later one with the same type and UID is dropped
	// with a message.
	if (getEquipmentSubTypeFromUID(type, record->getUID()) >= 0)
	{
		std::printf("Unable to add equipment \"%s\". UID already exists for equipment type.\n", record->getName());
		return;
	}
	// The per-type list holds non-owning pointers to the objects equipmentList owns; moving the
	// unique_ptr into the vector keeps the object at the same address, so those pointers stay
	// valid while the manager lives.
	equipmentListByType[type].push_back(record.get());
	equipmentList.push_back(std::move(record));
}

int KXShipEquipmentManager::getNumSubTypes(int type) const
{
	// An invalid type counts as having no records, which also makes the lookups below reject it.
	return isValidType(type) ? static_cast<int>(equipmentListByType[type].size()) : 0;
}

KXShipEquipment* KXShipEquipmentManager::getEquipment(int i) const
{
	if (i < 0 || i >= getNumEquipment())
	{
		return nullptr;
	}
	return equipmentList[i].get();
}

KXShipEquipment* KXShipEquipmentManager::getEquipment(int type, int index) const
{
	// getNumSubTypes is 0 for an invalid type, so this one check rejects both a bad type and a bad
	// index, including the -1 from a failed UID search.
	if (index < 0 || index >= getNumSubTypes(type))
	{
		return nullptr;
	}
	return equipmentListByType[type][index];
}

int KXShipEquipmentManager::getEquipmentSubTypeFromUID(int type, int uid) const
{
	// Linear search in load order; -1 when the type is invalid or no record has the UID.
	for (int i = 0; i < getNumSubTypes(type); i++)
	{
		if (equipmentListByType[type][i]->getUID() == uid)
		{
			return i;
		}
	}
	return -1;
}

KXShipEquipment* KXShipEquipmentManager::getEquipmentFromUID(int type, int uid) const
{
	return getEquipment(type, getEquipmentSubTypeFromUID(type, uid));
}

// Each pass moves the first of the dearest records among the first k to
// position k - 1, so equal prices do not keep their load order: the first
// of them found ends up furthest back. Shop restocking walks this order, and
// the draws it makes depend on it.
std::vector<KXShipEquipment*> KXShipEquipmentManager::getEquipmentOfTypeOrderedByPrice(int type) const
{
	if (!isValidType(type))
	{
		return {};
	}
	// Sorts a copy of the per-type pointers ascending by price, leaving the stored order
	// untouched. Example prices 50, 80a, 80b, 20: k=4 finds 80a and swaps it to the end (50, 20,
	// 80b, 80a); k=3 keeps 80b; k=2 swaps 50 and 20; the result is 20, 50, 80b, 80a.
	std::vector<KXShipEquipment*> list = equipmentListByType[type];
	// k counts down to 1, so the unsigned counter stops before wrapping; an empty list skips the
	// loop.
	for (size_t k = list.size(); k >= 1; k--)
	{
		size_t dearest = 0;
		for (size_t j = 1; j < k; j++)
		{
			if (list[j]->getPrice() > list[dearest]->getPrice())
			{
				dearest = j;
			}
		}
		if (dearest != k - 1)
		{
			std::swap(list[dearest], list[k - 1]);
		}
	}
	return list;
}

const char* KXShipEquipmentManager::getTypeText(int type)
{
	// Out-of-range numbers give a fixed fallback text instead of indexing past the table; the same
	// holds for the three lookups below.
	return type >= 0 && type < NUM_TYPES ? TYPE_INFO[type].text : "EQUIP_UNKNOWN";
}

const char* KXShipEquipmentManager::getTypeName(int type)
{
	return type >= 0 && type < NUM_TYPES ? TYPE_INFO[type].name : "Unknown";
}

const char* KXShipEquipmentManager::getAttribText(int attribute)
{
	return attribute >= 0 && attribute < NUM_ATTRIB ? ATTRIB_INFO[attribute].text : "ATTRIB_UNKNOWN";
}

const char* KXShipEquipmentManager::getAttribName(int attribute)
{
	return attribute >= 0 && attribute < NUM_ATTRIB ? ATTRIB_INFO[attribute].name : "Unknown Attribute";
}

int KXShipEquipmentManager::getTypeFromText(const char* text)
{
	// Exact, case-sensitive match against the data texts; null or unmatched text gives -1, which
	// is how an unknown attribute name is stored as -1.
	for (int type = 0; text && type < NUM_TYPES; type++)
	{
		if (std::strcmp(TYPE_INFO[type].text, text) == 0)
		{
			return type;
		}
	}
	return -1;
}

int KXShipEquipmentManager::getAttribFromText(const char* text)
{
	for (int attribute = 0; text && attribute < NUM_ATTRIB; attribute++)
	{
		if (std::strcmp(ATTRIB_INFO[attribute].text, text) == 0)
		{
			return attribute;
		}
	}
	return -1;
}

int KXShipEquipmentManager::getModuleTypeFromName(const char* text)
{
	return -1;
}

const char* KXShipEquipmentManager::getAmmoTypeName(int ammoType)
{
	return "Ammo";
}

int KXShipEquipmentManager::getInfoBlockHeight(const KXShipEquipment* record, const CFont* font) const
{
	if (!font)
	{
		return 0;
	}
	// Measures with the font's height and string widths; a null font gives height 0.
	return getInfoBlockHeight(record, font->fontHeight(), [font](const char* text) { return font->stringWidth(text); });
}

// The rows are counted with two decimals and a 295-pixel limit, wider texts
// in a narrower row than the drawing uses, so the block never comes out
// shorter than its drawn rows (it may keep one empty row at the bottom).
int KXShipEquipmentManager::getInfoBlockHeight(const KXShipEquipment* record, int fontHeight,
											   const std::function<int(const char*)>& textWidth) const
{
	if (!record)
	{
		return 0;
	}
	std::vector<FlowedText> rows = flowAttributes(record, "%s: %.2f%% ", 295, iconWidthOf(record), textWidth);
	// The last row number is the count of extra attribute rows; a record with no attributes, or
	// with one row of them, adds none.
	int rowBreaks = rows.empty() ? 0 : rows.back().row;
	int lineCount = 2 + static_cast<int>(kindLines(record).size()) + rowBreaks;
	// Example: fontHeight 12, a weapon with its four kind lines and attributes over two rows gives
	// lineCount 2 + 4 + 1 = 7 and height 17 + 15 * 7 = 122.
	return (fontHeight + 5) + (fontHeight + 3) * lineCount;
}

KXInfoBlockLayout KXShipEquipmentManager::layoutInfoBlock(int x, int y, const KXShipEquipment* record, int fontHeight,
														  const std::function<int(const char*)>& textWidth) const
{
	KXInfoBlockLayout layout;
	if (!record)
	{
		return layout;
	}
	layout.height = getInfoBlockHeight(record, fontHeight, textWidth);
	// Every text starts here, 10 pixels right of the icon; attribute texts add their row offset.
	layout.textX = x + iconWidthOf(record) + 10;
	const int step = fontHeight + 3;
	// y is the block's top and lines step downward: the name sits fontHeight + 5 below it, each
	// later line fontHeight + 3 lower.
	int ly = y - (fontHeight + 5);
	layout.texts.push_back({record->getName(), layout.textX, ly});
	ly -= step;
	layout.texts.push_back({getTypeName(record->getType()), layout.textX, ly});
	ly -= step;
	for (std::string& line : kindLines(record))
	{
		layout.texts.push_back({std::move(line), layout.textX, ly});
		ly -= step;
	}
	// Attribute rows start at the line after the last kind line, row r placed r steps lower; they
	// use one decimal and the full block width, unlike the height count.
	for (FlowedText& text : flowAttributes(record, "%s: %.1f%% ", INFO_BLOCK_WIDTH, iconWidthOf(record), textWidth))
	{
		layout.texts.push_back({std::move(text.text), layout.textX + text.rowX, ly - text.row * step});
	}
	return layout;
}

void KXShipEquipmentManager::drawInfoBlock(int x, int y, const KXShipEquipment* record, const CFont* font) const
{
	if (!record || !font)
	{
		return;
	}
	KXInfoBlockLayout layout =
		layoutInfoBlock(x, y, record, font->fontHeight(), [font](const char* text) { return font->stringWidth(text); });
	glColor4f(0.5f, 0.5f, 0.5f, 0.75f);
	// The block spans from y - height up to y, in the translucent grey set just above.
	drawRoundedRectangle(x, y - layout.height, INFO_BLOCK_WIDTH, layout.height, 2);
	if (VYXGLImage* icon = record->getIcon())
	{
		// Positioned 5 pixels in from x and its own height plus 10 pixels below y.
		icon->setPos(x + 5, y - 10 - icon->getHeight());
		icon->draw();
		glLoadIdentity();
	}
	for (const KXInfoBlockText& text : layout.texts)
	{
		font->drawStringColor(text.text.c_str(), text.x, text.y, 1.0f, 1.0f, 1.0f);
	}
}
