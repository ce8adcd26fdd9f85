// KXAI_Vantrel.cpp
// The traveller's tour, visit and record.
#include "KXAI_Vantrel.h"

#include "KX/KXShipObject.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "Support/rnghelper.h"
#include "VYXObject.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The traveller's route. Construction draws a tour of distinct non-star bodies from the shared
// generator. While docked, process counts down the visit; otherwise it tries, in order, avoidance,
// combat, the tour, one station visit and finally leaving the system. flyToDestinations and
// flyToStation return false once their stage is done, which passes the frame to the next stage.
// The tour and the visit are saved with the base record, and loadState replaces them only after
// checkRecord accepts the record.
const char* const RECORD = "Vantrel AI";
// More destinations than a system can hold bodies mark a damaged record.
const int MAX_DESTINATIONS = 256;

const char* bodyName(int index)
{
	const KXStarSystem* system = KXShipAI::currentSystem();
	const KXStarSystemBody* body = system ? system->getBody(index) : nullptr;
	return body ? body->getBodyName() : "";
}
} // namespace

KXAI_Vantrel::KXAI_Vantrel()
{
	type = AI_VANTREL;
	const KXStarSystem* system = currentSystem();
	const int n = system ? system->getNumBodies() : 0;
	if (n < 2)
	{
		return;
	}
	const unsigned int others = static_cast<unsigned int>(n - 1);
	// The tour length lies in 1 to n - 1: with 5 bodies, others is 4 and the tour has 1 to 4
	// stops.
	numDestinations = static_cast<int>(getRNG() % others) + 1;
	destinationIndex.reserve(static_cast<size_t>(numDestinations));
	while (static_cast<int>(destinationIndex.size()) < numDestinations)
	{
		// Bodies are drawn from 1 to n - 1, so body 0 is never a stop, and a duplicate is drawn
		// again; the tour never needs more than the n - 1 candidates, so enough distinct bodies
		// exist.
		const int body = static_cast<int>(getRNG() % others) + 1;
		if (std::find(destinationIndex.begin(), destinationIndex.end(), body) == destinationIndex.end())
		{
			destinationIndex.push_back(body);
		}
	}
	std::printf("Flying to %s\n", bodyName(destinationIndex[0]));
}

void KXAI_Vantrel::clearDestinations()
{
	destinationIndex.clear();
	numDestinations = 0;
	curDestination = 0;
}

void KXAI_Vantrel::process(float elapsed)
{
	if (!active || !ship || !ships)
	{
		return;
	}
	KXShipAI::process(elapsed);
	setGuns(false);
	const int slot = ships->getShipIdx(ship);
	if (ships->isShipDocked(slot))
	{
		if (undockTimer > 0.0f)
		{
			// elapsed is in milliseconds and the timer in seconds. Only a positive timer counts
			// down, so a docked ship whose timer is 0 never asks to launch.
			undockTimer -= elapsed / 1000.0f;
			if (undockTimer <= 0.0f && !ships->isShipUndocking(slot))
			{
				// A refused launch is retried after RETRY_TIME; no request is made while an undock
				// is already under way.
				undockTimer = ships->undockShip(slot) ? 0.0f : RETRY_TIME;
			}
		}
		return;
	}
	hostile = numHostileShips > 0;
	if (avoidObstacles() || attackTargets() || flyToDestinations() || flyToStation())
	{
		return;
	}
	leaveSystem();
}

bool KXAI_Vantrel::flyToDestinations()
{
	if (curDestination >= numDestinations)
	{
		return false;
	}
	const KXStarSystem* system = currentSystem();
	const KXStarSystemBody* body = system ? system->getBody(destinationIndex[curDestination]) : nullptr;
	if (!body)
	{
		// A body the system does not have: on to the next.
		curDestination++;
		return true;
	}
	// Over the body, on the flight plane.
	const point3df p = body->getPosition();
	// Heights are dropped so the ship stays on the flight plane; a stop counts as reached within
	// 150 units of that point.
	const point3df point = {p.x, 0.0f, p.z};
	flyToPosition(point, 100.0f, 1.0f, false);
	if (distance(shipPos(), point) < 150.0f)
	{
		curDestination++;
		if (curDestination < numDestinations)
		{
			std::printf("Flying to %s\n", bodyName(destinationIndex[curDestination]));
		}
	}
	return true;
}

