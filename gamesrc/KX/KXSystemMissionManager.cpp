// KXSystemMissionManager.cpp
// Mission boards by star, and their "SystemMissions" record.
#include "KXSystemMissionManager.h"

#include "KX/KXStarSystem.h"
#include "KX/KXSystemMissions.h"
#include "KX/ObjectBlob.h"
#include "KX/missionhelper.h"

#include <cstdio>
#include <string>

// One empty slot per star, and a negative count gives none. givenTemplates stays false, so boards
// take the game manager's templates through KXSystemMissions' default constructor.
KXSystemMissionManager::KXSystemMissionManager(int numStars)
	: boards(static_cast<size_t>(numStars > 0 ? numStars : 0))
{
}

// givenTemplates is set even when templates_in is null. Boards then get a null template manager,
// which makes them offer nothing.
KXSystemMissionManager::KXSystemMissionManager(int numStars, KXMissionTemplateManager* templates_in)
	: templates(templates_in)
	, givenTemplates(true)
	, boards(static_cast<size_t>(numStars > 0 ? numStars : 0))
{
}

KXSystemMissionManager::~KXSystemMissionManager() = default;

std::unique_ptr<KXSystemMissions> KXSystemMissionManager::makeBoard() const
{
	// The choice follows the constructor used, not whether templates is null.
	return givenTemplates ? std::make_unique<KXSystemMissions>(templates) : std::make_unique<KXSystemMissions>();
}

bool KXSystemMissionManager::isVisited(int starIndex) const
{
	// A star counts as visited exactly when its slot holds a board.
	return starIndex >= 0 && starIndex < getNumSystems() && boards[starIndex];
}

KXSystemMissions* KXSystemMissionManager::getSystemMissions(const KXStarSystem* system)
{
	// A null system becomes star -1 and takes the refusal path with the message.
	const int star = system ? system->getSystemIndex() : -1;
	if (star < 0 || star >= getNumSystems())
	{
		std::printf("Mission board refused for system %i: the galaxy has %i.\n", star, getNumSystems());
		return nullptr;
	}
	// Makes the board on the first visit. A fresh board has lastRefreshTime 0, so the init call
	// below fills it at once.
	initSystemMissionManager(star);
	// Every generation re-records the system's facts and lets the board refresh if seven game days
	// have passed.
	boards[star]->init(system->getLawType(), system->getTechType(), system->getSystemSafetyRating());
	return boards[star].get();
}

// Unlike the overload taking a system, this one never creates a board. An unvisited star gives
// null.
KXSystemMissions* KXSystemMissionManager::getSystemMissions(int starIndex)
{
	if (!isVisited(starIndex))
	{
		return nullptr;
	}
	boards[starIndex]->update();
	return boards[starIndex].get();
}

void KXSystemMissionManager::initSystemMissionManager(int starIndex)
{
	// An existing board is kept, never replaced.
	if (starIndex >= 0 && starIndex < getNumSystems() && !boards[starIndex])
	{
		boards[starIndex] = makeBoard();
	}
}

void KXSystemMissionManager::clear()
{
	// Boards are reset but the vector keeps its size, so getNumSystems and the galaxy size stay
	// the same.
	for (auto& board : boards)
	{
		board.reset();
	}
}

void KXSystemMissionManager::saveState(ObjectBlob* record) const
{
	if (!record)
	{
		return;
	}
	const int numSystems = getNumSystems();
	// The count goes first so loadState can refuse a record made for a galaxy of another size
	// before reading anything else.
	record->addData("numSystems", &numSystems, D_INT, 1);
	std::vector<bool> visited;
	for (int i = 0; i < numSystems; ++i)
	{
		visited.push_back(isVisited(i));
	}
	addMissionBools(*record, "visited", visited);
	for (int i = 0; i < numSystems; ++i)
	{
		if (visited[static_cast<size_t>(i)])
		{
			ObjectBlob board;
			boards[static_cast<size_t>(i)]->saveState(&board);
			// For example, star 12's board goes under "systemmissionstate12". Unvisited stars have
			// no key.
			addMissionNested(*record, ("systemmissionstate" + std::to_string(i)).c_str(), board);
		}
	}
}

bool KXSystemMissionManager::loadState(const ObjectBlob* record)
{
	// Clearing first means every failure below leaves the stars it could not read unvisited.
	clear();
	int numSystems = -1;
	// For example, a record of 500 systems in a galaxy of 1000 is refused outright, with no boards
	// loaded.
	if (!record || !readMissionInt(*record, "numSystems", numSystems) || numSystems != getNumSystems())
	{
		std::printf("SystemMissions: the record holds %i systems, the galaxy %i; no boards loaded\n", numSystems,
					getNumSystems());
		return false;
	}
	std::vector<bool> visited;
	if (!readMissionBools(*record, "visited", numSystems, visited))
	{
		return false;
	}
	bool whole = true;
	for (int i = 0; i < numSystems; ++i)
	{
		if (!visited[static_cast<size_t>(i)])
		{
			continue;
		}
		const std::string key = "systemmissionstate" + std::to_string(i);
		ObjectBlob nested;
		// Each board is loaded separately and only moved into its slot on success. One damaged
		// board skips that star, while the others still load.
		std::unique_ptr<KXSystemMissions> board = makeBoard();
		if (!readMissionNested(*record, key.c_str(), nested) || !board->loadState(&nested))
		{
			std::printf("SystemMissions: the board of system %i is damaged, left unvisited\n", i);
			whole = false;
			continue;
		}
		boards[static_cast<size_t>(i)] = std::move(board);
	}
	// True only when every visited star's board was read.
	return whole;
}
