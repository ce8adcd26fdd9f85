// KXSystemShips.cpp
// Slots and ids, the frame of every ship, destruction, battle music, drawing
// and the "SystemShips" record.
#include "KXSystemShips.h"

#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXMessage.h"
#include "KX/KXMessageQueue.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShip.h"
#include "KX/KXShipAI.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXSystemSpace.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "Music/MusicQueue.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The record's name. It prefixes every message here and is passed to loadPoolArray.
const char* const RECORD = "SystemShips";
// The explosion of a destroyed ship: type and size in hit radii.
const int SHIP_EXPLOSION = 0;
// For example, a ship with a hit radius of 10 explodes with size 60.
const float SHIP_EXPLOSION_SIZE = 6.0f;
// A saved record with more slots than this is taken as damaged.
const int MAX_SAVED_SHIPS = 65536;

// Per-slot flags pass through the record as one byte each.
std::vector<unsigned char> flagBytes(const std::vector<bool>& flags)
{
	// std::vector<bool> has no contiguous data(), so the flags are copied to one 0 or 1 byte per
	// slot before they are stored.
	return std::vector<unsigned char>(flags.begin(), flags.end());
}

// Whether the per-slot item key holds exactly n elements of size bytes.
bool slotItemFits(const ObjectBlob& s, const char* key, int size, int n)
{
	// A missing key fails silently. A key of the wrong element size or count fails with a line.
	// For example, for three slots "shipPos" must hold 3 elements of 12 bytes.
	if (s.getDataIdx(key) < 0)
	{
		return false;
	}
	if (s.getDataSize(key) != size || s.getDataLength(key) != n)
	{
		std::printf("%s: item '%s' holds %i elements of %i bytes instead of %i of %i\n", RECORD, key,
					s.getDataLength(key), s.getDataSize(key), n, size);
		return false;
	}
	return true;
}
} // namespace

// The managers come from the game manager when there is one and stay null otherwise. Each later
// use checks them.
KXSystemShips::KXSystemShips(VYX* scene, KXShipObject* player)
	: vyx(scene)
{
	if (KXGameManager* gm = getGameManager())
	{
		physics = gm->getPhysicsManager();
		explosions = gm->getExplosionManager();
		trails = gm->getTrailManager();
		music = gm->getMusicQueue();
		shipList = gm->getShipList();
	}
	// The three halos are shared by every ship through shareDrawing.
	warpChargeImg = std::make_unique<KXBodyHalo>(loadFromHomeDir("/assets/images/vfx/warpcharge.tga").c_str());
	jumpBubble = std::make_unique<KXBodyHalo>(loadFromHomeDir("/assets/images/vfx/jumpbubble.tga").c_str());
	engineFlare =
		std::make_unique<KXBodyHalo>(loadFromHomeDir("/assets/images/vfx/engineflare/engineflare.tga").c_str());
	loadShields("/assets/models/shieldhit/shieldhit.vyx", "/assets/images/vfx/shieldhit/");
	// The player's ship is added first, so it takes slot 0, and addShip records it as playerShip.
	// A null player adds no slot.
	addShip(player);
}

KXSystemShips::~KXSystemShips()
{
	// The ship objects leave the scene, the physics and the trails before the
	// shared drawing objects go.
	ships.clear();
}

// ---------------------------------------------------------------- loading

