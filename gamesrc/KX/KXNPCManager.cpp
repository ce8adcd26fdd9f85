// KXNPCManager.cpp
// Topping up the system's traffic, pirate encounters, the NPC types and the
// "NPCs" record.
#include "KXNPCManager.h"

#include "KX/KXAI_Follower.h"
#include "KX/KXAI_Guard.h"
#include "KX/KXAI_Miner.h"
#include "KX/KXAI_Pirate.h"
#include "KX/KXAI_SpawnPirate.h"
#include "KX/KXAI_Vantrel.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipEquipmentHelper.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const char* const RECORD = "NPCs";

struct NPCTypeText
{
	const char* key;
	const char* name;
};
// Indexed by the NPC type constants, so the order must match NPC_VANTREL through NPC_SPAWN_PIRATE;
// getNPCTypeFromString returns the index of the matching key.
const NPCTypeText NPC_TYPES[KXNPCManager::NUM_NPC_TYPES] = {
	{"NPC_VANTREL", "Vantrel"}, {"NPC_MINER", "Miner"},
	{"NPC_PIRATE", "Pirate"},   {"NPC_GUARD", "Guard"},
	{"NPC_STATIC", "Static"},   {"NPC_MISSION", "Mission"},
	{"NPC_RESCUER", "Rescuer"}, {"NPC_SPAWN_PIRATE", "Spawn Pirate"}};

// Whether an NPC type has a behaviour to fly it.
bool hasAI(int type)
{
	// Types 0 to 4 and 7, the same set getAI has cases for; addNPC tests this before calling
	// getAI.
	return (type >= NPC_VANTREL && type <= NPC_STATIC) || type == NPC_SPAWN_PIRATE;
}

// Whether record item key holds exactly count elements of size bytes.
bool npcItemFits(const ObjectBlob& s, const char* key, int size, int count)
{
	// Sizes are bytes per element: 1 for the flags saved as unsigned char, 4 for the ints.
	if (s.getDataIdx(key) < 0 || s.getDataSize(key) != size || s.getDataLength(key) != count)
	{
		std::printf("%s: item '%s' missing or not %i elements of %i bytes\n", RECORD, key, count, size);
		return false;
	}
	return true;
}

KXStarSystem* currentSystem()
{
	const KXGameManager* game = getGameManager();
	const KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
	return systems ? systems->getCurrentSystem() : nullptr;
}
} // namespace

KXNPCManager::KXNPCManager()
	: equipmentHelper(std::make_unique<KXShipEquipmentHelper>())
{
	// Without a game manager both services stay null until setShips and setShipList, and addNPC
	// adds nothing.
	if (const KXGameManager* game = getGameManager())
	{
		ships = game->getSystemShips();
		shipList = game->getShipList();
	}
	npcAI.fill(nullptr);
	init();
}

KXNPCManager::~KXNPCManager() = default;

void KXNPCManager::init()
{
	pirateShipTypes = {"Kukri", "Orca", "Shrike", "Egret"};
	pirateShipChance = {0.5f, 0.25f, 0.15f, 0.1f};
}

const char* KXNPCManager::getPirateShipType(int i) const
{
	return i >= 0 && i < numPirateShipTypes ? pirateShipTypes[i].c_str() : "";
}

float KXNPCManager::getPirateShipChance(int i) const
{
	return i >= 0 && i < numPirateShipTypes ? pirateShipChance[i] : 0.0f;
}

int KXNPCManager::getNumNPCofType(int type) const
{
	return type >= 0 && type < NUM_NPC_TYPES ? numNPCofType[type] : 0;
}

float KXNPCManager::safetyRating()
{
	const KXStarSystem* system = currentSystem();
	return system ? system->getSystemSafetyRating() : 1.0f;
}

// ---------------------------------------------------------------- the frame

void KXNPCManager::process(float elapsed)
{
	if (ships && !ships->isShipDocked(0))
	{
		// elapsed arrives in milliseconds and the timer runs in seconds; ship 0 is treated as the
		// player, so the timer pauses while it is docked.
		respawnTimer -= elapsed / 1000.0f;
		if (respawnTimer <= 0.0f)
		{
			randomEncounterCheck();
			// Reset after every check, whether or not pirates came; after clear the timer is 0, so
			// the first undocked frame checks at once.
			respawnTimer = respawnTime;
		}
	}
	for (int t = 0; t < NUM_NPC_TYPES; t++)
	{
		// Only types 0 and 1 act, adding at most one ship each per frame.
		checkNPCBalance(t);
	}
}

