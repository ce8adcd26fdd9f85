// missionhelper.cpp
// Checked reading of mission records.
#include "missionhelper.h"

#include <cstdio>

namespace
{
// Shared by readMissionInt and readMissionBool: the presence check comes first, then the type and
// a length of exactly one element, and out is written only when all of them pass.
bool readScalar(const ObjectBlob& record, const char* key, int type, void* out)
{
	if (record.getDataIdx(key) < 0)
	{
		return false;
	}
	// A list item of the right type is refused here too, so an int item of length 3 cannot be read
	// as a single int.
	if (record.getDataType(key) != type || record.getDataLength(key) != 1)
	{
		std::printf("Mission record: %s has the wrong type or size, ignored\n", key);
		return false;
	}
	record.getData(key, out);
	return true;
}

// Unlike readScalar there is no presence check first, so an absent item can only show up as a
// failed type or length match, and the record is refused with this line.
bool checkList(const ObjectBlob& record, const char* key, int type, int count)
{
	if (record.getDataType(key) != type || record.getDataLength(key) != count)
	{
		std::printf("Mission record: %s does not hold %i entries, record refused\n", key, count);
		return false;
	}
	return true;
}
} // namespace

bool readMissionInt(const ObjectBlob& record, const char* key, int& out)
{
	return readScalar(record, key, D_INT, &out);
}

bool readMissionBool(const ObjectBlob& record, const char* key, bool& out)
{
	// The D_BOOL element is read into a char so that any nonzero byte becomes true; out is left as
	// it was on failure.
	char value = 0;
	if (!readScalar(record, key, D_BOOL, &value))
	{
		return false;
	}
	out = value != 0;
	return true;
}

bool readMissionText(const ObjectBlob& record, const char* key, std::string& out)
{
	if (record.getDataIdx(key) < 0)
	{
		return false;
	}
	if (record.getDataType(key) != D_CHAR)
	{
		std::printf("Mission record: %s is not text, ignored\n", key);
		return false;
	}
	const char* bytes = record.getData(key);
	const int length = record.getDataLength(key);
	size_t end = 0;
	// Stops at the first zero or at the item's length, whichever comes first: a 6-byte item
	// "ab\0cd\0" gives "ab", and a null data pointer gives an empty string.
	while (bytes && end < static_cast<size_t>(length) && bytes[end] != '\0')
	{
		++end;
	}
	out.assign(bytes ? bytes : "", end);
	return true;
}

bool readMissionInts(const ObjectBlob& record, const char* key, int count, std::vector<int>& out)
{
	if (!checkList(record, key, D_INT, count))
	{
		return false;
	}
	// Zero-filled first; a count of 0 leaves an empty vector and skips getData.
	out.assign(static_cast<size_t>(count), 0);
	if (count > 0)
	{
		record.getData(key, out.data());
	}
	return true;
}

bool readMissionBools(const ObjectBlob& record, const char* key, int count, std::vector<bool>& out)
{
	if (!checkList(record, key, D_BOOL, count))
	{
		return false;
	}
	const char* bytes = record.getData(key);
	out.assign(static_cast<size_t>(count), false);
	for (int i = 0; i < count; ++i)
	{
		out[static_cast<size_t>(i)] = bytes[i] != 0;
	}
	return true;
}

bool readMissionNested(const ObjectBlob& record, const char* key, ObjectBlob& nested)
{
	if (record.getDataIdx(key) < 0)
	{
		return false;
	}
	// A wrong type and an image that loadBlob rejects print the same line.
	if (record.getDataType(key) != D_CHAR || !nested.loadBlob(record.getData(key), record.getDataLength(key)))
	{
		std::printf("Mission record: %s is damaged\n", key);
		return false;
	}
	return true;
}

void addMissionText(ObjectBlob& record, const char* key, const std::string& text)
{
	// The length counts the trailing zero, so "abc" is stored as 4 chars and readMissionText stops
	// there.
	record.addData(key, text.c_str(), D_CHAR, static_cast<int>(text.size()) + 1);
}

void addMissionBools(ObjectBlob& record, const char* key, const std::vector<bool>& values)
{
	// Each flag of the packed std::vector<bool> becomes one char, 0 or 1, the layout that
	// readMissionBools reads back.
	std::vector<char> bytes(values.begin(), values.end());
	record.addData(key, bytes.data(), D_BOOL, static_cast<int>(bytes.size()));
}

void addMissionNested(ObjectBlob& record, const char* key, const ObjectBlob& nested)
{
	// The nested record travels as its saved image in D_CHAR bytes, which readMissionNested hands
	// back to loadBlob.
	std::vector<char> image = nested.saveBlob();
	record.addData(key, image.data(), D_CHAR, static_cast<int>(image.size()));
}

bool checkMissionCount(const char* key, int count, int limit)
{
	// Both ends are allowed: with limit 10, a count of 10 passes and 11 is refused.
	if (count < 0 || count > limit)
	{
		std::printf("Mission record: %s = %i is out of range, record refused\n", key, count);
		return false;
	}
	return true;
}
