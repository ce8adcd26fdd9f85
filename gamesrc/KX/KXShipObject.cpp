// KXShipObject.cpp
#include "KXShipObject.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXEquipmentAmmo.h"
#include "KX/KXEquipmentArmor.h"
#include "KX/KXEquipmentCapacitor.h"
#include "KX/KXEquipmentEngine.h"
#include "KX/KXEquipmentJumpdrive.h"
#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentModule.h"
#include "KX/KXEquipmentShields.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXGameManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipLauncher.h"
#include "KX/KXShipWeapon.h"
#include "KX/KXWaypointManager.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHTrailManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Every new ship is fitted with these records: (equipment type, UID).
const int STARTING_UID = 1;
const int STARTING_AMMO_UID = 100;

// With no game manager, every starting record is null and a new ship starts with all slots empty.
KXShipEquipmentManager* equipmentDatabase()
{
	return getGameManager() ? getGameManager()->getShipEquipment() : nullptr;
}

template <typename T> T* startingRecord(int type, int uid)
{
	KXShipEquipmentManager* db = equipmentDatabase();
	// A record of the wrong class comes back null, which leaves the slot empty.
	return db ? dynamic_cast<T*>(db->getEquipmentFromUID(type, uid)) : nullptr;
}

int namedSound(COAL* audio, const char* name)
{
	// -1 stands for "no sound" when there is no audio manager.
	return audio ? static_cast<int>(audio->getNamedSound(name)) : -1;
}

// Fits item into a single slot: false, and no change, when the slot is taken.
template <typename T> bool fitCore(T*& slot, T* item)
{
	// Fitting never replaces: the slot has to be emptied first.
	if (slot)
	{
		return false;
	}
	slot = item;
	return true;
}

// A record of another kind never goes into a slot; null empties nothing.
template <typename T> bool fitsKind(KXShipEquipment* item)
{
	// Null passes the check, so setEquipment with null reaches the setter. On an empty slot
	// fitCore "fits" null and returns true, leaving the slot empty; on a taken slot it returns
	// false.
	return !item || dynamic_cast<T*>(item);
}

template <typename T> T* unfitCore(T*& slot)
{
	T* item = slot;
	slot = nullptr;
	return item;
}
} // namespace

KXShipObject::KXShipObject(VYX* scene, ZPHTrailManager* trails_in, KXShip* type)
	: vyx(scene)
	, trails(trails_in)
{
	// The managers are captured once. Without a game manager they stay null, and the ship runs
	// with no physics, shots or junk.
	KXGameManager* gm = getGameManager();
	if (gm)
	{
		physics = gm->getPhysicsManager();
		shots = gm->getShotManager();
		beams = gm->getBeamManager();
		spaceJunk = gm->getSpaceJunkManager();
		explosions = gm->getExplosionManager();
	}
	if (getConfigManager())
	{
		audio = getConfigManager()->getAudioManager();
	}

	// Each ship has its own light, hidden until a type is set. The destructor takes it back out of
	// the scene.
	light = new VYXLight();
	light->setVisible(false);
	vyx->addLight(light);

	waypoints = std::make_unique<KXWaypointManager>();
	inventory = std::make_unique<KXShipInventoryManager>(this);

	shieldHitSound = namedSound(audio, "shield_hit");
	hullHitSound = namedSound(audio, "hull_hit");
	// Three parallel arrays, each with one entry per shield-hit slot, maxShieldHits long.
	shieldHitFrame.assign(maxShieldHits, -1);
	shieldHitFrameTime.assign(maxShieldHits, 0.0f);
	shieldHitAngle.assign(maxShieldHits, 0.0f);
	warp_in_sound = namedSound(audio, "warp_in_sound");
	warp_out_sound = namedSound(audio, "warp_out_sound");
	speed_up_sound = namedSound(audio, "speed_up");
	speed_down_sound = namedSound(audio, "speed_down");

	// setShip comes last because it shows the light and puts starting ammunition in the hold, so
	// both have to exist already.
	setShip(type);
}

KXShipObject::~KXShipObject()
{
	deleteTrails();
	if (shipObject)
	{
		if (physics)
		{
			// The scene object leaves physics before the scene, the same order setShip and
			// removeShip use.
			physics->delObject(shipObject);
		}
		vyx->getObjects()->delObject(shipObject);
	}
	// The light belongs to the scene, but only this ship uses it: leaving it
	// would grow the scene's light list with every ship ever made.
	vyx->getLights()->delLight(light);
}