int KXNPCManager::pirateIndexFor(float u) const
{
	float sum = 0.0f;
	// The default chances 0.5, 0.25, 0.15, 0.1 sum cumulatively to 0.5, 0.75, 0.9, 1.0: u = 0.6
	// picks index 1 (Orca), u = 0.95 picks index 3.
	for (int i = 0; i < numPirateShipTypes; i++)
	{
		sum += pirateShipChance[i];
		if (sum >= u)
		{
			return i;
		}
	}
	return 0;
}

int KXNPCManager::getRandomPirateShip()
{
	const int i = pirateIndexFor(randp());
	const int type = shipList ? shipList->getShipIdxByName(pirateShipTypes[i].c_str()) : -1;
	if (type < 0)
	{
		std::printf("NPCs: no pirate ship type '%s' in the ship list, skipped\n", pirateShipTypes[i].c_str());
	}
	return type;
}

void KXNPCManager::randomEncounterCheck()
{
	const float s = safetyRating();
	std::printf("Random encounter check. Safety rating is %f.\n", s);
	// No encounter in a system rated above 0.7, with more than one spawned pirate alive, or
	// without system ships; no current system rates 1 and so never spawns.
	if (s > 0.7f || numNPCofType[NPC_SPAWN_PIRATE] > 1 || !ships)
	{
		return;
	}
	// The band's chance: s = 0.3 gives p = 0.5; at the limit s = 0.7 it is 0.1.
	const float p = (1.0f - s) - 0.2f;
	if (randp() > p)
	{
		return;
	}
	const KXShipObject* player = ships->getShip(0);
	const point3df playerPos = player && player->getPos() ? *player->getPos() : point3df{0.0f, 0.0f, 0.0f};
	// One point at ENCOUNTER_DISTANCE from the player in a random direction about the y axis;
	// every pirate of the band starts there.
	const point3df spawn = rotate({0.0f, 0.0f, 1.0f}, vec_y, 360.0f * randp()) * ENCOUNTER_DISTANCE + playerPos;
	// One random faction shared by the whole band.
	const int faction = static_cast<int>(getRNG());
	for (int i = 0; i < maxRandomSpawn; i++)
	{
		const int shipType = getRandomPirateShip();
		std::printf("Spawning NPC Pirate!\n");
		// For s = 0.3 the bounty is 2 * 0.7 * 10000 = 14000.
		const int bounty = static_cast<int>(2.0f * (1.0f - s) * 10000.0f);
		if (shipType >= 0)
		{
			addNPC(spawn, NPC_SPAWN_PIRATE, shipType, faction, ships->getShipID(0), bounty);
		}
		// Each further pirate comes with chance p again, up to maxRandomSpawn in all; a drawn name
		// missing from the ship list still uses up its turn.
		if (randp() > p)
		{
			break;
		}
	}
}

void KXNPCManager::checkNPCBalance(int type)
{
	float s = safetyRating();
	if (s <= 0.0f)
	{
		// Treating 0 as 0.1 keeps a target of one ship, since 10 * 0.1 = 1.
		s = 0.1f;
	}
	// The target is 10 * s: with s = 0.35 ships are added while 3 or fewer live, since 3.5 > 3 but
	// not > 4.
	if (type == NPC_VANTREL && 10.0f * s > static_cast<float>(numNPCofType[NPC_VANTREL]))
	{
		const KXGameManager* game = getGameManager();
		const KXStarSystemManager* systems = game ? game->getSystemManager() : nullptr;
		const int bodies = systems ? systems->getNumBodies() : 0;
		// A system without bodies has nowhere to tour.
		if (bodies == 0)
		{
			return;
		}
		const float u = randp();
		// Wanderers start 1000 units beyond the orbit of the last body, in a random direction
		// about the y axis.
		const float r = systems->getBody(bodies - 1)->getOrbit() + 1000.0f;
		addNPC(rotate({0.0f, 0.0f, 1.0f}, vec_y, 360.0f * u) * r, NPC_VANTREL);
	}
	else if (type == NPC_MINER && 10.0f * s > static_cast<float>(numNPCofType[NPC_MINER]))
	{
		const KXStarSystem* system = currentSystem();
		const KXAsteroidManager* belt = system ? system->getAsteroids() : nullptr;
		if (!belt || belt->getNumAsteroids() <= 0 || belt->getNumSectors() <= 0)
		{
			return;
		}
		const int sector = std::rand() % belt->getNumSectors();
		addNPC(belt->getSectorPos(sector), NPC_MINER);
	}
}

