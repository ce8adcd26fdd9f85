// confighelper.cpp
#include "confighelper.h"

namespace
{
// This stays null until setConfigManager runs, and the pointer is not owned here.
ConfigManager* ch_mainConfigManager = nullptr;
}

void setConfigManager(ConfigManager* cm)
{
	ch_mainConfigManager = cm;
}

ConfigManager* getConfigManager()
{
	return ch_mainConfigManager;
}
