// KeyDB.cpp
// Reading "start" / "end" record files.
#include "KeyDB.h"

#include "Support/keyhelper.h"

#include <cstdio>
#include <string>

// A "start" line inside an open record has no '=', so it is reported as a bad line and does not
// begin a new record.
bool KeyDB::load(const char* filename)
{
	std::vector<std::string> lines;
	if (!readKeyLines(filename, lines))
	{
		std::printf("KeyDB could not read %s\n", filename ? filename : "(null)");
		return false;
	}
	std::unique_ptr<KeyStore> record;
	std::string key;
	std::string value;
	for (size_t i = 0; i < lines.size(); ++i)
	{
		const std::string& line = lines[i];
		if (!record)
		{
			if (line == "start")
			{
				record = std::make_unique<KeyStore>();
			}
		}
		else if (line == "end")
		{
			// The move leaves record null, so lines are skipped until the next "start". A record
			// closed with no pairs is still kept.
			objects.push_back(std::move(record));
		}
		else if (splitKeyValue(line, key, value))
		{
			record->addKeyValuePair(key.c_str(), value.c_str());
		}
		else
		{
			std::printf("KeyDB error in file %s: \n\tNo key/value pair on line %i.\n", filename,
						static_cast<int>(i + 1));
		}
	}
	return true;
}

KeyStore* KeyDB::getObject(int idx) const
{
	// Negative indices are rejected here, so they never reach the unsigned vector index.
	if (idx < 0 || idx >= getNumObjects())
	{
		return nullptr;
	}
	return objects[idx].get();
}

void KeyDB::addObject(KeyStore* object)
{
	if (object)
	{
		objects.emplace_back(object);
	}
}
