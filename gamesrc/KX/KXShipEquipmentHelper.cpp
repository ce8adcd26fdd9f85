// KXShipEquipmentHelper.cpp
// The standard and the mining fit of an NPC ship.
#include "KXShipEquipmentHelper.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipObject.h"

namespace
{
// Equipment types 0 to 8 of the database; guns are type 6.
const int NUM_EQUIPMENT_TYPES = 9;
// Gun mounts (type 6) take the caller's gun UID; every other type takes STANDARD_UID.
const int EQUIPMENT_GUN = 6;
const int STANDARD_UID = 1;
const int STANDARD_GUN_UID = 2;
const int MINING_GUN_UID = 101;
} // namespace

void KXShipEquipmentHelper::equipShipDefault(KXShipObject* ship) const
{
	equip(ship, STANDARD_GUN_UID);
}

void KXShipEquipmentHelper::equipMiningShip(KXShipObject* ship) const
{
	equip(ship, MINING_GUN_UID);
}

void KXShipEquipmentHelper::equip(KXShipObject* ship, int gunUID) const
{
	if (!ship)
	{
		return;
	}
	const KXShipEquipmentManager* database = getGameManager() ? getGameManager()->getShipEquipment() : nullptr;
	ship->removeAllEquipment();
	for (int t = 0; t < NUM_EQUIPMENT_TYPES; t++)
	{
		const int uid = t == EQUIPMENT_GUN ? gunUID : STANDARD_UID;
		// Looked up once per type; with no database or no such UID the record is null, and every
		// slot of the type is set to null.
		KXShipEquipment* record = database ? database->getEquipmentFromUID(t, uid) : nullptr;
		for (int s = 0; s < ship->getNumEquipment(t); s++)
		{
			ship->setEquipment(t, s, record);
		}
	}
	// Hull, energy and shields are filled only after every slot is set, so they take the maxima
	// the ship reports for the new fit.
	ship->setCurHull(ship->getMaxHull());
	ship->setCurEnergy(ship->getMaxEnergy());
	ship->setCurShields(ship->getMaxShields());
}
