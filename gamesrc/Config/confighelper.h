// confighelper.h
// Global access to the one ConfigManager.
#pragma once

class ConfigManager;

// Stores the one instance; start-up calls it once.
void setConfigManager(ConfigManager* cm);
// The one instance, or null before start-up published it.
ConfigManager* getConfigManager();