void KXSystemShips::loadShields(const char* modelFile, const char* frameFolder)
{
	// Reloading drops the previous shield object first. Ships are rewired to the new one at the
	// end.
	shieldHitObject.reset();
	shieldHitModel = nullptr;
	std::unique_ptr<VYXModel> model(VYXFileLoader::loadVYX(loadFromHomeDir(modelFile).c_str()));
	if (model)
	{
		// One texture of 32 frames; a frame that does not load is left out.
		VYXTexture* frames = nullptr;
		// Frames are numbered from 1 with five digits. For example, f = 7 loads "00007.tga" from
		// frameFolder.
		for (int f = 1; f <= SHIELD_HIT_FRAMES; f++)
		{
			char name[16];
			std::snprintf(name, sizeof(name), "%05i.tga", f);
			const std::string path = loadFromHomeDir((std::string(frameFolder) + name).c_str());
			std::unique_ptr<VYXTexture> image(VYXFileLoader::loadTGA(path.c_str()));
			if (!image)
			{
				std::printf("Error loading shield frame %s.\n", path.c_str());
				continue;
			}
			// The first frame that loads becomes the texture object itself, released from its
			// unique_ptr and set on the model.
			if (!frames)
			{
				image->setGLTexID(genGLTexture(image->w(), image->h(), image->bpp(), image->getData()));
				frames = image.release();
				model->setTexture(frames);
				continue;
			}
			// Each later frame adds a sub-texture to that first object, with its own GL texture
			// built from the copied pixels.
			frames->addTexture();
			frames->setDimensions(image->w(), image->h(), image->bpp());
			frames->setData(image->getData());
			std::free(image->getData());
			frames->setGLTexID(genGLTexture(frames->w(), frames->h(), frames->bpp(), frames->getData()));
		}
		if (frames)
		{
			// Selects the first frame so drawing starts at the beginning of the sequence.
			frames->setTexture(0);
		}
		shieldHitModel = model.release();
		vyx->addModel(shieldHitModel);
		shieldHitObject = std::make_unique<VYXObject>();
		// The model was appended to the scene just above, so its index is the last one.
		shieldHitObject->setModel(vyx->getModels()->size() - 1);
		shieldHitObject->setPos(0.0f, 0.0f, 0.0f);
		shieldHitObject->setAngle(0.0f, 0.0f, 0.0f);
	}
	else
	{
		// Nothing could show the frames: no shield hits are drawn.
		std::printf("Error loading shield model.\n");
	}
	// Every existing ship gets the current drawing objects. When the model failed to load, that
	// includes a null shield object.
	for (auto& ship : ships)
	{
		if (ship)
		{
			shareDrawing(ship.get());
		}
	}
}

void KXSystemShips::shareDrawing(KXShipObject* ship) const
{
	ship->setShieldObject(shieldHitObject.get());
	ship->setJumpBillboards(jumpBubble.get(), warpChargeImg.get());
	ship->setEngineFlares(engineFlare.get());
}

// Registers the ship with physics using its maximum velocity and hit radius. It is skipped without
// physics or without a scene object.
void KXSystemShips::addBody(KXShipObject* ship) const
{
	if (physics && ship->getShipObject())
	{
		physics->addObject(ship->getShipObject(), {0, 0, 0}, {0, 0, 0}, ship->getMaxVelocity(), ship->getHitRadius(),
						   1.0f);
	}
}

// ---------------------------------------------------------------- slots

int KXSystemShips::getUID() const
{
	// Draws until it finds an id that is non-zero and not held by any active slot. 0 is kept free
	// because getShipID returns it for no ship.
	for (;;)
	{
		const int id = static_cast<int>(getRNG());
		if (id != 0 && slotOfID.find(id) == slotOfID.end())
		{
			return id;
		}
	}
}

void KXSystemShips::appendSlot()
{
	// Every per-slot array grows by one through restoreShips.
	numShips++;
	restoreShips();
}

void KXSystemShips::restoreShips()
{
	// Resizes every per-slot array to numShips. Existing entries keep their values. New ones start
	// undocked, with station and bay -1 and a destruction timer of -1, meaning not dying. A
	// smaller count drops the tail.
	const size_t n = static_cast<size_t>(numShips);
	shipID.resize(n, 0);
	active.resize(n, false);
	ships.resize(n);
	docked.resize(n, false);
	dockStation.resize(n, -1);
	lastStationPosition.resize(n, point3df{0, 0, 0});
	rollSpeed.resize(n, 0.0f);
	undockTimer.resize(n, 0.0f);
	undocking.resize(n, false);
	docking.resize(n, 0);
	dockingBay.resize(n, -1);
	destructionTimer.resize(n, -1.0f);
	wreckExploded.resize(n, false);
}

void KXSystemShips::resetSlot(int slot, int id)
{
	// The slot's old id is removed from the id map first, so it no longer finds this slot.
	if (active[slot])
	{
		slotOfID.erase(shipID[slot]);
	}
	// Docking, undocking and destruction state all restart. The ship object and
	// lastStationPosition are not touched.
	shipID[slot] = id;
	active[slot] = true;
	slotOfID[id] = slot;
	docked[slot] = false;
	undocking[slot] = false;
	docking[slot] = 0;
	dockStation[slot] = -1;
	dockingBay[slot] = -1;
	undockTimer[slot] = 0.0f;
	rollSpeed[slot] = 0.0f;
	destructionTimer[slot] = -1.0f;
	wreckExploded[slot] = false;
}

// Takes ownership of the object and always appends a new slot, even when an inactive one is free.
void KXSystemShips::addShip(KXShipObject* ship)
{
	if (!ship)
	{
		return;
	}
	appendSlot();
	const int slot = numShips - 1;
	ships[slot].reset(ship);
	slotOfShip[ship] = slot;
	shareDrawing(ship);
	resetSlot(slot, getUID());
	lastStationPosition[slot] = {0, 0, 0};
	// The first slot ever added is the player's.
	if (slot == 0)
	{
		playerShip = ship;
	}
}

