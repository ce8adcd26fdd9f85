// KXStationManager.cpp
#include "KXStationManager.h"

#include "KX/KXGameManager.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXShipEquipmentMarket.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationAssets.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "VYX.h"
#include "VYXBox2DHitbox.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"
#include "ZPH/ZPHObjectPhysics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Builds a save item name from a stem and a station index, e.g. key("numDockingShips", 2) gives
// "numDockingShips2".
std::string key(const char* name, int i)
{
	return name + std::to_string(i);
}

// Adds a bay index after a dash, e.g. key("dockingQueue", 1, 3) gives "dockingQueue1-3"; the dash
// keeps station 1 bay 13 ("1-13") apart from station 11 bay 3 ("11-3").
std::string key(const char* name, int i, int j)
{
	return name + std::to_string(i) + "-" + std::to_string(j);
}

// Keeps the first numStations of count stores; a short (or null) array
// leaves the later stations without one.
template <typename T> void keepStores(std::vector<T*>& kept, T* const* stores, int count, size_t numStations)
{
	// A null array or a count of zero or less keeps nothing. Otherwise the smaller of count and
	// the station count is kept: 5 stores for 3 stations keeps 3, and 2 stores for 3 stations
	// leaves station 2 without one.
	const size_t n = stores && count > 0 ? std::min(static_cast<size_t>(count), numStations) : 0;
	kept.assign(stores, stores + n);
}

// The shop's stock, as it stands when handed to the station.
void printMarket(int station, const KXShipEquipmentMarket* market)
{
	// A station without a shop prints nothing.
	if (!market)
	{
		return;
	}
	// Stations are printed counting from 1, so index 0 shows as "Station 1".
	std::printf("Station %i Market\n", station + 1);
	for (int type = 0; type < market->getNumTypes(); type++)
	{
		std::printf("There are %i items of type %s.\n", market->getNumEquipmentByType(type),
					KXShipEquipmentManager::getTypeName(type));
		for (int i = 0; i < market->getNumEquipmentByType(type); i++)
		{
			// A null record prints as "ERROR" instead of being dereferenced.
			const KXShipEquipment* record = market->getEquipment(type, i);
			std::printf("- %s\n", record ? record->getName() : "ERROR");
		}
	}
}
} // namespace

KXStationManager::KXStationManager(VYX* vyx, KXStarSystemManager* systemManager, KXStationAssets* stationAssets)
	: vyx(vyx)
	, systemManager(systemManager)
	, stationAssets(stationAssets)
{
}

KXStationManager::~KXStationManager()
{
	// Without physics glue nothing is removed. Otherwise the hitbox test matches addStation, so
	// only stations whose type has a hitbox are taken out.
	ZPHObjectPhysics* physics = getPhysics();
	if (!physics)
	{
		return;
	}
	for (Station& s : stations)
	{
		if (stationAssets->getHitBox(s.type))
		{
			physics->delStaticHitbox(s.object.get());
		}
	}
}

// False when there is no game manager or no system ships; otherwise true only for the ship in slot
// 0.
bool KXStationManager::isPlayerShip(int shipID) const
{
	KXGameManager* game = getGameManager();
	KXSystemShips* ships = game ? game->getSystemShips() : nullptr;
	return ships && ships->getShipIdx(shipID) == 0;
}

ZPHObjectPhysics* KXStationManager::getPhysics() const
{
	KXGameManager* game = getGameManager();
	return game ? game->getPhysicsManager() : nullptr;
}

void KXStationManager::addStation(int type, KXStarSystemBody* body, float orbit, float orbitalSpeed, point3df spin,
								  const char* name)
{
	// An unknown type adds nothing, so station indices stay dense and every stored type is valid
	// for the asset lookups below.
	if (type < 0 || type >= stationAssets->getNumStationTypes())
	{
		return;
	}
	Station s;
	// The object sits behind a unique_ptr, so its address stays fixed when the stations vector
	// reallocates. The physics glue is keyed by that address.
	s.object = std::make_unique<VYXObject>();
	s.object->setModel(stationAssets->getStationModel(type));
	s.name = name ? name : "";
	s.type = type;
	s.linkedBody = body;
	s.orbit = orbit;
	s.orbitalSpeed = orbitalSpeed;
	s.rotationSpeed = spin;
	// The bay count comes from the type's assets. Each Bay starts free in BAY_UNDOCKING_DONE with
	// empty queues.
	s.bays.resize(stationAssets->getNumLaunchBays(type));
	const VYXBox2DHitbox* hitbox = stationAssets->getHitBox(type);
	ZPHObjectPhysics* physics = getPhysics();
	if (hitbox && physics)
	{
		// The body is registered at the new object's current position and yaw; process moves it to
		// the station every frame.
		physics->addStaticHitbox(hitbox, s.object.get(), s.object->getAngle()->y, *s.object->getPos(), true);
	}
	stations.push_back(std::move(s));
}

