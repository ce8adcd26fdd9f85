// KXShipEquipment.h
// One piece of ship equipment as the equipment database describes it: the
// fields every kind shares, and the equipment type and attribute numbers.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYXGLImage;

// Equipment types: the kind of a record and the file it was read from.
enum
{
	EQUIP_ENGINE = 0,
	EQUIP_CAPACITOR = 1,
	EQUIP_JUMPDRIVE = 2,
	EQUIP_ARMOR = 3,
	EQUIP_SHIELDS = 4,
	EQUIP_MODULE = 5,
	EQUIP_WEAPON = 6,
	EQUIP_LAUNCHER = 7,
	EQUIP_AMMO = 8,
	NUM_EQUIP_TYPES = 9
};

// Attributes: what a modifier of a record changes on the ship that fits it.
enum
{
	ATTRIB_ENGINE_RATE = 0,
	ATTRIB_SHIP_ACCELERATION = 1,
	ATTRIB_SHIP_VELOCITY = 2,
	ATTRIB_SHIP_TURNING = 3,
	ATTRIB_CAPACITOR_MAX = 4,
	ATTRIB_CAPACITOR_RATE = 5,
	ATTRIB_SHIELD_MAX = 6,
	ATTRIB_SHIELD_RATE = 7,
	ATTRIB_ARMOR_MAX = 8,
	ATTRIB_JUMP_RATE = 9,
	ATTRIB_JUMP_RANGE = 10,
	ATTRIB_CARGO_MAX = 11,
	ATTRIB_TARGET_RANGE = 12,
	ATTRIB_WEAPON_DAMAGE = 13,
	ATTRIB_WEAPON_RATE = 14,
	ATTRIB_LAUNCHER_DAMAGE = 15,
	ATTRIB_LAUNCHER_RATE = 16,
	ATTRIB_LAUNCHER_LOCK_RATE = 17,
	ATTRIB_DAMAGE_TAKEN = 18,
	ATTRIB_MINING_YIELD = 19,
	NUM_ATTRIB = 20
};

// The base of the nine record kinds (KXEquipmentEngine ... KXEquipmentAmmo).
// Records are made and owned by KXShipEquipmentManager, filled once while the
// databases load and never changed afterwards; ships, shops and holds point
// to them or name them by (type, UID), never copy them.
class KXShipEquipment
{
public:
	KXShipEquipment();
	virtual ~KXShipEquipment();
	KXShipEquipment(const KXShipEquipment&) = delete;
	KXShipEquipment& operator=(const KXShipEquipment&) = delete;

	// Equipment type 0 to 8 (set by the kind), -1 for a bare record.
	int getType() const { return type; }
	void setType(int t) { type = t; }
	// Not read from the databases; nothing uses it.
	int getSubType() const { return subType; }
	void setSubType(int s) { subType = s; }
	// Unique within the equipment type.
	int getUID() const { return uid; }
	void setUID(int u) { uid = u; }
	// Whole kilograms per unit.
	int getWeight() const { return weight; }
	void setWeight(int w) { weight = w; }
	// Not read from the databases; nothing uses it.
	int getSize() const { return size; }
	void setSize(int s) { size = s; }
	// List price in whole credits.
	int getPrice() const { return price; }
	void setPrice(int p) { price = p; }
	// Texts owned by the record ("None" until set); setters keep a copy.
	const char* getName() const { return name.c_str(); }
	void setName(const char* n) { name = n ? n : ""; }
	const char* getDescription() const { return description.c_str(); }
	void setDescription(const char* d) { description = d ? d : ""; }
	// Below 1.0 it replaces the record's restock chance in the shops.
	float getRarity() const { return rarity; }
	void setRarity(float r) { rarity = r; }
	// The icon image, owned by the record; null until set.
	VYXGLImage* getIcon() const { return icon.get(); }
	void setIcon(VYXGLImage* image);
	void setIcon(std::unique_ptr<VYXGLImage> image);

	// Attribute pairs: an attribute number 0 to 19 (-1 for a text that named
	// none) and a fractional modifier.
	void addAttribute(int attribute, float modifier);
	// Replaces or removes pair i; ignored when i is out of range.
	void setAttribute(int i, int attribute, float modifier);
	void delAttribute(int i);
	int getNumAttributes() const { return static_cast<int>(attributeType.size()); }
	// -1 and 0.0 when i is out of range.
	int getAttributeType(int i) const;
	float getAttributeModifier(int i) const;

protected:
	int type = -1;
	int subType = -1;
	int uid = 0;
	int weight = 0;
	int size = 0;
	int price = 0;
	std::string name = "None";
	std::string description = "None";
	std::unique_ptr<VYXGLImage> icon;
	std::vector<int> attributeType;
	std::vector<float> attributeModifier;
	float rarity = 1.0f;

private:
	bool isValidAttribute(int i) const { return i >= 0 && i < getNumAttributes(); }
};