int KXSystemShips::addShip(int shipType, point3df pos)
{
	KXShip* type = shipList ? shipList->getShip(shipType) : nullptr;
	if (!type)
	{
		std::printf("SystemShips: no ship type %i, no ship added\n", shipType);
		return -1;
	}
	// Reuses the lowest inactive slot. For example, with slots 0 to 3 and slot 2 inactive, the new
	// ship goes to slot 2. Only when none is free does it append.
	int slot = -1;
	for (int i = 0; i < numShips; i++)
	{
		if (!active[i])
		{
			slot = i;
			break;
		}
	}
	const int id = getUID();
	if (slot >= 0)
	{
		// A free slot keeps its ship object, re-typed.
		ships[slot]->setShip(type);
	}
	else
	{
		appendSlot();
		slot = numShips - 1;
		ships[slot] = std::make_unique<KXShipObject>(vyx, trails, type);
		slotOfShip[ships[slot].get()] = slot;
		shareDrawing(ships[slot].get());
		lastStationPosition[slot] = {0, 0, 0};
	}
	resetSlot(slot, id);
	KXShipObject* ship = ships[slot].get();
	// The position is set before computeAttributes and addBody, so the physics body starts where
	// the ship is.
	if (ship->getShipObject())
	{
		ship->getShipObject()->setPos(pos);
	}
	ship->computeAttributes();
	addBody(ship);
	// Returns the slot, not the id. It returns -1 for an unknown ship type.
	return slot;
}

KXShipObject* KXSystemShips::getShip(int slot) const
{
	return slot >= 0 && slot < numShips ? ships[slot].get() : nullptr;
}

// A linear scan over every slot holding an object, active or not.
KXShipObject* KXSystemShips::getShip(const VYXObject* object) const
{
	for (int i = 0; i < numShips; i++)
	{
		if (ships[i] && ships[i]->getShipObject() == object)
		{
			return ships[i].get();
		}
	}
	return nullptr;
}

void KXSystemShips::setShip(int slot, KXShipObject* ship)
{
	if (slot < 0 || slot >= numShips || !ship)
	{
		return;
	}
	if (ships[slot].get() != ship)
	{
		// The old object has gone to its new owner.
		slotOfShip.erase(ships[slot].get());
		// release before reset keeps the unique_ptr from deleting the old object.
		ships[slot].release();
		ships[slot].reset(ship);
		slotOfShip[ship] = slot;
		// A replaced object starts with no wreck explosion behind it.
		wreckExploded[slot] = false;
	}
	shareDrawing(ship);
	if (slot == 0)
	{
		playerShip = ship;
	}
}

bool KXSystemShips::isShipActive(int slot) const
{
	return slot >= 0 && slot < numShips && active[slot];
}

bool KXSystemShips::isShipDocked(int slot) const
{
	// An index out of range counts as docked, so callers never treat an unknown slot as a ship in
	// space.
	return slot < 0 || slot >= numShips || docked[slot];
}

bool KXSystemShips::isShipUndocking(int slot) const
{
	// Undocking lasts while the flag is set or the timer has time left.
	return slot >= 0 && slot < numShips && (undockTimer[slot] > 0.0f || undocking[slot]);
}

float KXSystemShips::getUndockingTimer(int slot) const
{
	return slot >= 0 && slot < numShips ? undockTimer[slot] : 0.0f;
}

int KXSystemShips::getDockStation(int slot) const
{
	return slot >= 0 && slot < numShips ? dockStation[slot] : -1;
}

int KXSystemShips::getDockingStep(int slot) const
{
	return slot >= 0 && slot < numShips ? docking[slot] : 0;
}

int KXSystemShips::getDockingBay(int slot) const
{
	return slot >= 0 && slot < numShips ? dockingBay[slot] : -1;
}

float KXSystemShips::getDestructionTimer(int slot) const
{
	return slot >= 0 && slot < numShips ? destructionTimer[slot] : -1.0f;
}

int KXSystemShips::getNumActiveShips() const
{
	// Counts the distinct ids in the id map, which holds only active slots.
	return static_cast<int>(slotOfID.size());
}

int KXSystemShips::getShipIdx(int id) const
{
	auto it = slotOfID.find(id);
	return it == slotOfID.end() ? -1 : it->second;
}

int KXSystemShips::getShipIdx(const KXShipObject* ship) const
{
	auto it = slotOfShip.find(ship);
	return it == slotOfShip.end() ? -1 : it->second;
}