int KXStationManager::getNumStationTypes() const
{
	return stationAssets->getNumStationTypes();
}

VYXObject* KXStationManager::getStation(int i) const
{
	return isStation(i) ? stations[i].object.get() : nullptr;
}

const char* KXStationManager::getStationName(int i) const
{
	return isStation(i) ? stations[i].name.c_str() : nullptr;
}

point3df KXStationManager::getStationRotationSpeed(int i) const
{
	return isStation(i) ? stations[i].rotationSpeed : point3df{0.0f, 0.0f, 0.0f};
}

float KXStationManager::getMaxRadius(int i) const
{
	return isStation(i) ? stationAssets->getMaxRadius(stations[i].type) : 0.0f;
}

int KXStationManager::getNumLaunchBays(int i) const
{
	return isStation(i) ? static_cast<int>(stations[i].bays.size()) : 0;
}

point3df KXStationManager::getLaunchBay(int station, int bay) const
{
	if (!findBay(station, bay))
	{
		return {0.0f, 0.0f, 0.0f};
	}
	// findBay has already checked bay against the station's bay count, which was sized from this
	// same type's launch bay count.
	return stationAssets->getLaunchBays(stations[station].type)[bay];
}

int KXStationManager::getStationType(int i) const
{
	return isStation(i) ? stations[i].type : -1;
}

const KXStationManager::Bay* KXStationManager::findBay(int station, int bay) const
{
	// Both overloads apply the same checks; the non-const one lets the request, ready and release
	// calls change the bay.
	if (!isStation(station) || bay < 0 || bay >= static_cast<int>(stations[station].bays.size()))
	{
		return nullptr;
	}
	return &stations[station].bays[bay];
}

KXStationManager::Bay* KXStationManager::findBay(int station, int bay)
{
	if (!isStation(station) || bay < 0 || bay >= static_cast<int>(stations[station].bays.size()))
	{
		return nullptr;
	}
	return &stations[station].bays[bay];
}

// Scans every bay and keeps the current choice's two queue lengths. A bay replaces the choice only
// when neither its own-kind count nor its other-kind count exceeds the choice's. Because of the
// <=, a full tie goes to the later bay. Example: with bays (first 2, second 5) then (1, 9), bay 0
// stays chosen because 9 exceeds 5.
int KXStationManager::chooseBay(const Station& s, bool docking) const
{
	int bestFirst = DOCKING_SHIPS_PER_BAY;
	int bestSecond = DOCKING_SHIPS_PER_BAY;
	int chosen = -1;
	for (int b = 0; b < static_cast<int>(s.bays.size()); b++)
	{
		const Bay& bay = s.bays[b];
		int first = docking ? bay.numDocking : bay.numUndocking;
		int second = docking ? bay.numUndocking : bay.numDocking;
		if (first <= bestFirst && second <= bestSecond)
		{
			bestFirst = first;
			bestSecond = second;
			chosen = b;
		}
	}
	// Both bests start at 16, so the first bay is always taken. The result is -1 only when no bay
	// exists or when the chosen bay's queue is already full.
	return bestFirst == DOCKING_SHIPS_PER_BAY ? -1 : chosen;
}

int KXStationManager::requestDockingBay(int station, int shipID)
{
	if (!isStation(station))
	{
		return -1;
	}
	int b = chooseBay(stations[station], true);
	if (b < 0)
	{
		return -1;
	}
	Bay& bay = stations[station].bays[b];
	// chooseBay returns a bay only when its queue holds fewer than 16 ships, so the write index is
	// in range.
	bay.dockingQueue[bay.numDocking++] = shipID;
	return b;
}