point3df* KXShipObject::getPos() const
{
	// Null before a type has been set and after removeShip.
	return shipObject ? shipObject->getPos() : nullptr;
}

void KXShipObject::setJumpBillboards(KXBodyHalo* bubble, KXBodyHalo* charge)
{
	jumpBubble = bubble;
	warpChargeImg = charge;
}

void KXShipObject::setShipAI(KXShipAI* ai)
{
	// Takes ownership of ai and deletes the previous AI. The new AI is told which ship it drives.
	shipAI.reset(ai);
	if (shipAI)
	{
		shipAI->setShip(this);
	}
}

void KXShipObject::deleteTrails()
{
	// Ids are cleared even when there is no trail manager to delete them from.
	if (trails)
	{
		for (int id : shipTrails)
		{
			trails->delTrail(id);
		}
	}
	shipTrails.clear();
}

void KXShipObject::makeTrails()
{
	// Old ids are dropped, not deleted. setShip and removeShipFromSpaceflight delete them before
	// calling this.
	shipTrails.clear();
	if (!trails || !ship)
	{
		return;
	}
	for (int i = 0; i < ship->getNumEngines(); i++)
	{
		// One trail for each engine of the type.
		shipTrails.push_back(trails->addTrail(1.0f));
	}
}

void KXShipObject::setShip(KXShip* type)
{
	// A null type is ignored and the current type stays.
	if (!type)
	{
		return;
	}
	// On a change of type, the scene object, trails, guns and racks are discarded. The hold is
	// kept, and the rest of the fitting is replaced below.
	if (ship)
	{
		std::printf("Setting Ship Object to Null!\n");
		if (shipObject)
		{
			if (physics)
			{
				physics->delObject(shipObject);
			}
			vyx->getObjects()->delObject(shipObject);
			shipObject = nullptr;
		}
		deleteTrails();
		weapons.clear();
		launchers.clear();
	}

	jumpPulse = false;
	ship = type;
	shipObject = new VYXObject();
	// The new scene object copies the properties of the type's template object.
	shipObject->copyObjectProperties(ship->getObject());
	vyx->addObject(shipObject);
	light->setVisible(true);

	normalEngines = ship->getNormalEngines();
	// 0 without a model. It sets how far behind the ship jettisoned junk appears.
	hitRadius = ship->getModel() ? ship->getModel()->getMaxRadius() : 0.0f;
	// The current values start at the type's base maxima; computeAttributes then lowers any that
	// exceed the modified maxima.
	curShields = ship->getMaxShields();
	curHull = ship->getMaxHull();
	curEnergy = ship->getMaxEnergy();
	makeTrails();

	// The starting fitting replaces whatever was fitted.
	engine = startingRecord<KXEquipmentEngine>(EQUIP_ENGINE, STARTING_UID);
	jumpDrive = startingRecord<KXEquipmentJumpdrive>(EQUIP_JUMPDRIVE, STARTING_UID);
	capacitor = startingRecord<KXEquipmentCapacitor>(EQUIP_CAPACITOR, STARTING_UID);
	armor = startingRecord<KXEquipmentArmor>(EQUIP_ARMOR, STARTING_UID);
	shields = startingRecord<KXEquipmentShields>(EQUIP_SHIELDS, STARTING_UID);
	// All modules are emptied. A negative module count gives no slots.
	modules.assign(static_cast<size_t>(std::max(0, ship->getNumModules())), nullptr);

	for (int i = 0; i < ship->getNumGuns(); i++)
	{
		auto gun = std::make_unique<KXShipWeapon>();
		gun->setOwner(this);
		// Every gun gets the same starting record; records belong to the equipment database.
		gun->setWeapon(startingRecord<KXEquipmentWeapon>(EQUIP_WEAPON, STARTING_UID));
		gun->setPosition(ship->getGunPos(i));
		weapons.push_back(std::move(gun));
	}
	for (int i = 0; i < ship->getNumLaunchers(); i++)
	{
		auto rack = std::make_unique<KXShipLauncher>();
		rack->setOwner(this);
		// Racks start with no shots loaded; their first launch request reloads from the starting
		// ammunition below.
		rack->setLauncher(startingRecord<KXEquipmentLauncher>(EQUIP_LAUNCHER, STARTING_UID));
		rack->setPosition(ship->getLauncherPos(i));
		launchers.push_back(std::move(rack));
	}
	// One missile per rack to start with.
	KXShipEquipment* ammo = startingRecord<KXShipEquipment>(EQUIP_AMMO, STARTING_AMMO_UID);
	if (ship->getNumLaunchers() > 0 && ammo)
	{
		// addItem does not check capacity. Two racks put 2 units in the hold.
		inventory->addItem(ammo, ship->getNumLaunchers());
	}
	computeAttributes();
}

