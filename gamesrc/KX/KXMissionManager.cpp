// KXMissionManager.cpp
// Running, settling and saving the player's missions.
#include "KXMissionManager.h"

#include "KX/KXMission.h"
#include "KX/ObjectBlob.h"
#include "KX/missionhelper.h"

#include <cstdio>
#include <string>

namespace
{
// More missions than this mark a damaged record.
const int MAX_ACTIVE_MISSIONS = 100000;
} // namespace

KXMissionManager::KXMissionManager() = default;
KXMissionManager::~KXMissionManager() = default;

void KXMissionManager::addActiveMission(std::unique_ptr<KXMission> mission)
{
	if (!mission)
	{
		return;
	}
	activeMissions.push_back(std::move(mission));
	// The mission is started only after it is in the list, so it is owned here while startMission
	// runs.
	activeMissions.back()->startMission();
}

KXMission* KXMissionManager::getActiveMission(int i) const
{
	return i >= 0 && i < getNumActiveMissions() ? activeMissions[static_cast<size_t>(i)].get() : nullptr;
}

std::unique_ptr<KXMission> KXMissionManager::removeActiveMission(int i)
{
	if (i < 0 || i >= getNumActiveMissions())
	{
		return nullptr;
	}
	std::unique_ptr<KXMission> mission = std::move(activeMissions[static_cast<size_t>(i)]);
	activeMissions.erase(activeMissions.begin() + i);
	return mission;
}

void KXMissionManager::process(float ms)
{
	for (auto& mission : activeMissions)
	{
		// Converts milliseconds to seconds; for example, 16 ms becomes 0.016.
		mission->process(ms / 1000.0f);
	}
}

void KXMissionManager::systemInit()
{
	for (auto& mission : activeMissions)
	{
		mission->systemInit();
	}
}

void KXMissionManager::processActiveMissions()
{
	// Walks by index so that the mission after a removed one is not skipped.
	for (int i = 0; i < getNumActiveMissions();)
	{
		const int status = activeMissions[static_cast<size_t>(i)]->getCompletionStatus();
		// Only 1 (completed) and -1 (failed) count as settled; an open mission stays in the list.
		if (status == 1 || status == -1)
		{
			// The returned pointer is discarded, so the mission is freed here.
			removeActiveMission(i);
		}
		else
		{
			++i;
		}
	}
}

void KXMissionManager::checkAllActiveMissions() const
{
	for (const auto& mission : activeMissions)
	{
		// The statuses are computed and then thrown away.
		mission->checkCompletionStatus();
	}
}

void KXMissionManager::clear()
{
	activeMissions.clear();
}

void KXMissionManager::saveState(ObjectBlob* record) const
{
	if (!record)
	{
		return;
	}
	const int count = getNumActiveMissions();
	record->addData("numActiveMissions", &count, D_INT, 1);
	for (int i = 0; i < count; ++i)
	{
		std::unique_ptr<ObjectBlob> mission = activeMissions[static_cast<size_t>(i)]->saveMissionState();
		// Each mission is nested under its index: "mission0", "mission1" and so on.
		addMissionNested(*record, ("mission" + std::to_string(i)).c_str(), *mission);
	}
}

bool KXMissionManager::loadState(const ObjectBlob* record)
{
	// The list is cleared before the record is checked, so a refused record leaves no missions.
	clear();
	int count = 0;
	if (!record || !readMissionInt(*record, "numActiveMissions", count) ||
		!checkMissionCount("numActiveMissions", count, MAX_ACTIVE_MISSIONS))
	{
		return false;
	}
	bool whole = true;
	for (int i = 0; i < count; ++i)
	{
		const std::string key = "mission" + std::to_string(i);
		ObjectBlob nested;
		auto mission = std::make_unique<KXMission>();
		// A damaged mission is skipped and the rest keep their order, but each one after it moves
		// down one index, so positions no longer match the key numbers.
		if (!readMissionNested(*record, key.c_str(), nested) || !mission->loadMissionState(&nested))
		{
			std::printf("PlayerMissions: %s is damaged, skipped\n", key.c_str());
			whole = false;
			continue;
		}
		activeMissions.push_back(std::move(mission));
	}
	return whole;
}