// ---------------------------------------------------------------- adding

KXShipAI* KXNPCManager::getAI(int type)
{
	switch (type)
	{
	case NPC_VANTREL:
		return new KXAI_Vantrel();
	case NPC_MINER:
		return new KXAI_Miner();
	case NPC_PIRATE:
		return new KXAI_Pirate();
	case NPC_GUARD:
		return new KXAI_Guard();
	case NPC_STATIC:
		return new KXAI_Follower();
	case NPC_SPAWN_PIRATE:
		return new KXAI_SpawnPirate();
	default:
		return nullptr;
	}
}

int KXNPCManager::addNPC(point3df pos, int type)
{
	const int types = shipList ? shipList->getNumShips() : 0;
	if (types < 2)
	{
		std::printf("NPCs: %i ship types, none to give an NPC\n", types);
		return 0;
	}
	// The ship type is drawn in 1..types-1, never index 0: with 5 types it is 1 to 4.
	return addNPC(pos, type, 1 + std::rand() % (types - 1), -1, 0, 0);
}

int KXNPCManager::addNPC(point3df pos, int type, int shipType, int faction, int aggroTarget, int bounty)
{
	int slot = -1;
	for (int i = 0; i < maxnpcs; i++)
	{
		if (!active[i])
		{
			slot = i;
			break;
		}
	}
	if (slot < 0 || !ships)
	{
		return 0;
	}
	if (!hasAI(type))
	{
		std::printf("NPCs: NPC type %i has no AI, no ship added\n", type);
		return 0;
	}
	// The ship is made before the slot is marked, so a failed addShip leaves the slot free.
	const int shipSlot = ships->addShip(shipType, pos);
	if (shipSlot < 0)
	{
		return 0;
	}
	active[slot] = true;
	// The slot keeps the ship id, not its index; removeNPC and loadState find ships by id.
	npcShip[slot] = ships->getShipID(shipSlot);
	std::printf("Storing NPC ID %i\n", npcShip[slot]);
	KXShipObject* ship = ships->getShip(shipSlot);
	KXShipAI* ai = getAI(type);
	ai->setFaction(faction);
	ship->setShipAI(ai);
	// The same pointer the ship was given, kept for getNPCAI.
	npcAI[slot] = ai;
	npcType[slot] = type;
	numNPCofType[type]++;
	if (type == NPC_GUARD)
	{
		// Guards patrol 500 units around where they appear.
		static_cast<KXAI_Guard*>(ai)->setPatrolArea(pos, 500.0f);
	}
	if (type == NPC_MINER)
	{
		equipmentHelper->equipMiningShip(ship);
	}
	else
	{
		equipmentHelper->equipShipDefault(ship);
	}
	ship->initJumpIn();
	if (aggroTarget != 0)
	{
		ai->addHostileShip(aggroTarget);
	}
	ai->setBounty(bounty);
	return npcShip[slot];
}

void KXNPCManager::removeNPC(int shipID)
{
	for (int i = 0; i < maxnpcs; i++)
	{
		if (active[i] && npcShip[i] == shipID)
		{
			active[i] = false;
			npcAI[i] = nullptr;
			// Guarded so a count never drops below zero; only the bookkeeping changes and the ship
			// is not touched.
			if (numNPCofType[npcType[i]] > 0)
			{
				numNPCofType[npcType[i]]--;
			}
			return;
		}
	}
}

void KXNPCManager::clear()
{
	// Bookkeeping only: ships made earlier stay among the system ships.
	active.fill(false);
	npcAI.fill(nullptr);
	numNPCofType.fill(0);
	respawnTimer = 0.0f;
}