int KXSystemShips::getShipID(int slot) const
{
	// 0 means no ship, because getUID never hands it out.
	return slot >= 0 && slot < numShips ? shipID[slot] : 0;
}

int KXSystemShips::getShipID(const KXShipObject* ship) const
{
	// An unknown ship gives slot -1 and so id 0.
	return getShipID(getShipIdx(ship));
}

VYXObject* KXSystemShips::getShipObject(int slot) const
{
	const KXShipObject* ship = getShip(slot);
	return ship ? ship->getShipObject() : nullptr;
}

float KXSystemShips::getShipHitRadius(int slot) const
{
	const KXShipObject* ship = getShip(slot);
	return ship ? ship->getHitRadius() : 0.0f;
}

int KXSystemShips::getShipShields(int slot) const
{
	const KXShipObject* ship = getShip(slot);
	return ship ? ship->getCurShields() : 0;
}

void KXSystemShips::hitShip(int slot, int damage, int attacker, float angle)
{
	if (KXShipObject* ship = getShip(slot))
	{
		ship->hitShip(damage, attacker, angle);
	}
}

bool KXSystemShips::addHoldItem(int slot, int type, int subType, int id, int amount)
{
	const KXShipObject* ship = getShip(slot);
	// False when the slot has no ship. Otherwise it is the inventory's own answer.
	return ship && ship->getInventory()->addHoldItem(type, subType, id, amount);
}

const char* KXSystemShips::getHoldItemName(int slot, int type, int subType, int id) const
{
	const KXShipObject* ship = getShip(slot);
	// An empty name when the slot has no ship.
	return ship ? ship->getInventory()->getItemName(type, subType, id) : "";
}

void KXSystemShips::rebuildLookups()
{
	// Both maps are rebuilt from the arrays. Objects of inactive slots stay in the object map, so
	// getShipIdx still finds them.
	slotOfID.clear();
	slotOfShip.clear();
	for (int i = 0; i < numShips; i++)
	{
		// A repeated id names its lowest slot.
		if (active[i])
		{
			slotOfID.emplace(shipID[i], i);
		}
		if (ships[i])
		{
			slotOfShip.emplace(ships[i].get(), i);
		}
	}
}

void KXSystemShips::removeShip(int slot)
{
	if (slot < 0 || slot >= numShips)
	{
		return;
	}
	// The NPC population frees the slot of a ship it made.
	KXNPCManager* npcs = getGameManager() ? getGameManager()->getNPCs() : nullptr;
	// The id is passed on while the slot still holds it.
	if (npcs && active[slot])
	{
		npcs->removeNPC(shipID[slot]);
	}
	KXShipObject* ship = ships[slot].get();
	if (ship)
	{
		if (physics && ship->getShipObject())
		{
			physics->delObject(ship->getShipObject());
		}
		// The object stays in its slot for reuse by addShip. Only the slot's active flag and id
		// entry go.
		ship->removeShip();
	}
	if (active[slot])
	{
		slotOfID.erase(shipID[slot]);
	}
	active[slot] = false;
}

void KXSystemShips::clearShips()
{
	// Starts at 1, so the player's slot 0 is kept.
	for (int i = 1; i < numShips; i++)
	{
		if (active[i])
		{
			removeShip(i);
		}
	}
}

void KXSystemShips::clearAllShips()
{
	for (int i = 0; i < numShips; i++)
	{
		if (active[i])
		{
			removeShip(i);
		}
	}
	// Unlike removeShip, this destroys the objects and leaves no slots. The arrays are emptied
	// through restoreShips and the maps through rebuildLookups.
	ships.clear();
	numShips = 0;
	playerShip = nullptr;
	restoreShips();
	rebuildLookups();
}

// ---------------------------------------------------------------- the frame

void KXSystemShips::process(float elapsed)
{
	// elapsed is in milliseconds. For example, 16 gives 0.016 seconds for the docking and
	// destruction timers.
	const float seconds = elapsed / 1000.0f;
	// Reset every frame. processMusic sets it again while any ship is hostile, and withdrawMusic
	// reads it after the loop.
	hostileShips = false;
	// The station manager is fetched again each frame and used for bay releases.
	stations = fetchStations();
	for (int slot = 0; slot < numShips; slot++)
	{
		if (!active[slot])
		{
			continue;
		}
		KXShipObject* ship = ships[slot].get();
		// A docked ship runs only its AI, which decides when to leave.
		if (docked[slot] && ship->getShipAI())
		{
			ship->getShipAI()->process(elapsed);
		}
		if (docking[slot] != 0)
		{
			processDockingShip(slot, seconds);
		}
		// Undocking is checked for every active slot, docked or not, so a docked ship can start
		// leaving in the same frame.
		processUndocking(slot, seconds);
		if (docked[slot])
		{
			continue;
		}
		// A finished jump takes an NPC out of the system without a word.
		if (slot != 0 && ship->jumpOutComplete())
		{
			removeShip(slot);
			continue;
		}
		// True when the ship exploded this frame. The NPC is then gone or the player is re-hulled,
		// so the ship is not processed again.
		if (ship->getCurHull() < 1 && processDestruction(slot, seconds))
		{
			continue;
		}
		if (slot != 0)
		{
			processMusic(slot);
		}
		ship->process(elapsed);
	}
	withdrawMusic();
}

