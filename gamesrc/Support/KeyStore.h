// KeyStore.h
// An ordered list of unique key=value text pairs held in memory: one record of
// a KeyDB, and the list under every KeyFile. Pairs keep the order in which
// they were first added; keys compare exactly (case-sensitive).
#pragma once

#include <string>
#include <utility>
#include <vector>

class KeyStore
{
public:
	KeyStore() = default;
	virtual ~KeyStore() = default;

	// Replaces the value of an existing key in place (its position stays), or
	// appends the pair.
	void setKeyValuePair(const char* key, const char* value);
	// Appends the pair only when the key is absent: the first value of a key wins.
	void addKeyValuePair(const char* key, const char* value);

	int getNumKeyValuePairs() const { return static_cast<int>(pairs.size()); }
	bool keyExists(const char* key) const;
	// The value text, owned by the list and valid until the list changes;
	// null when the key is absent.
	const char* getValue(const char* key) const;

protected:
	// Key and value of every pair, in list order.
	const std::vector<std::pair<std::string, std::string>>& getPairs() const { return pairs; }

private:
	// The position of key, or -1.
	int findKey(const char* key) const;

	std::vector<std::pair<std::string, std::string>> pairs;
};