void KXShipObject::removeShip()
{
	// Does nothing without a scene object. The type and fitting stay, while the hold is emptied.
	if (!shipObject)
	{
		return;
	}
	if (physics)
	{
		physics->delObject(shipObject);
	}
	vyx->getObjects()->delObject(shipObject);
	shipObject = nullptr;
	light->setVisible(false);
	inventory->clear();
	if (trails)
	{
		for (int id : shipTrails)
		{
			// Trails are faded, not deleted, and their ids stay listed.
			trails->fadeTrail(id);
		}
	}
}

void KXShipObject::removeShipFromSpaceflight()
{
	if (!shipObject)
	{
		return;
	}
	// The object stays in the scene and in physics, only hidden.
	shipObject->setVisible(false);
	light->setVisible(false);
	deleteTrails();
}

void KXShipObject::addShipToSpaceFlight()
{
	if (shipObject)
	{
		shipObject->setVisible(true);
	}
	// The light is shown even when there is no scene object.
	light->setVisible(true);
	makeTrails();
}

// ---------------------------------------------------------------- equipment

int KXShipObject::getNumEquipment(int category) const
{
	switch (category)
	{
	case EQUIP_ENGINE:
	case EQUIP_CAPACITOR:
	case EQUIP_JUMPDRIVE:
	case EQUIP_ARMOR:
	case EQUIP_SHIELDS:
		return 1;
	case EQUIP_MODULE:
		return getNumModules();
	case EQUIP_WEAPON:
		return getNumWeapons();
	case EQUIP_LAUNCHER:
		return getNumLaunchers();
	default:
		return 0;
	}
}

bool KXShipObject::setEquipment(int category, int slot, KXShipEquipment* item)
{
	switch (category)
	{
	case EQUIP_ENGINE:
		// A record of the wrong kind returns false before the slot is touched.
		return fitsKind<KXEquipmentEngine>(item) && setEngine(dynamic_cast<KXEquipmentEngine*>(item));
	case EQUIP_CAPACITOR:
		return fitsKind<KXEquipmentCapacitor>(item) && setCapacitor(dynamic_cast<KXEquipmentCapacitor*>(item));
	case EQUIP_JUMPDRIVE:
		return fitsKind<KXEquipmentJumpdrive>(item) && setJumpdrive(dynamic_cast<KXEquipmentJumpdrive*>(item));
	case EQUIP_ARMOR:
		return fitsKind<KXEquipmentArmor>(item) && setArmor(dynamic_cast<KXEquipmentArmor*>(item));
	case EQUIP_SHIELDS:
		return fitsKind<KXEquipmentShields>(item) && setShields(dynamic_cast<KXEquipmentShields*>(item));
	case EQUIP_MODULE:
		return fitsKind<KXEquipmentModule>(item) && setModule(slot, dynamic_cast<KXEquipmentModule*>(item));
	case EQUIP_WEAPON:
		return fitsKind<KXEquipmentWeapon>(item) && setWeapon(slot, dynamic_cast<KXEquipmentWeapon*>(item));
	case EQUIP_LAUNCHER:
		return fitsKind<KXEquipmentLauncher>(item) && setLauncher(slot, dynamic_cast<KXEquipmentLauncher*>(item));
	default:
		return false;
	}
}

KXShipEquipment* KXShipObject::getEquipment(int category, int slot) const
{
	switch (category)
	{
	case EQUIP_ENGINE:
		return engine;
	case EQUIP_CAPACITOR:
		return capacitor;
	case EQUIP_JUMPDRIVE:
		return jumpDrive;
	case EQUIP_ARMOR:
		return armor;
	case EQUIP_SHIELDS:
		return shields;
	case EQUIP_MODULE:
		return getModule(slot);
	case EQUIP_WEAPON:
		return getWeapon(slot);
	case EQUIP_LAUNCHER:
		return getLauncher(slot);
	default:
		return nullptr;
	}
}

