// KXShipObjectDamage.cpp
// A ship hit and destroyed: shields and hull, the bounty, the shield-hit
// animation, the wreck's scatter of equipment and cargo, and the ship's save
// record.
#include "KXShipObject.h"

#include "KX/KXGameManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipList.h"
#include "KX/KXShipWeapon.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "VYXLight.h"
#include "VYXObject.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The record name handed to loadPoolArray with every key that restoreShipState and
// restoreEquipment read back.
const char* const RECORD = "Ship";
// A fitted item drops with this chance when its ship is destroyed.
const float DROP_CHANCE = 0.05f;
// Junk: the container type, its drift speed and the spin's limit (degrees/s).
const int CONTAINER_JUNK = 0;
const float JUNK_SPEED = 5.0f;
const float JUNK_SPIN = 45.0f;
// A quarter of the wreck's own velocity carries over to each junk item, added to the random drift.
const float JUNK_INHERITED_VELOCITY = 0.25f;

// Null when there is no game manager or it has no equipment database.
KXShipEquipmentManager* equipmentDatabase()
{
	return getGameManager() ? getGameManager()->getShipEquipment() : nullptr;
}

// Without a database the loops over categories still run, over NUM_EQUIP_TYPES categories.
int equipmentTypes()
{
	KXShipEquipmentManager* db = equipmentDatabase();
	return db ? db->getNumTypes() : NUM_EQUIP_TYPES;
}

// A nested record's image as a D_CHAR item.
void addImage(ObjectBlob* s, const char* key, const ObjectBlob& nested)
{
	std::vector<char> image = nested.saveBlob();
	// The nested record is kept as raw bytes: a D_CHAR item whose length is the image's byte
	// count.
	s->addData(key, image.data(), D_CHAR, static_cast<int>(image.size()));
}

// The nested record under key, or false (the key's absence is reported by the
// lookup, a damaged image by the reader).
bool readImage(const ObjectBlob& s, const char* key, ObjectBlob* nested)
{
	const char* image = s.getData(key);
	if (!image)
	{
		return false;
	}
	// The element count times the element size gives the image's byte length, which is how
	// addImage stored it.
	return nested->loadBlob(image, s.getDataLength(key) * s.getDataSize(key));
}
} // namespace

// ---------------------------------------------------------------- hits

void KXShipObject::hitShip(int damage, int attacker, float angle)
{
	// Shields take the damage first. Example: 30 shields and a 50-point hit give shieldPart 30 and
	// hullPart 20; with 0 shields the whole hit goes to the hull.
	int shieldPart = damage;
	int hullPart = 0;
	if (curShields < damage)
	{
		shieldPart = curShields;
		hullPart = damage - curShields;
	}
	// The sound, the animation slot and a 0.1 glow rise happen only while the shields are still up
	// before this hit.
	if (curShields > 0)
	{
		playShipSound(shieldHitSound);
		shieldHit(angle);
		setShieldAlpha(0.1f);
		curShields -= shieldPart;
		if (curShields < 0)
		{
			curShields = 0;
		}
	}
	KXGameManager* gm = getGameManager();
	KXSystemShips* ships = gm ? gm->getSystemShips() : nullptr;
	// hullPart is positive only when the damage exceeded the shields.
	if (hullPart > 0)
	{
		playShipSound(hullHitSound);
		curHull -= hullPart;
		// Only the hit that takes the hull below zero pays, and only the
		// player's.
		if (curHull < 0)
		{
			curHull = 0;
			// A hit that leaves the hull at exactly 0 pays nothing. The bounty is zeroed once
			// paid, so later hits on the clamped hull cannot pay it again.
			if (attacker != 0 && shipAI && ships && ships->getShipIdx(attacker) == 0 && shipAI->getBounty() > 0)
			{
				const int bounty = shipAI->getBounty();
				if (gm->getPlayerManager())
				{
					gm->getPlayerManager()->addCredits(bounty);
				}
				if (KXMessageLog* log = gm->getMessageLog())
				{
					std::snprintf(log->getStrBuffer(), 1024, "Recieved bounty of {c0,1,0}%i{c1,1,1} credits!", bounty);
					log->addMessage(log->getStrBuffer());
				}
				shipAI->setBounty(0);
			}
		}
	}
	// Any hit with a known attacker marks it hostile, whatever the damage did and whether or not a
	// bounty was paid.
	if (attacker != 0 && shipAI)
	{
		shipAI->addHostileShip(attacker);
	}
}

void KXShipObject::shieldHit(float angle)
{
	// The scan starts at slot 0 each time, so the lowest free slot is reused first.
	for (int i = 0; i < maxShieldHits; i++)
	{
		if (shieldHitFrame[i] < 0)
		{
			shieldHitFrame[i] = 0;
			shieldHitFrameTime[i] = 0.0f;
			shieldHitAngle[i] = angle;
			return;
		}
	}
}