bool KXSystemShips::processDestruction(int slot, float seconds)
{
	KXShipObject* ship = ships[slot].get();
	ship->setControlsDisabled(true);
	float& timer = destructionTimer[slot];
	// -1 means not dying. The first frame below 1 hull point starts the countdown without taking
	// any time off it.
	if (timer < 0.0f)
	{
		timer = DESTRUCTION_TIME;
	}
	else if (timer > 0.0f)
	{
		// The timer stops at exactly 0, and the test below relies on that.
		timer -= seconds;
		if (timer <= 0.0f)
		{
			timer = 0.0f;
		}
	}
	// Still counting down (it flies on out of control), or a wreck that has
	// already gone up.
	if (timer != 0.0f || wreckExploded[slot])
	{
		return false;
	}
	// The explosion is centred on the ship and scaled by its hit radius.
	if (explosions && ship->getPos())
	{
		const point3df p = *ship->getPos();
		explosions->addExplosion(SHIP_EXPLOSION, SHIP_EXPLOSION_SIZE * ship->getHitRadius(), p.x, p.y, p.z);
	}
	ship->doExplode();
	if (slot == 0)
	{
		explodePlayer(slot);
	}
	else
	{
		explodeNPC(slot);
	}
	return true;
}

void KXSystemShips::explodeNPC(int slot)
{
	std::printf("Ship %i has been destroyed!\n", slot);
	KXMessageQueue* bus = getGameManager() ? getGameManager()->getMessageQueue() : nullptr;
	KXMessage* message = bus ? bus->getFreeMessage() : nullptr;
	if (message)
	{
		// The id is copied into the message before removeShip frees the slot, so listeners can
		// still identify the ship.
		message->setType(MESSAGE_SHIP_DESTROYED);
		message->setOwner("SystemShips");
		message->addBlock(&shipID[slot], M_INT, 1);
		bus->sendMessage(message);
	}
	// A bay it held is free for the others.
	if (stations && dockStation[slot] >= 0 && dockingBay[slot] >= 0)
	{
		// A docking ship releases its docking bay and an undocking ship its undocking bay, so
		// other ships can take them.
		if (docking[slot] != 0)
		{
			stations->releaseDockingBay(dockStation[slot], shipID[slot], dockingBay[slot]);
		}
		if (undocking[slot] || undockTimer[slot] > 0.0f)
		{
			stations->releaseUndockingBay(dockStation[slot], shipID[slot], dockingBay[slot]);
		}
	}
	removeShip(slot);
}

void KXSystemShips::explodePlayer(int slot)
{
	// Every AI forgets the player as an enemy.
	for (int i = 0; i < numShips; i++)
	{
		// Skips slot 0 itself and inactive slots.
		KXShipAI* ai = i != slot && active[i] ? ships[i]->getShipAI() : nullptr;
		if (ai)
		{
			ai->setHostile(false);
			ai->removeHostileShip(shipID[slot]);
		}
	}
	KXShipObject* ship = ships[slot].get();
	KXShip* pod = shipList ? shipList->getShip(0) : nullptr;
	// Without a type-0 ship, or when the player already flies one, the slot stays active as a
	// wreck. Its timer stays at 0 and the flag stops a second explosion.
	if (!pod || ship->getShip() == pod)
	{
		// The type-0 wreck stays where it is, out of control, and goes up once.
		wreckExploded[slot] = true;
		return;
	}
	// Otherwise the pilot flies on in a ship of type 0, in place.
	const point3df pos = *ship->getPos();
	const point3df vel = ship->getCurVelocityVector();
	if (physics)
	{
		physics->delObject(ship->getShipObject());
	}
	ship->removeShip();
	ship->setShip(pod);
	ship->getShipObject()->setPos(pos);
	ship->computeAttributes();
	addBody(ship);
	if (physics)
	{
		physics->setObjectVelocity(ship->getShipObject(), vel);
	}
	// Controls come back, and the timer returns to -1 so a later loss of hull starts a new
	// countdown.
	ship->setControlsDisabled(false);
	setShip(slot, ship);
	destructionTimer[slot] = -1.0f;
}