int KXStationManager::requestUndockingBay(int station, int shipID)
{
	if (!isStation(station))
	{
		return -1;
	}
	int b = chooseBay(stations[station], false);
	if (b < 0)
	{
		return -1;
	}
	Bay& bay = stations[station].bays[b];
	// Other ships join at the back of the queue.
	int place = bay.numUndocking;
	if (isPlayerShip(shipID))
	{
		// The player leaves first, but never ahead of a ship already granted
		// its turn: that ship's release would no longer free the bay.
		place = (!bay.free && bay.turn == BAY_UNDOCKING_TURN && bay.numUndocking > 0) ? 1 : 0;
	}
	// Shifts entries up one place, starting from the end, to open the player's place. numUndocking
	// is below 16 here, so index k stays in range.
	for (int k = bay.numUndocking; k > place; k--)
	{
		bay.undockingQueue[k] = bay.undockingQueue[k - 1];
	}
	bay.undockingQueue[place] = shipID;
	bay.numUndocking++;
	return b;
}

bool KXStationManager::readyToDock(int station, int shipID, int bay)
{
	Bay* b = findBay(station, bay);
	// Only the head of the docking queue is granted, and only while the bay is free and in the
	// docking turn. Setting free to false makes a second call fail until the release.
	if (!b || b->numDocking == 0 || b->dockingQueue[0] != shipID || !b->free || b->turn != BAY_DOCKING_TURN)
	{
		return false;
	}
	b->free = false;
	return true;
}

bool KXStationManager::readyToUndock(int station, int shipID, int bay)
{
	Bay* b = findBay(station, bay);
	// Same rule as readyToDock, applied to the undocking queue and the undocking turn.
	if (!b || b->numUndocking == 0 || b->undockingQueue[0] != shipID || !b->free || b->turn != BAY_UNDOCKING_TURN)
	{
		return false;
	}
	b->free = false;
	return true;
}

// Removes only the first matching entry and shifts the later ones down. The stale last element
// stays beyond length and is never read as a used place.
int KXStationManager::removeFromQueue(std::array<int, DOCKING_SHIPS_PER_BAY>& queue, int& length, int shipID)
{
	for (int k = 0; k < length; k++)
	{
		if (queue[k] == shipID)
		{
			for (int m = k; m + 1 < length; m++)
			{
				queue[m] = queue[m + 1];
			}
			length--;
			return k;
		}
	}
	return -1;
}

void KXStationManager::releaseDockingBay(int station, int shipID, int bay)
{
	Bay* b = findBay(station, bay);
	// Any queued ship can leave its queue, which only shortens it. The bay is freed and marked
	// done only when the removed ship was the head (place 0) during the docking turn. nextTurn
	// then picks the next kind.
	if (b && removeFromQueue(b->dockingQueue, b->numDocking, shipID) == 0 && b->turn == BAY_DOCKING_TURN)
	{
		b->turn = BAY_DOCKING_DONE;
		b->free = true;
	}
}

void KXStationManager::releaseUndockingBay(int station, int shipID, int bay)
{
	Bay* b = findBay(station, bay);
	// Mirrors releaseDockingBay for the undocking queue; BAY_UNDOCKING_DONE makes nextTurn favour
	// waiting arrivals.
	if (b && removeFromQueue(b->undockingQueue, b->numUndocking, shipID) == 0 && b->turn == BAY_UNDOCKING_TURN)
	{
		b->turn = BAY_UNDOCKING_DONE;
		b->free = true;
	}
}

bool KXStationManager::isBayFree(int station, int bay) const
{
	const Bay* b = findBay(station, bay);
	return b && b->free;
}

int KXStationManager::getBayTurn(int station, int bay) const
{
	const Bay* b = findBay(station, bay);
	return b ? b->turn : -1;
}

int KXStationManager::getNumDockingShips(int station, int bay) const
{
	const Bay* b = findBay(station, bay);
	return b ? b->numDocking : 0;
}

int KXStationManager::getNumUndockingShips(int station, int bay) const
{
	const Bay* b = findBay(station, bay);
	return b ? b->numUndocking : 0;
}