void KXShipObject::setShieldAlpha(float a)
{
	// Example: at 0.45 a raise of 0.1 gives 0.55, capped to 0.5; at 0.5 or more the glow does not
	// change.
	if (shieldAlpha < 0.5f)
	{
		shieldAlpha += a;
		if (shieldAlpha > 0.5f)
		{
			shieldAlpha = 0.5f;
		}
	}
}

int KXShipObject::getShieldHitFrame(int i) const
{
	// Out-of-range slots read as free.
	return i >= 0 && i < maxShieldHits ? shieldHitFrame[i] : -1;
}

float KXShipObject::getShieldHitAngle(int i) const
{
	return i >= 0 && i < maxShieldHits ? shieldHitAngle[i] : 0.0f;
}

// Advances every running slot by s seconds, one frame per 1/60 s. Example: s = 0.04 moves a slot
// two frames and leaves about 0.0067 s for the next call.
void KXShipObject::processShieldHits(float s)
{
	for (int i = 0; i < maxShieldHits; i++)
	{
		if (shieldHitFrame[i] < 0)
		{
			continue;
		}
		shieldHitFrameTime[i] += s;
		// The frame check ends the loop once the slot is freed at frame 32; its leftover time is
		// reset when shieldHit reuses the slot.
		while (shieldHitFrameTime[i] >= shieldHitFrameRate && shieldHitFrame[i] >= 0)
		{
			shieldHitFrameTime[i] -= shieldHitFrameRate;
			shieldHitFrame[i]++;
			if (shieldHitFrame[i] >= numShieldHitFrames)
			{
				shieldHitFrame[i] = -1;
			}
		}
	}
}

// ---------------------------------------------------------------- the wreck

void KXShipObject::dropJunk(const int* contents) const
{
	// The draws come in this order: heading, then the spins about x and z.
	const float heading = 360.0f * randp();
	const float spinX = JUNK_SPIN * randp();
	const float spinZ = JUNK_SPIN * randp();
	// The drift is 5 units/s along z, turned about y by the random heading.
	const point3df vel =
		rotate({0.0f, 0.0f, JUNK_SPEED}, vec_y, heading) + getCurVelocityVector() * JUNK_INHERITED_VELOCITY;
	const point3df spin = {spinX, 0.0f, spinZ};
	// The three draws are taken even when nothing is added, so the shared generator advances
	// either way.
	if (spaceJunk && shipObject)
	{
		// The item starts at the ship's position and decays after the game manager's space-junk
		// decay time.
		spaceJunk->addItem(CONTAINER_JUNK, contents, *shipObject->getPos(), vel, spin,
						   static_cast<float>(getGameManager()->getSpaceJunkDecayTime()));
	}
}

void KXShipObject::doExplode()
{
	if (curHull >= 1)
	{
		return;
	}
	// Every slot of every equipment type draws once, fitted or not; about one
	// fitted item in twenty floats free (and stays fitted).
	const int types = equipmentTypes();
	for (int t = 0; t < types; t++)
	{
		// The draw comes before the slot is checked, so empty slots use up draws too.
		for (int s = 0; s < getNumEquipment(t); s++)
		{
			const float r = randp();
			KXShipEquipment* item = getEquipment(t, s);
			if (r <= DROP_CHANCE && item)
			{
				// Laid out like a hold line: type 1, subtype the category, id the UID, amount 1.
				const int contents[4] = {1, t, item->getUID(), 1};
				dropJunk(contents);
			}
		}
	}
	// The whole hold goes, a container per line.
	for (int i = 0; i < inventory->getNumItems(); i++)
	{
		const int contents[4] = {inventory->getItemType(i), inventory->getItemSubType(i), inventory->getItemId(i),
								 inventory->getItemAmount(i)};
		dropJunk(contents);
	}
}

// ---------------------------------------------------------------- the record

void KXShipObject::saveEquipment(ObjectBlob* s) const
{
	char key[256];
	const int types = equipmentTypes();
	for (int t = 0; t < types; t++)
	{
		for (int slot = 0; slot < getNumEquipment(t); slot++)
		{
			const KXShipEquipment* item = getEquipment(t, slot);
			const int uid = item ? item->getUID() : -1;
			// Example: "equipmentUID6-2" is the third gun mount. Empty slots are written as -1, so
			// every slot the type has is present in the record.
			std::snprintf(key, sizeof(key), "equipmentUID%i-%i", t, slot);
			s->addData(key, &uid, D_INT, 1);
		}
	}
}

