// KXMissionObjectiveTemplate.cpp
// Parsing an objective line of a mission template.
#include "KXMissionObjectiveTemplate.h"

#include "Support/texthelper.h"

#include <cstring>

namespace
{
// Indexed by objective type, so the order must match the enum: "OBJECTIVE_KILL" sits at 2 and
// getObjectiveTypeFromString returns that position.
const char* const OBJECTIVE_KEYS[NUM_OBJECTIVE_TYPES] = {"OBJECTIVE_SYSTEM", "OBJECTIVE_OBJECT", "OBJECTIVE_KILL",
														 "OBJECTIVE_DELIVER", "OBJECTIVE_PATROL"};
} // namespace

void KXMissionObjectiveTemplate::initTemplate(const char* text)
{
	// Clearing first makes a second parse replace the fields instead of appending to them.
	objectiveFields.clear();
	std::vector<std::string> parts = splitString(text ? text : "", ";");
	// Example: "OBJECTIVE_DELIVER;x;0,5;1;1" gives type 3 and the fields "0,5", "1" and "1". "x"
	// is the skipped second part.
	type = parts.empty() ? -1 : getObjectiveTypeFromString(parts[0].c_str());
	// The second part only fills the line; the fields follow it.
	for (size_t i = 2; i < parts.size(); ++i)
	{
		objectiveFields.push_back(parts[i]);
	}
}

const char* KXMissionObjectiveTemplate::getObjectiveField(int i) const
{
	return i >= 0 && i < getNumObjectiveFields() ? objectiveFields[static_cast<size_t>(i)].c_str() : nullptr;
}

int KXMissionObjectiveTemplate::getObjectiveTypeFromString(const char* key)
{
	// A null key skips the loop and yields -1.
	for (int t = 0; key && t < NUM_OBJECTIVE_TYPES; ++t)
	{
		if (std::strcmp(key, OBJECTIVE_KEYS[t]) == 0)
		{
			return t;
		}
	}
	return -1;
}

const char* KXMissionObjectiveTemplate::getObjectiveTypeString(int type)
{
	return type >= 0 && type < NUM_OBJECTIVE_TYPES ? OBJECTIVE_KEYS[type] : "OBJECTIVE_UNKNOWN";
}