int KXStationManager::getDockingShip(int station, int bay, int k) const
{
	const Bay* b = findBay(station, bay);
	// Stale entries past numDocking read as 0, the same as an out-of-range index.
	return (b && k >= 0 && k < b->numDocking) ? b->dockingQueue[k] : 0;
}

int KXStationManager::getUndockingShip(int station, int bay, int k) const
{
	const Bay* b = findBay(station, bay);
	return (b && k >= 0 && k < b->numUndocking) ? b->undockingQueue[k] : 0;
}

void KXStationManager::setStationEquipmentMarkets(KXShipEquipmentMarket* const* markets, int count)
{
	// Keeps only as many stores as there are stations when this is called. Stations added later
	// get null from the getters.
	keepStores(equipmentMarkets, markets, count, stations.size());
	for (int i = 0; i < static_cast<int>(equipmentMarkets.size()); i++)
	{
		printMarket(i, equipmentMarkets[i]);
	}
}

void KXStationManager::setStationStorage(KXStationStorage* const* storage, int count)
{
	keepStores(stationStorage, storage, count, stations.size());
}

void KXStationManager::setStationShipStorage(KXStationShipStorage* const* ships, int count)
{
	keepStores(stationShips, ships, count, stations.size());
}

KXShipEquipmentMarket* KXStationManager::getStationEquipmentMarket(int i) const
{
	return (i >= 0 && i < static_cast<int>(equipmentMarkets.size())) ? equipmentMarkets[i] : nullptr;
}

KXStationStorage* KXStationManager::getStationStorage(int i) const
{
	return (i >= 0 && i < static_cast<int>(stationStorage.size())) ? stationStorage[i] : nullptr;
}

KXStationShipStorage* KXStationManager::getStationShipStorage(int i) const
{
	return (i >= 0 && i < static_cast<int>(stationShips.size())) ? stationShips[i] : nullptr;
}

bool KXStationManager::checkPointHit(int station, point3df point) const
{
	// A non-null hitbox implies the index passed isStation, so the stations[station] below is in
	// range.
	const VYXBox2DHitbox* hitbox = isStation(station) ? stationAssets->getHitBox(stations[station].type) : nullptr;
	if (!hitbox)
	{
		return false;
	}
	const VYXObject* o = stations[station].object.get();
	// The hitbox is placed at the station's position and turned by its yaw (angle y).
	return hitbox->checkPointHit(point, *o->getPos(), o->getAngle()->y);
}

bool KXStationManager::checkSegmentHit(int station, point3df start, point3df end, point3df* hit) const
{
	const VYXBox2DHitbox* hitbox = isStation(station) ? stationAssets->getHitBox(stations[station].type) : nullptr;
	// A null hit pointer also gives false, since the crossing could not be written.
	if (!hitbox || !hit)
	{
		return false;
	}
	const VYXObject* o = stations[station].object.get();
	return hitbox->checkSegmentHit(start, end, *o->getPos(), o->getAngle()->y, hit);
}

point3df KXStationManager::linkedBodyPos(const Station& s) const
{
	// A station without a linked body orbits the origin.
	return s.linkedBody ? s.linkedBody->getPosition() : point3df{0.0f, 0.0f, 0.0f};
}

// dt is in seconds. Spin and orbital speed are per second, so each is scaled by dt and every angle
// goes through clampAngle.
void KXStationManager::move(Station& s, float dt)
{
	point3df* angle = s.object->getAngle();
	point3df turn = s.rotationSpeed * dt;
	*angle = *angle + turn;
	angle->x = clampAngle(angle->x);
	angle->y = clampAngle(angle->y);
	angle->z = clampAngle(angle->z);
	float travel = s.orbitalSpeed * dt;
	s.orbitalAngle = clampAngle(s.orbitalAngle + travel);
	// The orbit offset is vec_z turned about vec_y by the orbital angle and scaled by the orbit
	// radius.
	point3df out = rotate(vec_z, vec_y, s.orbitalAngle) * s.orbit;
	point3df body = linkedBodyPos(s);
	// Only the body's x and z are used; the height comes from the offset alone, so the station
	// keeps to the flight plane.
	s.object->setPos(body.x + out.x, out.y, body.z + out.z);
}