KXShipEquipment* KXShipObject::removeEquipment(int category, int slot)
{
	switch (category)
	{
	case EQUIP_ENGINE:
		return removeEngine();
	case EQUIP_CAPACITOR:
		return removeCapacitor();
	case EQUIP_JUMPDRIVE:
		return removeJumpdrive();
	case EQUIP_ARMOR:
		return removeArmor();
	case EQUIP_SHIELDS:
		return removeShields();
	case EQUIP_MODULE:
		return removeModule(slot);
	case EQUIP_WEAPON:
		return removeWeapon(slot);
	case EQUIP_LAUNCHER:
		return removeLauncher(slot);
	default:
		return nullptr;
	}
}

void KXShipObject::removeAllEquipment()
{
	KXShipEquipmentManager* db = equipmentDatabase();
	// Without a database, the built-in count of types is used. Removed records are dropped here,
	// and each removal recomputes the attributes.
	int types = db ? db->getNumTypes() : NUM_EQUIP_TYPES;
	for (int t = 0; t < types; t++)
	{
		for (int s = 0; s < getNumEquipment(t); s++)
		{
			removeEquipment(t, s);
		}
	}
}

bool KXShipObject::setEngine(KXEquipmentEngine* item)
{
	// Attributes are recomputed only when the fit succeeded.
	bool ok = fitCore(engine, item);
	if (ok)
	{
		computeAttributes();
	}
	return ok;
}

bool KXShipObject::setCapacitor(KXEquipmentCapacitor* item)
{
	bool ok = fitCore(capacitor, item);
	if (ok)
	{
		computeAttributes();
	}
	return ok;
}

bool KXShipObject::setJumpdrive(KXEquipmentJumpdrive* item)
{
	bool ok = fitCore(jumpDrive, item);
	if (ok)
	{
		computeAttributes();
	}
	return ok;
}

bool KXShipObject::setArmor(KXEquipmentArmor* item)
{
	bool ok = fitCore(armor, item);
	if (ok)
	{
		computeAttributes();
	}
	return ok;
}

bool KXShipObject::setShields(KXEquipmentShields* item)
{
	bool ok = fitCore(shields, item);
	if (ok)
	{
		computeAttributes();
	}
	return ok;
}

KXEquipmentEngine* KXShipObject::removeEngine()
{
	KXEquipmentEngine* item = unfitCore(engine);
	// Recomputes even when the slot was already empty.
	computeAttributes();
	return item;
}

KXEquipmentCapacitor* KXShipObject::removeCapacitor()
{
	KXEquipmentCapacitor* item = unfitCore(capacitor);
	computeAttributes();
	return item;
}

KXEquipmentJumpdrive* KXShipObject::removeJumpdrive()
{
	KXEquipmentJumpdrive* item = unfitCore(jumpDrive);
	computeAttributes();
	return item;
}

KXEquipmentArmor* KXShipObject::removeArmor()
{
	KXEquipmentArmor* item = unfitCore(armor);
	computeAttributes();
	return item;
}

KXEquipmentShields* KXShipObject::removeShields()
{
	KXEquipmentShields* item = unfitCore(shields);
	computeAttributes();
	return item;
}

bool KXShipObject::setModule(int i, KXEquipmentModule* item)
{
	// Fails when i is out of range or the slot is taken.
	if (i < 0 || i >= getNumModules() || modules[i])
	{
		return false;
	}
	modules[i] = item;
	computeAttributes();
	return true;
}

KXEquipmentModule* KXShipObject::getModule(int i) const
{
	return i >= 0 && i < getNumModules() ? modules[i] : nullptr;
}

KXEquipmentModule* KXShipObject::removeModule(int i)
{
	if (i < 0 || i >= getNumModules())
	{
		return nullptr;
	}
	KXEquipmentModule* item = unfitCore(modules[i]);
	computeAttributes();
	return item;
}

KXShipWeapon* KXShipObject::getShipWeapon(int i) const
{
	return i >= 0 && i < getNumWeapons() ? weapons[i].get() : nullptr;
}

KXEquipmentWeapon* KXShipObject::getWeapon(int i) const
{
	KXShipWeapon* gun = getShipWeapon(i);
	return gun ? gun->getWeaponInfo() : nullptr;
}

bool KXShipObject::setWeapon(int i, KXEquipmentWeapon* item)
{
	KXShipWeapon* gun = getShipWeapon(i);
	if (!gun || gun->getWeaponInfo())
	{
		return false;
	}
	gun->setWeapon(item);
	computeAttributes();
	return true;
}