void KXSystemShips::processMusic(int slot)
{
	KXShipAI* ai = ships[slot]->getShipAI();
	const KXShipObject* player = ships[0].get();
	if (!ai || !ships[slot]->getPos() || !player || !player->getPos())
	{
		return;
	}
	const KXSystemSpace* system = getGameManager() ? getGameManager()->getSystemSpace() : nullptr;
	const float d = distance(*ships[slot]->getPos(), *player->getPos());
	// A hostile ship within range queues the action song once. A handle below 0 means no song is
	// queued.
	if (d < ACTION_MUSIC_RANGE && ai->getHostile())
	{
		hostileShips = true;
		if (actionMusicHandle < 0 && music)
		{
			actionMusicHandle =
				music->addSongToQueue(music->getSongIDFromSystem(system, SONG_TYPE_ACTION), SONG_PRIORITY_ELEVATED);
		}
	}
	// Being targeted queues the battle song at a higher priority than the action song, also only
	// once.
	if (ai->playerIsTarget())
	{
		hostileShips = true;
		if (combatMusicHandle < 0 && music)
		{
			std::printf("ADDING COMBAT MUSIC HANDLE\n");
			combatMusicHandle =
				music->addSongToQueue(music->getSongIDFromSystem(system, SONG_TYPE_BATTLE), SONG_PRIORITY_HIGH);
			std::printf("Combat music handle = %i\n", combatMusicHandle);
		}
	}
}

void KXSystemShips::withdrawMusic()
{
	// Songs stay while any ship set hostileShips this frame.
	if (hostileShips || !music)
	{
		return;
	}
	if (actionMusicHandle >= 0)
	{
		// Each song fades out with its own fade. Its handle returns to -1 so the next hostility
		// queues it again.
		music->removeSongFromQueue(actionMusicHandle, ACTION_MUSIC_FADE);
		actionMusicHandle = -1;
	}
	if (combatMusicHandle >= 0)
	{
		music->removeSongFromQueue(combatMusicHandle, COMBAT_MUSIC_FADE);
		combatMusicHandle = -1;
	}
}

// ---------------------------------------------------------------- drawing

void KXSystemShips::draw() const
{
	for (int i = 0; i < numShips; i++)
	{
		// Docked ships are hidden, in both this pass and the shield pass.
		if (active[i] && !docked[i])
		{
			ships[i]->draw();
		}
	}
}

void KXSystemShips::drawShields() const
{
	for (int i = 0; i < numShips; i++)
	{
		if (active[i] && !docked[i])
		{
			ships[i]->drawShields();
		}
	}
}

// ---------------------------------------------------------------- the record

void KXSystemShips::saveState(ObjectBlob* state) const
{
	ObjectBlob& s = *state;
	const int n = numShips;
	// The keys written are "numShips", the ids, the active flags, each active slot's ship record
	// as "shipState%i", then the per-slot arrays that checkRecord expects.
	s.addData("numShips", &n, D_INT, 1);
	s.addData("shipID", shipID.data(), D_INT, n);
	s.addData("active", flagBytes(active).data(), D_BOOL, n);
	char key[256];
	for (int i = 0; i < n; i++)
	{
		if (!active[i])
		{
			continue;
		}
		std::unique_ptr<ObjectBlob> ship(ships[i]->saveShipState());
		std::vector<char> image = ship->saveBlob();
		std::snprintf(key, sizeof(key), "shipState%i", i);
		// Each ship's record is stored as a byte image, for restoreSlot to load with loadBlob.
		s.addData(key, image.data(), D_CHAR, static_cast<int>(image.size()));
	}
	std::vector<point3df> pos(n, point3df{0, 0, 0}), angle(n, point3df{0, 0, 0});
	std::vector<point3df> velocity(n, point3df{0, 0, 0}), acceleration(n, point3df{0, 0, 0});
	for (int i = 0; i < n; i++)
	{
		// Inactive slots, and ships without a scene object, save zero position, angle and motion.
		// Without physics, velocity and acceleration are zero.
		VYXObject* o = active[i] ? ships[i]->getShipObject() : nullptr;
		if (!o)
		{
			continue;
		}
		pos[i] = *o->getPos();
		angle[i] = *o->getAngle();
		if (physics)
		{
			velocity[i] = physics->getObjectVelocity(o);
			acceleration[i] = physics->getObjectAcceleration(o);
		}
	}
	s.addData("shipPos", pos.data(), D_POINT3DF, n);
	s.addData("shipAngle", angle.data(), D_POINT3DF, n);
	s.addData("shipVelocity", velocity.data(), D_POINT3DF, n);
	s.addData("shipAcceleration", acceleration.data(), D_POINT3DF, n);
	s.addData("docked", flagBytes(docked).data(), D_BOOL, n);
	s.addData("dockStation", dockStation.data(), D_INT, n);
	s.addData("lastStationPosition", lastStationPosition.data(), D_POINT3DF, n);
	s.addData("rollSpeed", rollSpeed.data(), D_FLOAT, n);
	s.addData("undockTimer", undockTimer.data(), D_FLOAT, n);
	s.addData("undocking", flagBytes(undocking).data(), D_BOOL, n);
	// The docking steps are ints; their bits go in under the float type.
	s.addData("docking", docking.data(), D_FLOAT, n);
	s.addData("dockingBay", dockingBay.data(), D_INT, n);
	s.addData("destructionTimer", destructionTimer.data(), D_FLOAT, n);
}