// Changes only a free bay in a DONE state. A TURN state holds until its head releases the bay.
// After a docking, leaving ships go first; after an undocking, arriving ships go first. With both
// queues empty the bay stays DONE. Example: DOCKING_DONE with 0 leaving and 2 arriving becomes
// DOCKING_TURN.
void KXStationManager::nextTurn(Bay& b)
{
	if (!b.free)
	{
		return;
	}
	if (b.turn == BAY_DOCKING_DONE)
	{
		if (b.numUndocking > 0)
		{
			b.turn = BAY_UNDOCKING_TURN;
		}
		else if (b.numDocking > 0)
		{
			b.turn = BAY_DOCKING_TURN;
		}
	}
	else if (b.turn == BAY_UNDOCKING_DONE)
	{
		if (b.numDocking > 0)
		{
			b.turn = BAY_DOCKING_TURN;
		}
		else if (b.numUndocking > 0)
		{
			b.turn = BAY_UNDOCKING_TURN;
		}
	}
}

void KXStationManager::process(float ms)
{
	// Frame time arrives in milliseconds: 16 ms becomes 0.016 s.
	const float dt = ms / 1000.0f;
	ZPHObjectPhysics* physics = getPhysics();
	for (Station& s : stations)
	{
		move(s, dt);
		for (Bay& b : s.bays)
		{
			nextTurn(b);
		}
		// Only stations whose type has a hitbox registered bodies, so only those are updated.
		if (physics && stationAssets->getHitBox(s.type))
		{
			physics->updateStaticHitbox(s.object.get());
		}
	}
}

void KXStationManager::advanceState(unsigned int seconds)
{
	reportAdvance(seconds);
	moveBy(seconds);
}

void KXStationManager::reportAdvance(unsigned int seconds) const
{
	// The same line is printed once per station; the count of lines is the station count.
	for (size_t i = 0; i < stations.size(); i++)
	{
		std::printf("Advancing station state by %f seconds.\n", static_cast<float>(seconds));
	}
}

void KXStationManager::moveBy(unsigned int seconds)
{
	// The whole span is applied as one step of dt seconds.
	const float dt = static_cast<float>(seconds);
	for (Station& s : stations)
	{
		move(s, dt);
	}
}

void KXStationManager::drawSpaceflight() const
{
	for (const Station& s : stations)
	{
		vyx->drawObject(s.object.get(), true, true);
	}
}

void KXStationManager::drawSystemMap() const
{
	for (const Station& s : stations)
	{
		// The matrix is reset and the map transform applied per station, so no station inherits
		// another's translation or scale.
		glLoadIdentity();
		systemManager->mapTransform();
		if (s.orbit > 0.0f)
		{
			// The unit circle is centred on the body's x and z at the station's height and scaled
			// to the orbit radius. Lighting is off while the circle is drawn. Stations with orbit
			// 0 get no circle.
			point3df body = linkedBodyPos(s);
			glDisable(GL_LIGHTING);
			glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
			glTranslatef(body.x, s.object->getPos()->y, body.z);
			glScalef(s.orbit, s.orbit, s.orbit);
			drawUnitCircle();
			glEnable(GL_LIGHTING);
		}
		// Reset again so the circle's translate and scale do not apply to the station model.
		glLoadIdentity();
		systemManager->mapTransform();
		vyx->drawObject(s.object.get(), false);
	}
}

void KXStationManager::saveState(ObjectBlob* state) const
{
	for (int i = 0; i < getNumStations(); i++)
	{
		const std::vector<Bay>& bays = stations[i].bays;
		const int n = static_cast<int>(bays.size());
		// One spare element keeps the pointers valid for a station without bays.
		std::vector<char> free(n + 1);
		std::vector<int> docking(n + 1), undocking(n + 1), turn(n + 1);
		for (int b = 0; b < n; b++)
		{
			free[b] = bays[b].free ? 1 : 0;
			docking[b] = bays[b].numDocking;
			undocking[b] = bays[b].numUndocking;
			turn[b] = bays[b].turn;
		}
		// Four arrays of n values per station are saved. With n of 0 the items have length 0 but
		// still point at the spare element.
		state->addData(key("freeStationBays", i).c_str(), free.data(), D_BOOL, n);
		state->addData(key("numDockingShips", i).c_str(), docking.data(), D_INT, n);
		state->addData(key("numUndockingShips", i).c_str(), undocking.data(), D_INT, n);
		state->addData(key("dockingOrder", i).c_str(), turn.data(), D_INT, n);
		for (int b = 0; b < n; b++)
		{
			// Each bay's queues are saved at their full 16 places, stale entries included; the
			// counts above tell which are used.
			state->addData(key("dockingQueue", i, b).c_str(), bays[b].dockingQueue.data(), D_INT,
						   DOCKING_SHIPS_PER_BAY);
			state->addData(key("undockingQueue", i, b).c_str(), bays[b].undockingQueue.data(), D_INT,
						   DOCKING_SHIPS_PER_BAY);
		}
	}
}