ObjectBlob* KXShipObject::saveShipState() const
{
	// The caller deletes the record.
	auto* s = new ObjectBlob();
	const char* name = ship ? ship->getName() : "";
	// The name is stored with its terminating zero; without a type an empty name is stored.
	s->addData("shipType", name, D_CHAR, static_cast<int>(std::strlen(name)) + 1);
	const bool visible = shipObject && shipObject->isVisible();
	const bool lightVisible = light && light->isVisible();
	s->addData("isVisible", &visible, D_BOOL, 1);
	s->addData("lightVisible", &lightVisible, D_BOOL, 1);
	addImage(s, "inventory", *inventory->saveInventoryState());
	// -1 marks a ship without an AI; restoring it then binds no AI.
	const int aiType = shipAI ? shipAI->getType() : -1;
	s->addData("aiType", &aiType, D_INT, 1);
	if (shipAI)
	{
		// The AI's record is freed once its image has been copied.
		std::unique_ptr<ObjectBlob> ai(shipAI->saveState());
		addImage(s, "ai", *ai);
	}
	s->addData("accelMag", &accelMag, D_FLOAT, 1);
	s->addData("turnMag", &turnMag, D_FLOAT, 1);
	s->addData("curTurnMag", &curTurnMag, D_FLOAT, 1);
	s->addData("shipAngle", &shipAngle, D_FLOAT, 1);
	s->addData("shipRoll", &shipRoll, D_FLOAT, 1);
	s->addData("isFiringGuns", &isFiringGuns, D_BOOL, 1);
	s->addData("curGun", &curGun, D_INT, 1);
	s->addData("prevGun", &prevGun, D_INT, 1);
	s->addData("fireMode", &fireMode, D_INT, 1);
	s->addData("curLauncher", &curLauncher, D_INT, 1);
	s->addData("isFiringMissiles", &isFiringMissiles, D_BOOL, 1);
	s->addData("isLockingMissiles", &isLockingMissiles, D_BOOL, 1);
	s->addData("controlsDisabled", &controlsDisabled, D_BOOL, 1);
	s->addData("jumpCoolDownTimer", &jumpCoolDownTimer, D_FLOAT, 1);
	saveEquipment(s);
	char key[256];
	// Only mounts with a fitted weapon are saved, under "weapon" plus the mount index; launchers
	// follow the same pattern.
	for (int i = 0; i < getNumWeapons(); i++)
	{
		if (weapons[i]->getWeaponInfo())
		{
			ObjectBlob gun;
			weapons[i]->saveState(&gun);
			std::snprintf(key, sizeof(key), "weapon%i", i);
			addImage(s, key, gun);
		}
	}
	for (int i = 0; i < getNumLaunchers(); i++)
	{
		if (launchers[i]->getLauncherInfo())
		{
			ObjectBlob rack;
			launchers[i]->saveState(&rack);
			std::snprintf(key, sizeof(key), "launcher%i", i);
			addImage(s, key, rack);
		}
	}
	s->addData("isBoosting", &isBoosting, D_BOOL, 1);
	s->addData("allStop", &allStop, D_BOOL, 1);
	s->addData("nearHazard", &nearHazard, D_BOOL, 1);
	s->addData("curShields", &curShields, D_INT, 1);
	s->addData("curHull", &curHull, D_INT, 1);
	s->addData("curEnergy", &curEnergy, D_INT, 1);
	s->addData("maxBoostMultiplier", &maxBoostMultiplier, D_FLOAT, 1);
	s->addData("curBoostMultiplier", &curBoostMultiplier, D_FLOAT, 1);
	s->addData("shieldAlpha", &shieldAlpha, D_FLOAT, 1);
	s->addData("shieldAlphaRate", &shieldAlphaRate, D_FLOAT, 1);
	s->addData("shieldCharge", &shieldCharge, D_FLOAT, 1);
	return s;
}

void KXShipObject::restoreEquipment(const ObjectBlob& s)
{
	// The fitting that setShip gave is cleared first, so a slot whose UID is missing or -1 ends up
	// empty.
	removeAllEquipment();
	KXShipEquipmentManager* db = equipmentDatabase();
	char key[256];
	const int types = equipmentTypes();
	for (int t = 0; t < types; t++)
	{
		for (int slot = 0; slot < getNumEquipment(t); slot++)
		{
			int uid = -1;
			std::snprintf(key, sizeof(key), "equipmentUID%i-%i", t, slot);
			loadPoolArray(s, RECORD, key, &uid, 1);
			if (uid >= 0 && db)
			{
				// An unknown UID gives a null record and leaves the slot empty; a record of the
				// wrong kind is refused.
				setEquipment(t, slot, db->getEquipmentFromUID(t, uid));
			}
		}
	}
}