bool KXSystemShips::checkRecord(const ObjectBlob& s, int* count) const
{
	int n = 0;
	// Checks the whole record before loadState changes anything. count is written only on success.
	if (!slotItemFits(s, "numShips", 4, 1) || !s.getData("numShips", &n, 4))
	{
		return false;
	}
	// At least one slot is needed, because slot 0 is the player's.
	if (n < 1 || n > MAX_SAVED_SHIPS)
	{
		std::printf("%s: %i ships\n", RECORD, n);
		return false;
	}
	struct Item
	{
		const char* key;
		int size;
	};
	// Element sizes in bytes: 4 for an int or float, 1 for a flag, and 12 for a point of three
	// floats. Each item must hold exactly n elements.
	const Item items[] = {{"shipID", 4},     {"active", 1},        {"shipPos", 12},
						  {"shipAngle", 12}, {"shipVelocity", 12}, {"shipAcceleration", 12},
						  {"docked", 1},     {"dockStation", 4},   {"lastStationPosition", 12},
						  {"rollSpeed", 4},  {"undockTimer", 4},   {"undocking", 1},
						  {"docking", 4},    {"dockingBay", 4},    {"destructionTimer", 4}};
	for (const Item& item : items)
	{
		if (!slotItemFits(s, item.key, item.size, n))
		{
			return false;
		}
	}
	// Every active slot needs a readable ship record, and slot 0 must be
	// active: it is the player's ship.
	const char* flags = s.getData("active");
	if (!flags[0])
	{
		std::printf("%s: the player's slot 0 is not active\n", RECORD);
		return false;
	}
	char key[256];
	for (int i = 0; i < n; i++)
	{
		if (!flags[i])
		{
			continue;
		}
		std::snprintf(key, sizeof(key), "shipState%i", i);
		const char* image = s.getData(key);
		ObjectBlob probe;
		// Each active slot's ship record is test-loaded into a throwaway blob.
		if (!image || !probe.loadBlob(image, s.getDataLength(key) * s.getDataSize(key)))
		{
			std::printf("%s: no readable '%s'\n", RECORD, key);
			return false;
		}
	}
	*count = n;
	return true;
}

void KXSystemShips::restoreSlot(const ObjectBlob& s, int slot, const Placement& place)
{
	KXShip* pod = shipList ? shipList->getShip(0) : nullptr;
	// Every slot gets a fresh type-0 object. Active slots then take their type and state from
	// their own record, while inactive ones keep the type-0 object for reuse by addShip.
	ships[slot] = std::make_unique<KXShipObject>(vyx, trails, pod);
	KXShipObject* ship = ships[slot].get();
	shareDrawing(ship);
	if (active[slot])
	{
		char key[256];
		std::snprintf(key, sizeof(key), "shipState%i", slot);
		ObjectBlob record;
		record.loadBlob(s.getData(key), s.getDataLength(key) * s.getDataSize(key));
		ship->restoreShipState(&record);
	}
	VYXObject* o = ship->getShipObject();
	if (!o)
	{
		// Without a scene object the slot keeps its restored state but gets no placement or
		// physics body.
		std::printf("WUT?! %i\n", slot);
		return;
	}
	// A docked ship keeps its place too, hidden, so that its record reads back
	// the same.
	if (active[slot])
	{
		o->setPos(place.pos[slot]);
		o->setAngle(place.angle[slot]);
	}
	// Only ships in space get attributes, a physics body and their saved motion. Docked and
	// inactive ones are taken out of spaceflight.
	if (active[slot] && !docked[slot])
	{
		ship->computeAttributes();
		addBody(ship);
		if (physics)
		{
			physics->setObjectVelocity(o, place.velocity[slot]);
			physics->setObjectAcceleration(o, place.acceleration[slot]);
		}
	}
	else
	{
		ship->removeShipFromSpaceflight();
	}
}