namespace
{
// Copies an item of exactly count elements of elementSize bytes; anything
// else (absent, another size, another station layout) is left alone, with a
// message when present but unlike what the regenerated stations hold.
bool readSized(const ObjectBlob* state, const std::string& name, void* out, int elementSize, int count)
{
	// An absent item is skipped silently.
	if (state->getDataIdx(name.c_str()) < 0)
	{
		return false;
	}
	// Both the element size and the count must match. Example: a save with 3 bays loaded into a
	// regenerated station with 2 prints the message and leaves that field as it was.
	if (state->getDataSize(name.c_str()) != elementSize || state->getDataLength(name.c_str()) != count)
	{
		std::printf("Station state: \"%s\" is not sized for the regenerated station; ignored\n", name.c_str());
		return false;
	}
	state->getData(name.c_str(), out);
	return true;
}

// True when every value lies in lo..hi; otherwise a message naming the item.
bool inRange(const std::vector<int>& values, int lo, int hi, const std::string& name)
{
	for (int v : values)
	{
		// Bounds are inclusive: lo and hi themselves pass.
		if (v < lo || v > hi)
		{
			std::printf("Station state: \"%s\" holds %i, outside %i..%i; ignored\n", name.c_str(), v, lo, hi);
			return false;
		}
	}
	return true;
}
} // namespace

void KXStationManager::loadState(const ObjectBlob* state)
{
	for (int i = 0; i < getNumStations(); i++)
	{
		std::vector<Bay>& bays = stations[i].bays;
		const int n = static_cast<int>(bays.size());
		// A station without bays has nothing to take, so its zero-length items are never read.
		if (n == 0)
		{
			continue;
		}
		std::vector<char> free(n);
		std::vector<int> values(n);
		// The flags are read at element size 1, matching the char array written as D_BOOL. The int
		// items below are expected at element size 4.
		if (readSized(state, key("freeStationBays", i), free.data(), 1, n))
		{
			for (int b = 0; b < n; b++)
			{
				bays[b].free = free[b] != 0;
			}
		}
		std::string name = key("numDockingShips", i);
		// Counts may reach 16 inclusive, since a full queue holds 16 ships.
		if (readSized(state, name, values.data(), 4, n) && inRange(values, 0, DOCKING_SHIPS_PER_BAY, name))
		{
			for (int b = 0; b < n; b++)
			{
				bays[b].numDocking = values[b];
			}
		}
		name = key("numUndockingShips", i);
		if (readSized(state, name, values.data(), 4, n) && inRange(values, 0, DOCKING_SHIPS_PER_BAY, name))
		{
			for (int b = 0; b < n; b++)
			{
				bays[b].numUndocking = values[b];
			}
		}
		name = key("dockingOrder", i);
		// The turn must be one of the four bay states, BAY_DOCKING_TURN through
		// BAY_UNDOCKING_DONE.
		if (readSized(state, name, values.data(), 4, n) && inRange(values, BAY_DOCKING_TURN, BAY_UNDOCKING_DONE, name))
		{
			for (int b = 0; b < n; b++)
			{
				bays[b].turn = values[b];
			}
		}
		// Each item is taken or skipped on its own, so a mismatch in one field leaves only that
		// field at its regenerated value. The queue contents are copied without a value check.
		for (int b = 0; b < n; b++)
		{
			readSized(state, key("dockingQueue", i, b), bays[b].dockingQueue.data(), 4, DOCKING_SHIPS_PER_BAY);
			readSized(state, key("undockingQueue", i, b), bays[b].undockingQueue.data(), 4, DOCKING_SHIPS_PER_BAY);
		}
	}
}