KXEquipmentWeapon* KXShipObject::removeWeapon(int i)
{
	KXShipWeapon* gun = getShipWeapon(i);
	if (!gun)
	{
		return nullptr;
	}
	KXEquipmentWeapon* item = gun->getWeaponInfo();
	// The gun stays in place; only its record is taken out.
	gun->setWeapon(nullptr);
	computeAttributes();
	return item;
}

KXShipLauncher* KXShipObject::getShipLauncher(int i) const
{
	return i >= 0 && i < getNumLaunchers() ? launchers[i].get() : nullptr;
}

KXEquipmentLauncher* KXShipObject::getLauncher(int i) const
{
	KXShipLauncher* rack = getShipLauncher(i);
	return rack ? rack->getLauncherInfo() : nullptr;
}

bool KXShipObject::setLauncher(int i, KXEquipmentLauncher* item)
{
	KXShipLauncher* rack = getShipLauncher(i);
	if (!rack || rack->getLauncherInfo())
	{
		return false;
	}
	rack->setLauncher(item);
	computeAttributes();
	return true;
}

KXEquipmentLauncher* KXShipObject::removeLauncher(int i)
{
	KXShipLauncher* rack = getShipLauncher(i);
	if (!rack)
	{
		return nullptr;
	}
	KXEquipmentLauncher* item = rack->getLauncherInfo();
	// setLauncher also zeroes the rack's loaded shots.
	rack->setLauncher(nullptr);
	computeAttributes();
	return item;
}

// ---------------------------------------------------------------- statistics

std::vector<const KXShipEquipment*> KXShipObject::fittedInOrder() const
{
	// The order is core items, then modules, guns and racks, with null for empty slots;
	// computeAttributes skips the nulls.
	std::vector<const KXShipEquipment*> items = {engine, jumpDrive, capacitor, armor, shields};
	items.insert(items.end(), modules.begin(), modules.end());
	for (const auto& gun : weapons)
	{
		items.push_back(gun->getWeaponInfo());
	}
	for (const auto& rack : launchers)
	{
		items.push_back(rack->getLauncherInfo());
	}
	return items;
}

void KXShipObject::addModifiers(const KXShipEquipment* item)
{
	// Where each attribute's modifiers are summed, by attribute number.
	float* const sums[] = {&engineRateModifier,   &accelerationModifier,
						   &velocityModifier,     &turnRateModifier,
						   &capacitorModifier,    &capacitorRate,
						   &shieldModifier,       &shieldRate,
						   &armorModifier,        &jumpRate,
						   &jumpRangeModifier,    &cargoModifier,
						   &targetRange,          &weaponDamageModifier,
						   &weaponRateModifier,   &launcherDamageModifier,
						   &launcherRateModifier, &launcherLockRateModifier,
						   &damageTakenModifier,  &miningYeildModifier};
	// Adding an attribute means adding its field here, in its number's place, or this check fails
	// to compile.
	static_assert(sizeof(sums) / sizeof(sums[0]) == NUM_ATTRIB, "one sum per attribute");
	for (int i = 0; i < item->getNumAttributes(); i++)
	{
		int attribute = item->getAttributeType(i);
		// Attribute numbers outside the table are ignored.
		if (attribute >= 0 && attribute < NUM_ATTRIB)
		{
			*sums[attribute] += item->getAttributeModifier(i);
		}
	}
}

