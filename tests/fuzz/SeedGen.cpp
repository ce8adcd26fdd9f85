// SeedGen.cpp
// Writes the binary fuzz seeds that no asset holds, with the game's own
// writers: a three-star galaxy cache, a save holding every record a load
// reads, saves of the save target's world as the game writes them, and a
// 24-bit TGA; and the small model and texture that the ship seeds name.
// Usage: fuzz_seedgen <seeds folder> <fuzz-assets folder>
#include "FuzzScratch.h"
#include "FuzzWorld.h"
#include "KX/KXBeamManager.h"
#include "KX/KXGameItemManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXMissileManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionManager.h"
#include "KX/KXNPCManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipInventoryManager.h"
#include "KX/KXShipList.h"
#include "KX/KXShipObject.h"
#include "KX/KXShotManager.h"
#include "KX/KXSpaceJunkManager.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorage.h"
#include "KX/KXStationStorage.h"
#include "KX/KXSystemMissionManager.h"
#include "KX/KXSystemMissions.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
void putInt(std::string& out, int32_t v)
{
	out.append(reinterpret_cast<const char*>(&v), 4);
}

void putFloat(std::string& out, float v)
{
	out.append(reinterpret_cast<const char*>(&v), 4);
}

bool writeFile(const std::string& path, const std::string& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	ok = f && std::fclose(f) == 0 && ok;
	if (!ok)
	{
		std::fprintf(stderr, "fuzz_seedgen: could not write %s\n", path.c_str());
	}
	return ok;
}

// Three stars in the cache layout: version, count, positions, colours, types,
// safety ratings, names.
bool writeGalaxy(const std::string& path)
{
	const char* names[] = {"Osiwa", "Bexar", "Tolun"};
	std::string out;
	putInt(out, 0);
	putInt(out, 3);
	for (int i = 0; i < 3; i++)
	{
		putFloat(out, 0.05f * i);
		putFloat(out, 0.0f);
		putFloat(out, -0.03f * i);
	}
	for (int i = 0; i < 3 * 4; i++)
	{
		putFloat(out, 0.5f);
	}
	out.append("\1\2\3");
	for (int i = 0; i < 3; i++)
	{
		putFloat(out, 0.3f * i);
	}
	for (const char* name : names)
	{
		out.push_back(static_cast<char>(std::strlen(name)));
		out.append(name);
	}
	return writeFile(path, out);
}

bool writeSave(const std::string& path)
{
	ObjectBlobList save;
	ObjectBlob* meta = save.addBlob(KXGameManager::META_DATA_RECORD);
	meta->addData("Version", "0.2.2", 1, 6);
	meta->addData("SystemName", "Osiwa", 1, 6);
	int one = 1;
	int index = 7056;
	for (const char* name : KXGameManager::SAVE_RECORDS)
	{
		ObjectBlob* record = save.addBlob(name);
		if (!record)
		{
			continue;
		}
		record->addData("elapsedTime", &one, 2, 1);
		record->addData("systemIndex", &index, 2, 1);
		ObjectBlob nested;
		nested.addData("credits", &one, 2, 1);
		std::vector<char> image = nested.saveBlob();
		record->addData("nested", image.data(), 1, static_cast<int>(image.size()));
	}
	return save.save(path.c_str());
}

// Every kind of thing a hold or a store keeps: goods, a piece of equipment,
// ore and a special item.
void stock(KXInventory& inventory, int n)
{
	inventory.addItem(ITEM_GOODS, 0, 0, n);
	inventory.addItem(ITEM_ORE, 0, 0, n);
	inventory.addItem(ITEM_SPECIAL, 0, 0, 1);
	if (const KXShipEquipment* gun = getGameManager()->getShipEquipment()->getEquipment(EQUIP_WEAPON, 0))
	{
		inventory.addItem(gun, 1);
	}
}

// World frames as the flight manager runs them, without the drawing, the
// player's controls and the hits.
void runFrames(FuzzWorld& world, int n)
{
	const float frameMs = 1000.0f / 60.0f;
	for (int frame = 0; frame < n; frame++)
	{
		world.physics->process(frameMs);
		world.systemManager->process(frameMs);
		world.ships->process(frameMs);
		world.spaceJunk->process(frameMs);
		world.npcs->process(frameMs);
		world.shots->process(frameMs);
		world.beams->process(frameMs);
		world.missiles->process(frameMs);
		world.missionManager->process(frameMs);
		world.game().process(frameMs);
	}
}

