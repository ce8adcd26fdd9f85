// KXNPCManager.h
// The NPC population of the current system: the wanderers and miners topped
// up by the system's safety, the pirate encounters, the NPC types and the
// "NPCs" record.
#pragma once

#include "primitives.h"

#include <array>
#include <memory>
#include <string>

class KXShipAI;
class KXShipEquipmentHelper;
class KXShipList;
class KXSystemShips;
class ObjectBlob;

// NPC types, as mission templates name them by key.
const int NPC_VANTREL = 0;
const int NPC_MINER = 1;
const int NPC_PIRATE = 2;
const int NPC_GUARD = 3;
const int NPC_STATIC = 4;
const int NPC_MISSION = 5;
const int NPC_RESCUER = 6;
const int NPC_SPAWN_PIRATE = 7;

// One for the whole run: the flight manager makes it after the system ships
// and the ship list, registers it with the game manager (getNPCs), processes
// it in every world update, clears it on every arrival (after the system
// ships were cleared) and saves it after the system ships. The NPC ships are
// ordinary ships of the system ships; this remembers which it made, of which
// NPC type, with which AI. Main thread only.
//
// Encounter rolls, spawn angles and pirate types draw from the shared
// generator; the wanderers' and miners' ship types and a miner's sector from
// the C library's rand().
class KXNPCManager
{
public:
	static constexpr int MAX_NPCS = 128;
	static constexpr int NUM_NPC_TYPES = 8;
	static constexpr int NUM_PIRATE_SHIP_TYPES = 4;
	// Seconds of undocked flight between encounter checks.
	static constexpr float RESPAWN_TIME = 120.0f;
	// Pirates in one band at most.
	static constexpr int MAX_RANDOM_SPAWN = 3;
	// How far from the player a band jumps in.
	static constexpr float ENCOUNTER_DISTANCE = 1200.0f;

	// Takes the system ships and the ship list from the game manager (either
	// may be null: then nothing is ever added); every slot free.
	KXNPCManager();
	virtual ~KXNPCManager();
	KXNPCManager(const KXNPCManager&) = delete;
	KXNPCManager& operator=(const KXNPCManager&) = delete;

	// Fills the pirate ship table.
	void init();

	// One world update (ms): the encounter timer while the player is
	// undocked, then the top-up of every NPC type.
	void process(float elapsed);
	// Prints the safety rating and, by chance, sends a band of pirates at the
	// player.
	void randomEncounterCheck();
	// Adds one wanderer (type 0) or miner (type 1) while fewer live than ten
	// times the safety rating (0 counts as 0.1); other types: nothing.
	void checkNPCBalance(int type);

	// An NPC of the given NPC type in a ship type drawn with rand() from the
	// types after the first; no faction, enemy or bounty. 0 when nothing was
	// added (fewer than two ship types, or see below).
	int addNPC(point3df pos, int type);
	// An NPC ship of the ship type at pos with the AI of its NPC type: it
	// jumps in, fitted, with the faction, the ship of id aggroTarget (0:
	// none) as enemy and the bounty. Returns its ship id; 0 when all 128
	// slots are used, the NPC type has no AI or the ship type is unknown.
	int addNPC(point3df pos, int type, int shipType, int faction, int aggroTarget, int bounty);
	// A ship type index of the pirate table, drawn by the table's chances;
	// -1 when the drawn name is not in the ship list.
	int getRandomPirateShip();
	// A new AI of the NPC type's behaviour (caller owns it); null for types
	// without one (5, 6 and unknown ones).
	static KXShipAI* getAI(int type);
	// Frees the used slot of a ship leaving the system; unknown ids: nothing.
	void removeNPC(int shipID);
	// Every slot free, counters and the encounter timer 0; no ship removed.
	void clear();

	static const char* getNPCTypeString(int type);
	static const char* getNPCTypeName(int type);
	// The type whose key equals typeStr exactly; -1 when none.
	static int getNPCTypeFromString(const char* typeStr);

	// A guarded pirate group at the belt toward the player (nothing calls it).
	void addPirateBand();

	// The "NPCs" record. Loading checks every item's size, frees used slots
	// with an unknown type or a ship id that no ship has, and recounts the
	// types from the slots; a damaged record is refused with a message.
	void saveState(ObjectBlob* blob) const;
	void loadState(ObjectBlob* blob);

	// Queries for the tests and the HUD.
	bool isActive(int slot) const { return slot >= 0 && slot < MAX_NPCS && active[slot]; }
	int getNPCType(int slot) const { return isActive(slot) ? npcType[slot] : -1; }
	int getNPCShip(int slot) const { return slot >= 0 && slot < MAX_NPCS ? npcShip[slot] : 0; }
	KXShipAI* getNPCAI(int slot) const { return isActive(slot) ? npcAI[slot] : nullptr; }
	int getNumNPCofType(int type) const;
	float getRespawnTimer() const { return respawnTimer; }
	void setRespawnTimer(float t) { respawnTimer = t; }
	const char* getPirateShipType(int i) const;
	float getPirateShipChance(int i) const;

	// The services (tests give others).
	void setShips(KXSystemShips* s) { ships = s; }
	void setShipList(KXShipList* l) { shipList = l; }

private:
	// The current system's safety rating; 1 (safe) without a system.
	static float safetyRating();
	// The pirate table index for a draw u: the first whose cumulative chance
	// reaches u; 0 when none does.
	int pirateIndexFor(float u) const;

	std::unique_ptr<KXShipEquipmentHelper> equipmentHelper;
	KXSystemShips* ships = nullptr;
	KXShipList* shipList = nullptr;
	int maxnpcs = MAX_NPCS;
	std::array<bool, MAX_NPCS> active{};
	std::array<int, MAX_NPCS> npcType{};
	std::array<int, NUM_NPC_TYPES> numNPCofType{};
	std::array<KXShipAI*, MAX_NPCS> npcAI{};
	std::array<int, MAX_NPCS> npcShip{};
	float respawnTimer = 0.0f;
	float respawnTime = RESPAWN_TIME;
	int maxRandomSpawn = MAX_RANDOM_SPAWN;
	int numPirateShipTypes = NUM_PIRATE_SHIP_TYPES;
	std::array<float, NUM_PIRATE_SHIP_TYPES> pirateShipChance{};
	std::array<std::string, NUM_PIRATE_SHIP_TYPES> pirateShipTypes;
};