void KXSystemShips::loadState(ObjectBlob* state)
{
	int n = 0;
	// A refused record leaves every ship as it was.
	if (!state || !checkRecord(*state, &n))
	{
		std::printf("%s: record refused, the ships stay as they are\n", RECORD);
		return;
	}
	const ObjectBlob& s = *state;
	clearAllShips();
	numShips = n;
	restoreShips();
	// The bool arrays load through a byte buffer because std::vector<bool> has no data().
	std::vector<unsigned char> flags(n);
	loadPoolArray(s, RECORD, "shipID", shipID.data(), n);
	loadPoolArray(s, RECORD, "active", flags.data(), n);
	active.assign(flags.begin(), flags.end());
	loadPoolArray(s, RECORD, "docked", flags.data(), n);
	docked.assign(flags.begin(), flags.end());
	loadPoolArray(s, RECORD, "dockStation", dockStation.data(), n);
	loadPoolArray(s, RECORD, "lastStationPosition", lastStationPosition.data(), n);
	loadPoolArray(s, RECORD, "rollSpeed", rollSpeed.data(), n);
	loadPoolArray(s, RECORD, "undockTimer", undockTimer.data(), n);
	loadPoolArray(s, RECORD, "undocking", flags.data(), n);
	undocking.assign(flags.begin(), flags.end());
	loadPoolArray(s, RECORD, "docking", docking.data(), n);
	loadPoolArray(s, RECORD, "dockingBay", dockingBay.data(), n);
	loadPoolArray(s, RECORD, "destructionTimer", destructionTimer.data(), n);
	Placement place;
	// The placement arrays start at zero, then take the saved values.
	for (auto* v : {&place.pos, &place.angle, &place.velocity, &place.acceleration})
	{
		v->assign(static_cast<size_t>(n), point3df{0, 0, 0});
	}
	loadPoolArray(s, RECORD, "shipPos", place.pos.data(), n);
	loadPoolArray(s, RECORD, "shipAngle", place.angle.data(), n);
	loadPoolArray(s, RECORD, "shipVelocity", place.velocity.data(), n);
	loadPoolArray(s, RECORD, "shipAcceleration", place.acceleration.data(), n);
	for (int i = 0; i < n; i++)
	{
		restoreSlot(s, i, place);
		// A wreck whose countdown ran out has already gone up.
		wreckExploded[i] = active[i] && destructionTimer[i] == 0.0f;
	}
	// Adoption may replace ships[0], so playerShip and the lookups are set after it.
	adoptParkedPlayerShip();
	playerShip = ships[0].get();
	rebuildLookups();
}

namespace
{
// A ship's record as bytes, for telling two objects of the same ship apart
// from two different ships.
std::vector<char> shipImage(const KXShipObject& ship)
{
	// Two objects count as the same ship when their saved records are byte for byte equal.
	std::unique_ptr<ObjectBlob> record(ship.saveShipState());
	return record->saveBlob();
}
} // namespace

void KXSystemShips::adoptParkedPlayerShip()
{
	// Saved docked, the player's ship was both slot 0 and a parked ship of
	// its station; both records came back as separate objects. Slot 0 takes
	// the parked one, so the two are one ship again.
	if (numShips == 0 || !active[0] || !docked[0] || !ships[0])
	{
		return;
	}
	KXGameManager* game = getGameManager();
	KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	KXStationManager* stations = systems ? systems->getStationManager() : nullptr;
	KXStationShipStorage* parked = stations ? stations->getStationShipStorage(dockStation[0]) : nullptr;
	if (!parked)
	{
		return;
	}
	KXShipObject* copy = ships[0].get();
	const std::vector<char> own = shipImage(*copy);
	for (int i = 0; i < parked->getNumShips(); i++)
	{
		KXShipObject* listed = parked->getShip(i);
		// Skips the restored copy itself and every ship whose record differs.
		if (listed == copy || shipImage(*listed) != own)
		{
			continue;
		}
		// The parked ship takes the restored copy's place and angle before taking over slot 0.
		if (listed->getShipObject() && copy->getShipObject())
		{
			listed->getShipObject()->setPos(*copy->getShipObject()->getPos());
			listed->getShipObject()->setAngle(*copy->getShipObject()->getAngle());
		}
		shareDrawing(listed);
		// reset deletes the restored copy. Slot 0 and the station's list then point at the same
		// object.
		ships[0].reset(listed);
		return;
	}
	// Not parked there: the ship joins its station's list as docking would.
	parked->addShip(copy);
}
