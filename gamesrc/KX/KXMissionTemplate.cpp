// KXMissionTemplate.cpp
// The lists of a mission template.
#include "KXMissionTemplate.h"

void KXMissionTemplate::addObjective(const char* text)
{
	// The line is parsed as it is added. An unknown key is still kept, with type -1.
	auto objective = std::make_unique<KXMissionObjectiveTemplate>();
	objective->initTemplate(text);
	objectives.push_back(std::move(objective));
}

void KXMissionTemplate::addObjective(std::unique_ptr<KXMissionObjectiveTemplate> objective)
{
	if (objective)
	{
		objectives.push_back(std::move(objective));
	}
}

KXMissionObjectiveTemplate* KXMissionTemplate::getObjective(int i) const
{
	// Each stored entry is non-null because the unique_ptr overload drops null, so null here means
	// only out of range.
	return i >= 0 && i < getNumObjectives() ? objectives[static_cast<size_t>(i)].get() : nullptr;
}

int KXMissionTemplate::getSystem(int i) const
{
	// A system numbered 0 and an index out of range look the same to the caller.
	return i >= 0 && i < getNumSystems() ? systems[static_cast<size_t>(i)] : 0;
}

const char* KXMissionTemplate::getItemData(int i) const
{
	return i >= 0 && i < getNumItems() ? itemData[static_cast<size_t>(i)].c_str() : nullptr;
}
