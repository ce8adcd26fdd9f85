// fuzz_keyfile.cpp
// Key=value files and record databases: the input is read as a record
// database and as the preferences, key map and pad map of the user folder,
// which the configuration then loads and applies as it does at start-up.
#include "Config/ConfigManager.h"
#include "FuzzScratch.h"
#include "Support/KeyDB.h"
#include "Support/KeyFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.txt", data, size);
	KeyDB db;
	if (db.load(path.c_str()))
	{
		for (int i = 0; i < db.getNumObjects(); i++)
		{
			db.getObject(i)->getValue("name");
		}
	}
	KeyFile file;
	if (file.load(path.c_str()))
	{
		file.save((FuzzScratch::folder() + "/saved.txt").c_str());
	}

	FuzzScratch::write("config/Vantrel/Vantrel.prefs", data, size);
	FuzzScratch::write("config/Vantrel/Custom.keyconfig", data, size);
	FuzzScratch::write("config/Vantrel/Pad.joyconfig", data, size);
	{
		ConfigManager config;
		config.loadSetup();
	}
	return 0;
}
