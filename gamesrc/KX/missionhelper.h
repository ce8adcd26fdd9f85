// missionhelper.h
// Reading and writing the records of missions and their objectives, which
// come from save files and are checked as outside input.
#pragma once

#include "KX/ObjectBlob.h"

#include <string>
#include <vector>

// Scalars: false when the item is absent (the record prints its own error)
// or not one element of the type; out then keeps its value.
bool readMissionInt(const ObjectBlob& record, const char* key, int& out);
bool readMissionBool(const ObjectBlob& record, const char* key, bool& out);
// Text ending at its zero, or at the item's end without one.
bool readMissionText(const ObjectBlob& record, const char* key, std::string& out);
// Lists of exactly count elements; false, with a line naming the key, when
// the item is absent, of another type or of another length.
bool readMissionInts(const ObjectBlob& record, const char* key, int count, std::vector<int>& out);
bool readMissionBools(const ObjectBlob& record, const char* key, int count, std::vector<bool>& out);
// A nested record's image; false when absent or damaged.
bool readMissionNested(const ObjectBlob& record, const char* key, ObjectBlob& nested);

void addMissionText(ObjectBlob& record, const char* key, const std::string& text);
void addMissionBools(ObjectBlob& record, const char* key, const std::vector<bool>& values);
void addMissionNested(ObjectBlob& record, const char* key, const ObjectBlob& nested);

// A count read from a record: false, with a line naming it, below 0 or
// above limit.
bool checkMissionCount(const char* key, int count, int limit);