void KXShipObject::computeAttributes()
{
	if (!ship)
	{
		return;
	}
	// The type's base values.
	engineRate = ship->getEngineRate();
	maxAcceleration = ship->getMaxAcceleration();
	maxVelocity = ship->getMaxVelocity();
	turnRate = ship->getMaxTurnRate();
	capacitorMax = static_cast<float>(ship->getMaxEnergy());
	shieldMax = ship->getMaxShields();
	armorMax = ship->getMaxHull();
	weightCapacity = ship->getWeightCapacity();
	jumpRange = 0.0f;
	jumpCoolDown = 60.0f;

	// capacitorModifier and shieldModifier are left out here; the capacitor and shield branches
	// below set them.
	engineRateModifier = accelerationModifier = velocityModifier = turnRateModifier = 1.0f;
	capacitorRate = shieldRate = armorModifier = jumpRate = jumpRangeModifier = cargoModifier = 1.0f;
	targetRange = weaponDamageModifier = weaponRateModifier = launcherDamageModifier = 1.0f;
	launcherRateModifier = launcherLockRateModifier = damageTakenModifier = 1.0f;
	// Mining yield starts at 0, so it comes only from item bonuses.
	miningYeildModifier = 0.0f;

	// The core items set their own multipliers; without one the value for a
	// missing item stands.
	engineRateModifier = engine ? engine->getOutputRate() : 0.0f;
	jumpRange = jumpDrive ? jumpDrive->getRange() : 0.0f;
	if (capacitor)
	{
		capacitorModifier = capacitor->getCapacity();
	}
	else
	{
		// With capacitorMax already 0, capacity bonuses from other items cannot raise it.
		capacitorMax = 0.0f;
		capacitorRate = 0.0f;
		capacitorModifier = 0.0f;
	}
	// Without armour, hull is a tenth of base: 200 becomes 20, or 120 if a module adds 0.5.
	armorModifier = armor ? armor->getCapacity() : 0.1f;
	if (shields)
	{
		shieldModifier = shields->getCapacity();
	}
	else
	{
		shieldModifier = 0.0f;
		// With shieldMax 0, shield bonuses from items cannot raise it.
		shieldMax = 0;
	}

	for (const KXShipEquipment* item : fittedInOrder())
	{
		if (item)
		{
			addModifiers(item);
		}
	}

	engineRate = ship->getEngineRate() * engineRateModifier;
	maxAcceleration *= accelerationModifier;
	maxVelocity *= velocityModifier;
	turnRate *= turnRateModifier;
	capacitorMax *= capacitorModifier;
	// Truncates toward zero: 0.75 × 101 gives 75.
	shieldMax = static_cast<int>(shieldModifier * static_cast<float>(shieldMax));
	armorMax = static_cast<int>(armorModifier * static_cast<float>(armorMax));
	// Losing a cargo bonus can leave the hold holding more than its capacity; getFreeWeight then
	// goes negative.
	weightCapacity = static_cast<int>(cargoModifier * static_cast<float>(weightCapacity));
	jumpRange *= jumpRangeModifier;

	// Energy is left as it is: it refills from the engine.
	if (curHull > armorMax)
	{
		curHull = armorMax;
	}
	if (curShields > shieldMax)
	{
		curShields = shieldMax;
	}
	attributesComputed = true;
}

int KXShipObject::getBaseMaxShields() const
{
	// The base getters read the type and ignore the fitting.
	return ship ? ship->getMaxShields() : 0;
}

int KXShipObject::getBaseMaxHull() const
{
	return ship ? ship->getMaxHull() : 0;
}

int KXShipObject::getBaseMaxEnergy() const
{
	return ship ? ship->getMaxEnergy() : 0;
}

int KXShipObject::getBaseWeightCapacity() const
{
	return ship ? ship->getWeightCapacity() : 0;
}

float KXShipObject::getBaseMaxVelocity() const
{
	return ship ? ship->getMaxVelocity() : 0.0f;
}

float KXShipObject::getBaseMaxTurnRate() const
{
	return ship ? ship->getMaxTurnRate() : 0.0f;
}

float KXShipObject::getBaseMaxAcceleration() const
{
	return ship ? ship->getMaxAcceleration() : 0.0f;
}

float KXShipObject::getBaseMaxEngineRate() const
{
	return ship ? ship->getEngineRate() : 0.0f;
}

float KXShipObject::getBaseJumpRange() const
{
	// Unlike the other base getters, this one reads the fitted jump drive; it is 0 without one.
	return jumpDrive ? jumpDrive->getRange() : 0.0f;
}

void KXShipObject::setCurShields(int v)
{
	curShields = v < 0 ? 0 : (v > shieldMax ? shieldMax : v);
}

void KXShipObject::setCurEnergy(int v)
{
	// Clamped to the truncated capacitor maximum: 99.7 allows 99, and no capacitor allows 0.
	curEnergy = v;
	if (static_cast<float>(curEnergy) > capacitorMax)
	{
		curEnergy = static_cast<int>(capacitorMax);
	}
	if (curEnergy < 0)
	{
		curEnergy = 0;
	}
}

float KXShipObject::getCurVelocity() const
{
	// 0 without physics or a scene object.
	return physics && shipObject ? physics->getObjectVelocityLength(shipObject) : 0.0f;
}

point3df KXShipObject::getCurVelocityVector() const
{
	return physics && shipObject ? physics->getObjectVelocity(shipObject) : point3df{0, 0, 0};
}