// Saves of the save target's world: a new game; a busy system (NPCs of
// every kind, pirates on the player, one NPC flying in to dock, a wreck,
// shots, beams, missiles and floating cargo in flight, accepted missions,
// cargo in the hold and in station storage, a few world frames run); the
// same with the player docked and a second ship parked beside it; and the
// player launching from the bay.
bool writeWorldSaves(const std::string& dir)
{
	FuzzWorld world;
	world.enterStartSystem();
	KXGameManager& game = world.game();
	bool ok = game.saveGame((dir + "/new-game.sav").c_str());

	KXSystemShips& ships = *world.ships;
	KXShipObject* player = ships.getPlayerShip();
	const point3df at = *player->getShipObject()->getPos();
	const int playerID = ships.getShipID(0);
	const int types = world.shipList->getNumShips();
	int minerID = 0;
	for (int type = 0; type < KXNPCManager::NUM_NPC_TYPES; type++)
	{
		const point3df pos = {at.x + 300.0f + 60.0f * type, 0.0f, at.z - 200.0f + 45.0f * type};
		const bool hostile = type == NPC_PIRATE || type == NPC_SPAWN_PIRATE;
		const int id = world.npcs->addNPC(pos, type, type % types, hostile ? 1 : 0, hostile ? playerID : 0, 100 * type);
		minerID = type == NPC_MINER ? id : minerID;
	}
	KXStationManager* stations = world.systemManager->getStationManager();
	const int visitor = ships.getNumShips() - 1;
	if (stations && stations->getNumStations() > 0 && visitor > 0)
	{
		ships.dockShip(visitor, 0);
	}
	const point3df ahead = {at.x + 100.0f, 0.0f, at.z};
	world.shots->addShot(0, 2.0f, ahead, {50.0f, 0.0f, 0.0f}, 90.0f, playerID, 10);
	world.beams->addBeam(0, ahead, 45.0f, 1.0f, 200.0f, 2.0f, playerID, 5);
	world.missiles->launchMissile(0, ahead, {20.0f, 0.0f, 0.0f}, 90.0f, 1, 0, playerID);
	const int cargo[KXSpaceJunkManager::CONTENT_ARRAY_SIZE] = {ITEM_GOODS, 0, 0, 4};
	world.spaceJunk->addItem(0, cargo, {at.x - 80.0f, 0.0f, at.z + 40.0f}, {3.0f, 0.0f, 1.0f}, {0.0f, 20.0f, 0.0f},
							 600.0f);
	stock(*player->getInventory(), 2);
	if (stations && stations->getStationStorage(0))
	{
		stock(*stations->getStationStorage(0), 7);
	}
	KXSystemMissions* board = world.systemMissionManager->getSystemMissions(world.systemManager->getCurrentSystem());
	for (int i = 0; board && i < 3 && board->getNumMissions() > 0; i++)
	{
		world.missionManager->addActiveMission(board->removeMission(0));
	}
	runFrames(world, 80);
	// A miner shot to pieces: a wreck counting down to its explosion.
	if (minerID != 0)
	{
		ships.hitShip(ships.getShipIdx(minerID), 1000000, playerID, 0.0f);
	}
	runFrames(world, 5);
	ok = ok && game.saveGame((dir + "/busy.sav").c_str());

	if (stations && stations->getStationShipStorage(0))
	{
		ships.dockShip(0, 0);
		stations->getStationShipStorage(0)->addShip(
			new KXShipObject(world.vyx.get(), world.trails.get(), world.shipList->getShip(types - 1)));
		ok = ok && game.saveGame((dir + "/docked.sav").c_str());
		// Launching: the bay taken and the ship drifting out.
		ships.undockShip(0);
		runFrames(world, 30);
		ok = ok && game.saveGame((dir + "/launching.sav").c_str());
	}
	return ok;
}

bool writeModel(const std::string& path)
{
	VYXModel model;
	model.addPoint({0, 0, 1});
	model.addPoint({1, 0, -1});
	model.addPoint({-1, 0, -1});
	auto tri = std::make_unique<VYXTriangle>();
	tri->setPoints(0, 1, 2);
	model.addTriangle(tri.release());
	return VYXFileLoader::saveVYX(path.c_str(), &model);
}

bool writeTGA(const std::string& path, int bpp)
{
	std::vector<unsigned char> pixels(2 * 2 * bpp);
	for (size_t i = 0; i < pixels.size(); i++)
	{
		pixels[i] = static_cast<unsigned char>(40 * i);
	}
	return VYXFileLoader::saveTGA(path.c_str(), 2, 2, bpp, pixels.data());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::printf("usage: fuzz_seedgen <seeds folder> <fuzz-assets folder>\n");
		return 2;
	}
	// The writers report every record; only failures matter here.
	std::freopen("/dev/null", "w", stdout);
	const std::string seeds = argv[1];
	const std::string assets = argv[2];
	for (const std::string& dir : {seeds, seeds + "/galaxy", seeds + "/save", seeds + "/tga", assets})
	{
		mkdir(dir.c_str(), 0755);
	}
	FuzzScratch::init();
	bool ok = writeGalaxy(seeds + "/galaxy/three-stars.dat") && writeSave(seeds + "/save/every-record.sav") &&
			  writeWorldSaves(seeds + "/save") && writeTGA(seeds + "/tga/small24.tga", 3) &&
			  writeModel(assets + "/ship.vyx") && writeTGA(assets + "/ship.tga", 4);
	return ok ? 0 : 1;
}
