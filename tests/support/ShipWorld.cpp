// ShipWorld.cpp
#include "support/ShipWorld.h"

#include "KX/KXShipObject.h"

#include <gtest/gtest.h>

#include <cmath>

void StandInSpace::makeBelt(int sectors, int asteroidsPerSector, float radius, float size)
{
	sectorSize = size;
	perSector = asteroidsPerSector;
	sectorPos.clear();
	asteroids.clear();
	for (int s = 0; s < sectors; s++)
	{
		// Sectors are spaced evenly round the ring in the xz plane: with 4 sectors, sector 1 sits
		// at angle π/2, that is at (0, 0, radius).
		const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(sectors);
		const point3df centre = {radius * std::cos(a), 0.0f, radius * std::sin(a)};
		sectorPos.push_back(centre);
		for (int j = 0; j < asteroidsPerSector; j++)
		{
			const float b = 6.2831853f * static_cast<float>(j) / static_cast<float>(asteroidsPerSector);
			// j % 7 places asteroids at seven distances from the centre, up to 6/7 of 0.8 * size,
			// so j = 0, 7, 14 and so on sit on the sector's centre.
			const float r = 0.8f * size * static_cast<float>(j % 7) / 7.0f;
			asteroids.push_back({centre.x + r * std::cos(b), 0.0f, centre.z + r * std::sin(b)});
		}
	}
}

ShipWorld::ShipWorld()
{
	// Loading prints to standard output; the capture is ended and thrown away by GetCapturedStdout
	// at the end.
	testing::internal::CaptureStdout();
	// Each manager is made on the shared scene and handed to gm before the next one is made.
	gm = std::make_unique<KXGameManager>(&scene);
	explosions = std::make_unique<ZPHExplosionManager>(&scene);
	explosions->loadExplosions();
	gm->setExplosionManager(explosions.get());
	trails = std::make_unique<ZPHTrailManager>(&scene);
	gm->setTrailManager(trails.get());
	physics = std::make_unique<ZPHObjectPhysics>();
	gm->setPhysicsManager(physics.get());
	shots = std::make_unique<KXShotManager>(&scene);
	gm->setShotManager(shots.get());
	junk = std::make_unique<KXSpaceJunkManager>(&scene, explosions.get());
	gm->setSpaceJunkManager(junk.get());
	shipList = std::make_unique<KXShipList>(&scene);
	gm->setShipList(shipList.get());
	music = std::make_unique<MusicQueue>(&player);
	// The queue plays through the silent player, so the three inline songs are only data.
	music->loadSongsFromText("Calm,calm,SONG_TYPE_SPACE,TECH_LOW\n"
							 "Chase,chase,SONG_TYPE_ACTION,TECH_LOW\n"
							 "Fight,fight,SONG_TYPE_BATTLE,TECH_LOW\n");
	gm->setMusicQueue(music.get());
	gm->setSystemSpace(&space);
	testing::internal::GetCapturedStdout();
}

ShipWorld::~ShipWorld()
{
	// The ships leave the scene, the physics and the trails first.
	ships.reset();
	if (gm)
	{
		// gm stops pointing at the freed ships before the remaining members, gm among them, are
		// destroyed.
		gm->setSystemShips(nullptr);
	}
}

KXSystemShips* ShipWorld::withShips(const char* playerType)
{
	testing::internal::CaptureStdout();
	// The player's ship is made here with new and handed to KXSystemShips as a raw pointer.
	ships = std::make_unique<KXSystemShips>(
		&scene, new KXShipObject(&scene, trails.get(), shipList->getShipByName(playerType)));
	gm->setSystemShips(ships.get());
	junk->setShipSlots(ships.get());
	givePlayerBody();
	testing::internal::GetCapturedStdout();
	return ships.get();
}

void ShipWorld::givePlayerBody()
{
	KXShipObject* player = ships->getPlayerShip();
	// The player's body starts at the origin, at rest, with the ship's top speed and hit radius.
	physics->addObject(player->getShipObject(), {0, 0, 0}, {0, 0, 0}, player->getMaxVelocity(),
					   player->getHitRadius(), 1.0f);
}
