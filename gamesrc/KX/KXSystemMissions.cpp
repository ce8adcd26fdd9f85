// KXSystemMissions.cpp
// A mission board's offers, their refresh by game time and the board's record.
#include "KXSystemMissions.h"

#include "KX/KXGameManager.h"
#include "KX/KXMission.h"
#include "KX/KXMissionTemplateManager.h"
#include "KX/KXMissionWorld.h"
#include "KX/ObjectBlob.h"
#include "KX/missionhelper.h"
#include "Support/rnghelper.h"

#include <cstdio>
#include <string>

namespace
{
// More offers than this mark a damaged record.
const int MAX_OFFERS = 100000;

// Null when there is no game manager. The board then has no templates.
KXMissionTemplateManager* gameTemplates()
{
	KXGameManager* game = getGameManager();
	return game ? game->getMissionTemplateManager() : nullptr;
}
} // namespace

// The templates are looked up once, at construction. Later changes in the game manager do not
// reach this board.
KXSystemMissions::KXSystemMissions()
	: KXSystemMissions(gameTemplates())
{
}

KXSystemMissions::KXSystemMissions(KXMissionTemplateManager* templates)
	: missionTemplates(templates)
{
}

KXSystemMissions::~KXSystemMissions() = default;

void KXSystemMissions::init(int law, int tech, float safety)
{
	lawType = law;
	techType = tech;
	safetyRating = safety;
	update();
}

void KXSystemMissions::update()
{
	// Game minutes from the mission world, truncated to whole minutes.
	const int now = static_cast<int>(getMissionWorld().getElapsedTime());
	// A last refresh of 0 counts as never refreshed, so the first call always refreshes. For
	// example, with a last refresh at 100, minute 10180 is exactly 10080 later and skips, while
	// minute 10181 refreshes.
	if (lastRefreshTime != 0 && now - lastRefreshTime <= REFRESH_THRESHOLD)
	{
		return;
	}
	lastRefreshTime = now;
	// 1 to 20 offers per refresh, drawn from the shared generator.
	const int offers = static_cast<int>(getRNG() % MAX_NEW_OFFERS) + 1;
	for (int k = 0; k < offers; ++k)
	{
		// Without templates, a type is still drawn, which keeps the generator's sequence the same.
		// Its count is 0, so no offer is made.
		const int numTypes = missionTemplates ? missionTemplates->getNumMissionTypes() : NUM_MISSION_TYPES;
		const int type = static_cast<int>(getRNG() % static_cast<unsigned int>(numTypes));
		const int count = missionTemplates ? missionTemplates->getNumMissionTemplatesByType(type) : 0;
		// A type without templates makes no offer.
		if (count == 0)
		{
			continue;
		}
		// A template index is drawn only for types that have templates.
		const int i = static_cast<int>(getRNG() % static_cast<unsigned int>(count));
		auto mission = std::make_unique<KXMission>();
		mission->setTemplateAndInit(missionTemplates->getMissionTemplateByType(type, i));
		// New offers are appended, and older ones stay. The board only shrinks through
		// removeMission or clear.
		missionList.push_back(std::move(mission));
	}
}

KXMission* KXSystemMissions::getMission(int i) const
{
	return i >= 0 && i < getNumMissions() ? missionList[static_cast<size_t>(i)].get() : nullptr;
}

void KXSystemMissions::addMission(std::unique_ptr<KXMission> mission)
{
	if (mission)
	{
		missionList.push_back(std::move(mission));
	}
}

std::unique_ptr<KXMission> KXSystemMissions::removeMission(int i)
{
	if (i < 0 || i >= getNumMissions())
	{
		return nullptr;
	}
	std::unique_ptr<KXMission> mission = std::move(missionList[static_cast<size_t>(i)]);
	// Erasing shifts every later offer down by one index, so indices held before the call are
	// stale afterwards.
	missionList.erase(missionList.begin() + i);
	return mission;
}

void KXSystemMissions::clear()
{
	missionList.clear();
}

void KXSystemMissions::saveState(ObjectBlob* record) const
{
	if (!record)
	{
		return;
	}
	// The saved keys are law, tech, safety, the count, each offer as "systemmission%i", and last
	// the refresh time.
	record->addData("lawType", &lawType, D_INT, 1);
	record->addData("techType", &techType, D_INT, 1);
	record->addData("safetyRating", &safetyRating, D_FLOAT, 1);
	const int numMissions = getNumMissions();
	record->addData("numMissions", &numMissions, D_INT, 1);
	for (int i = 0; i < numMissions; ++i)
	{
		std::unique_ptr<ObjectBlob> mission = missionList[static_cast<size_t>(i)]->saveMissionState();
		addMissionNested(*record, ("systemmission" + std::to_string(i)).c_str(), *mission);
	}
	record->addData("lastRefreshTime", &lastRefreshTime, D_INT, 1);
}

bool KXSystemMissions::loadState(const ObjectBlob* record)
{
	// Cleared before anything is read, so every refusal leaves an empty board.
	clear();
	if (!record)
	{
		return false;
	}
	readMissionInt(*record, "lawType", lawType);
	readMissionInt(*record, "techType", techType);
	// The safety rating is taken only when the record holds exactly one float. Otherwise the board
	// keeps its current value.
	if (record->getDataType("safetyRating") == D_FLOAT && record->getDataLength("safetyRating") == 1)
	{
		record->getData("safetyRating", &safetyRating);
	}
	// Starts at 0 before the read.
	int numMissions = 0;
	readMissionInt(*record, "numMissions", numMissions);
	// A count that fails the check against MAX_OFFERS refuses the record, with no offers built.
	if (!checkMissionCount("numMissions", numMissions, MAX_OFFERS))
	{
		return false;
	}
	for (int i = 0; i < numMissions; ++i)
	{
		const std::string key = "systemmission" + std::to_string(i);
		ObjectBlob nested;
		auto mission = std::make_unique<KXMission>();
		// A single unreadable offer empties the whole board, so a load gives all offers or none.
		if (!readMissionNested(*record, key.c_str(), nested) || !mission->loadMissionState(&nested))
		{
			std::printf("Mission board: %s refused, board left empty\n", key.c_str());
			clear();
			return false;
		}
		missionList.push_back(std::move(mission));
	}
	// The refresh time is read last, after every offer has loaded.
	readMissionInt(*record, "lastRefreshTime", lastRefreshTime);
	return true;
}
