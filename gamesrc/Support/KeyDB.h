// KeyDB.h
// A file of records, each a block of key=value pairs between a "start" line
// and an "end" line, read into a list of KeyStore records (the equipment
// databases). The database owns its records.
//
// Outside a record every line but "start" is ignored. Inside one, "end"
// closes it, a line holding '=' is a pair (comments included: "#a=1" is the
// key "#a"), and any other line is reported and skipped. A record still open
// when the file ends is dropped.
#pragma once

#include "Support/KeyStore.h"

#include <memory>
#include <vector>

class KeyDB
{
public:
	KeyDB() = default;
	virtual ~KeyDB() = default;

	// Appends the file's records. False, adding nothing, when the file cannot
	// be read (a message is printed).
	bool load(const char* filename);

	int getNumObjects() const { return static_cast<int>(objects.size()); }
	// Record idx, owned by the database; null when idx is out of range.
	KeyStore* getObject(int idx) const;
	// Appends the record and takes ownership of it; null is ignored.
	void addObject(KeyStore* object);

private:
	std::vector<std::unique_ptr<KeyStore>> objects;
};
