// poolhelper.h
// Reading the fixed-size arrays of the effect pools back from their save
// records.
#pragma once

#include "KX/ObjectBlob.h"

#include <cstdio>
#include <vector>

// Copies the item key of state over dest, an array of count elements of T,
// when the item holds exactly count elements of T's size. An item of another
// length or element size is refused with a message naming the record and the
// item, and dest keeps what it held; so does a missing item (the record
// reports it). True when the array was copied.
template <typename T>
bool loadPoolArray(const ObjectBlob& state, const char* record, const char* key, T* dest, int count)
{
	if (state.getDataIdx(key) < 0)
	{
		return false;
	}
	const int size = state.getDataSize(key);
	const int length = state.getDataLength(key);
	if (size != static_cast<int>(sizeof(T)) || length != count)
	{
		std::printf("%s: item '%s' holds %i elements of %i bytes instead of %i of %i, skipped\n", record, key, length,
					size, count, static_cast<int>(sizeof(T)));
		return false;
	}
	return state.getData(key, dest, count * static_cast<int>(sizeof(T)));
}

// The same for flags: the saved bytes are read as bytes, and any byte other
// than 0 counts as set, so a damaged record cannot leave a flag that is
// neither true nor false.
inline bool loadPoolArray(const ObjectBlob& state, const char* record, const char* key, bool* dest, int count)
{
	std::vector<unsigned char> bytes(static_cast<size_t>(count));
	if (!loadPoolArray(state, record, key, bytes.data(), count))
	{
		return false;
	}
	for (int i = 0; i < count; i++)
	{
		dest[i] = bytes[static_cast<size_t>(i)] != 0;
	}
	return true;
}
