// KeyStore.cpp
// The ordered key=value list; lookups are linear over one file's pairs.
#include "KeyStore.h"

int KeyStore::findKey(const char* key) const
{
	if (!key)
	{
		return -1;
	}
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		// The first match is returned. setKeyValuePair and addKeyValuePair never append an
		// existing key, so there is at most one match.
		if (pairs[i].first == key)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

void KeyStore::setKeyValuePair(const char* key, const char* value)
{
	if (!key)
	{
		return;
	}
	int idx = findKey(key);
	if (idx >= 0)
	{
		// A null value is stored as the empty string, so getValue returns null only for an absent
		// key.
		pairs[idx].second = value ? value : "";
		return;
	}
	pairs.emplace_back(key, value ? value : "");
}

void KeyStore::addKeyValuePair(const char* key, const char* value)
{
	// A null key is ignored, as in setKeyValuePair.
	if (key && findKey(key) < 0)
	{
		pairs.emplace_back(key, value ? value : "");
	}
}

bool KeyStore::keyExists(const char* key) const
{
	return findKey(key) >= 0;
}

const char* KeyStore::getValue(const char* key) const
{
	int idx = findKey(key);
	return idx >= 0 ? pairs[idx].second.c_str() : nullptr;
}