bool KXAI_Vantrel::flyToStation()
{
	if (docked)
	{
		return false;
	}
	const KXStationManager* stations = currentStations();
	const int n = stations ? stations->getNumStations() : 0;
	// An index that is -1 or no longer names a station draws a new one.
	if (stationIndex < 0 || stationIndex >= n)
	{
		// No station, no visit: nothing is printed or drawn.
		if (n == 0)
		{
			return false;
		}
		std::printf("Heading to station!\n");
		stationIndex = static_cast<int>(getRNG() % static_cast<unsigned int>(n));
	}
	const point3df p = *stations->getStation(stationIndex)->getPos();
	const float r = stations->getMaxRadius(stationIndex);
	flyToPosition(p, 5.0f * r, 1.0f, false);
	// Docking is requested at the hit radius plus 6.1 station radii, beyond the 5 radii passed to
	// flyToPosition: for r = 100 and a hit radius of 20, within 630 units. The visit then counts
	// as begun and from then on this method returns false, so the ship leaves after its launch.
	if (distance(shipPos(), p) < ship->getHitRadius() + 6.1f * r)
	{
		ships->dockShip(ships->getShipIdx(ship), stationIndex);
		undockTimer = VISIT_TIME;
		docked = true;
	}
	return true;
}

ObjectBlob* KXAI_Vantrel::saveState()
{
	ObjectBlob* s = KXShipAI::saveState();
	s->addData("numDestinations", &numDestinations, D_INT, 1);
	s->addData("curDestination", &curDestination, D_INT, 1);
	s->addData("destinationIndex", destinationIndex.data(), D_INT, numDestinations);
	s->addData("stationIndex", &stationIndex, D_INT, 1);
	s->addData("docked", &docked, D_BOOL, 1);
	s->addData("undockTimer", &undockTimer, D_FLOAT, 1);
	return s;
}

bool KXAI_Vantrel::checkRecord(const ObjectBlob& s) const
{
	int n = 0;
	// curDestination may equal n, a finished tour; stationIndex -1 means no station has been
	// chosen yet.
	if (!KXShipAI::checkRecord(s) || !countFits(s, "numDestinations", 0, MAX_DESTINATIONS, &n) ||
		!countFits(s, "curDestination", 0, n, nullptr) || !itemFits(s, "destinationIndex", 4, n) ||
		!countFits(s, "stationIndex", -1, 0x7fffffff, nullptr) || !itemFits(s, "docked", 1, 1) ||
		!itemFits(s, "undockTimer", 4, 1))
	{
		return false;
	}
	// Body indices name bodies other than the star; the system checks their
	// upper bound when asked (an unknown body is skipped).
	std::vector<int> bodies(static_cast<size_t>(n));
	s.getData("destinationIndex", bodies.data(), n * 4);
	for (int b : bodies)
	{
		if (b < 1)
		{
			std::printf("%s: destination body %i\n", RECORD, b);
			return false;
		}
	}
	return true;
}

void KXAI_Vantrel::loadState(ObjectBlob* state)
{
	if (!state || !checkRecord(*state))
	{
		std::printf("%s: record refused, the AI stays as it was\n", RECORD);
		return;
	}
	KXShipAI::loadState(state);
	const ObjectBlob& s = *state;
	clearDestinations();
	loadPoolArray(s, RECORD, "numDestinations", &numDestinations, 1);
	loadPoolArray(s, RECORD, "curDestination", &curDestination, 1);
	// The vector is sized to the loaded count before its data is read into it.
	destinationIndex.assign(static_cast<size_t>(numDestinations), 0);
	loadPoolArray(s, RECORD, "destinationIndex", destinationIndex.data(), numDestinations);
	loadPoolArray(s, RECORD, "stationIndex", &stationIndex, 1);
	loadPoolArray(s, RECORD, "docked", &docked, 1);
	loadPoolArray(s, RECORD, "undockTimer", &undockTimer, 1);
}