void KXNPCManager::addPirateBand()
{
	const KXStarSystem* system = currentSystem();
	const KXAsteroidManager* belt = system ? system->getAsteroids() : nullptr;
	const KXShipObject* player = ships ? ships->getShip(0) : nullptr;
	if (!belt || belt->getNumAsteroids() <= 0 || !shipList || !player || !player->getPos())
	{
		return;
	}
	// The belt's radius is the distance of sector 0 from the origin; the band sits on it in the
	// player's direction.
	const float radius = magnitude(belt->getSectorPos(0));
	const point3df centre = normal3d(*player->getPos()) * radius;
	struct Member
	{
		const char* type;
		float angle;
		bool atCentre;
	};
	const Member band[] = {{"Kodiak", 0.0f, true},
						   {"Kukri", 45.0f, false},
						   {"Kukri", 135.0f, false},
						   {"Orca", 225.0f, false},
						   {"Orca", 270.0f, false}};
	for (const Member& m : band)
	{
		const int type = shipList->getShipIdxByName(m.type);
		if (type < 0)
		{
			std::printf("NPCs: no ship type '%s' for the pirate band, skipped\n", m.type);
			continue;
		}
		// Escorts form a ring 100 units around the leader at the listed angles.
		const point3df pos = m.atCentre ? centre : centre + rotate({0.0f, 0.0f, 100.0f}, vec_y, m.angle);
		// Every member is a guard of faction 1 with no enemy or bounty; a missing ship type skips
		// only that member.
		addNPC(pos, NPC_GUARD, type, 1, 0, 0);
	}
}

// ---------------------------------------------------------------- types

const char* KXNPCManager::getNPCTypeString(int type)
{
	return type >= 0 && type < NUM_NPC_TYPES ? NPC_TYPES[type].key : "UNKNOWN NPC TYPE";
}

const char* KXNPCManager::getNPCTypeName(int type)
{
	return type >= 0 && type < NUM_NPC_TYPES ? NPC_TYPES[type].name : "Unknown NPC";
}

int KXNPCManager::getNPCTypeFromString(const char* typeStr)
{
	for (int t = 0; typeStr && t < NUM_NPC_TYPES; t++)
	{
		if (std::strcmp(NPC_TYPES[t].key, typeStr) == 0)
		{
			return t;
		}
	}
	return -1;
}

// ---------------------------------------------------------------- the record

void KXNPCManager::saveState(ObjectBlob* blob) const
{
	if (!blob)
	{
		return;
	}
	std::array<unsigned char, MAX_NPCS> flags{};
	for (int i = 0; i < MAX_NPCS; i++)
	{
		flags[i] = active[i] ? 1 : 0;
	}
	// Flags are written one byte each; the AI pointers are not saved.
	blob->addData("active", flags.data(), D_BOOL, MAX_NPCS);
	blob->addData("npcType", npcType.data(), D_INT, MAX_NPCS);
	blob->addData("numNPCofType", numNPCofType.data(), D_INT, NUM_NPC_TYPES);
	blob->addData("npcShip", npcShip.data(), D_INT, MAX_NPCS);
}

void KXNPCManager::loadState(ObjectBlob* blob)
{
	if (!blob || !npcItemFits(*blob, "active", 1, MAX_NPCS) || !npcItemFits(*blob, "npcType", 4, MAX_NPCS) ||
		!npcItemFits(*blob, "numNPCofType", 4, NUM_NPC_TYPES) || !npcItemFits(*blob, "npcShip", 4, MAX_NPCS))
	{
		std::printf("%s: record refused, the NPCs stay as they are\n", RECORD);
		return;
	}
	std::array<unsigned char, MAX_NPCS> flags{};
	blob->getData("active", flags.data(), MAX_NPCS);
	// Byte counts of 128 four-byte ints. numNPCofType is checked but not read, since the counts
	// are rebuilt from the slots.
	blob->getData("npcType", npcType.data(), MAX_NPCS * 4);
	blob->getData("npcShip", npcShip.data(), MAX_NPCS * 4);
	// The counts follow the slots that survive the checks below.
	numNPCofType.fill(0);
	npcAI.fill(nullptr);
	for (int i = 0; i < MAX_NPCS; i++)
	{
		active[i] = flags[i] != 0;
		if (!active[i])
		{
			continue;
		}
		// Ids are resolved through the current system ships, so their own record must already be
		// loaded.
		const int idx = ships ? ships->getShipIdx(npcShip[i]) : -1;
		if (npcType[i] < 0 || npcType[i] >= NUM_NPC_TYPES || idx < 0)
		{
			std::printf("%s: slot %i (type %i, ship %i) has no ship, freed\n", RECORD, i, npcType[i], npcShip[i]);
			active[i] = false;
			continue;
		}
		std::printf("Ship ID = %i, Ship IDX = %i\n", npcShip[i], idx);
		// The AI pointer is taken back from the ship, because the record holds none.
		npcAI[i] = ships->getShip(idx)->getShipAI();
		numNPCofType[npcType[i]]++;
	}
}