void KXShipObject::restoreShipState(ObjectBlob* record)
{
	if (!record)
	{
		return;
	}
	const ObjectBlob& s = *record;

	// The type first: re-typing refits the starting equipment and hold.
	KXShipList* list = getGameManager() ? getGameManager()->getShipList() : nullptr;
	// An unknown or missing type name keeps the current type, and with it the current slot counts
	// the equipment keys are read against.
	const char* typeName = s.getText("shipType");
	KXShip* type = list && typeName ? list->getShipByName(typeName) : nullptr;
	if (type)
	{
		setShip(type);
	}

	// The current states are the defaults, so a missing key leaves the visibility unchanged.
	bool visible = shipObject && shipObject->isVisible();
	bool lightVisible = light && light->isVisible();
	loadPoolArray(s, RECORD, "isVisible", &visible, 1);
	loadPoolArray(s, RECORD, "lightVisible", &lightVisible, 1);
	if (shipObject)
	{
		shipObject->setVisible(visible);
	}
	light->setVisible(lightVisible);

	// Without a readable hold the starting hold stays.
	ObjectBlob hold;
	// Read after setShip, so a readable hold replaces the starting hold that re-typing filled in.
	if (readImage(s, "inventory", &hold))
	{
		inventory->restoreInventoryState(hold);
	}

	int aiType = -1;
	loadPoolArray(s, RECORD, "aiType", &aiType, 1);
	// The AI is made from its type and loaded before it is bound; aiType -1 binds null and deletes
	// the previous AI.
	KXShipAI* ai = aiType >= 0 ? KXShipAI::getAIType(aiType) : nullptr;
	if (ai)
	{
		ObjectBlob aiRecord;
		if (readImage(s, "ai", &aiRecord))
		{
			ai->loadState(&aiRecord);
		}
	}
	setShipAI(ai);

	loadPoolArray(s, RECORD, "accelMag", &accelMag, 1);
	loadPoolArray(s, RECORD, "turnMag", &turnMag, 1);
	loadPoolArray(s, RECORD, "curTurnMag", &curTurnMag, 1);
	loadPoolArray(s, RECORD, "shipAngle", &shipAngle, 1);
	loadPoolArray(s, RECORD, "shipRoll", &shipRoll, 1);
	loadPoolArray(s, RECORD, "isFiringGuns", &isFiringGuns, 1);
	loadPoolArray(s, RECORD, "curGun", &curGun, 1);
	loadPoolArray(s, RECORD, "prevGun", &prevGun, 1);
	loadPoolArray(s, RECORD, "fireMode", &fireMode, 1);
	loadPoolArray(s, RECORD, "curLauncher", &curLauncher, 1);
	loadPoolArray(s, RECORD, "isFiringMissiles", &isFiringMissiles, 1);
	loadPoolArray(s, RECORD, "isLockingMissiles", &isLockingMissiles, 1);
	loadPoolArray(s, RECORD, "controlsDisabled", &controlsDisabled, 1);
	loadPoolArray(s, RECORD, "jumpCoolDownTimer", &jumpCoolDownTimer, 1);

	// restoreEquipment depends on the slot counts of the type set above; each fitting recomputes
	// the statistics.
	restoreEquipment(s);
	// A fitted slot without a readable record keeps the state the fitting
	// gave it.
	char key[256];
	for (int i = 0; i < getNumWeapons(); i++)
	{
		ObjectBlob gun;
		std::snprintf(key, sizeof(key), "weapon%i", i);
		// Mounts left empty by the restored equipment skip their records.
		if (weapons[i]->getWeaponInfo() && readImage(s, key, &gun))
		{
			weapons[i]->loadState(&gun);
		}
	}
	for (int i = 0; i < getNumLaunchers(); i++)
	{
		ObjectBlob rack;
		std::snprintf(key, sizeof(key), "launcher%i", i);
		if (launchers[i]->getLauncherInfo() && readImage(s, key, &rack))
		{
			launchers[i]->loadState(&rack);
		}
	}

	// The saved shields, hull and energy win over the fittings' clamping.
	loadPoolArray(s, RECORD, "isBoosting", &isBoosting, 1);
	loadPoolArray(s, RECORD, "allStop", &allStop, 1);
	loadPoolArray(s, RECORD, "nearHazard", &nearHazard, 1);
	loadPoolArray(s, RECORD, "curShields", &curShields, 1);
	loadPoolArray(s, RECORD, "curHull", &curHull, 1);
	loadPoolArray(s, RECORD, "curEnergy", &curEnergy, 1);
	loadPoolArray(s, RECORD, "maxBoostMultiplier", &maxBoostMultiplier, 1);
	loadPoolArray(s, RECORD, "curBoostMultiplier", &curBoostMultiplier, 1);
	loadPoolArray(s, RECORD, "shieldAlpha", &shieldAlpha, 1);
	loadPoolArray(s, RECORD, "shieldAlphaRate", &shieldAlphaRate, 1);
	// The shield glow and charge are restored last, after the fittings.
	loadPoolArray(s, RECORD, "shieldCharge", &shieldCharge, 1);
}
