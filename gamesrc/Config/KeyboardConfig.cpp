// KeyboardConfig.cpp
// The keyboard actions, their default keys and the named key maps.
#include "KeyboardConfig.h"

#include "Config/keymaphelper.h"
#include "linuxhelper.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstring>

namespace
{
// The columns of the action table: the key used in map files, the text the
// rebinding page shows, and the default key.
const char* const KEY_FILE_KEYS[KeyboardConfig::NUM_KEYS] = {
	"C_KEY_THROTTLEUP",          "C_KEY_TURNLEFT",    "C_KEY_TURNRIGHT",     "C_KEY_TRIGGER",
	"C_KEY_SLIPSTREAM",          "C_KEY_TARGET_NEXT", "C_KEY_TARGET_PREV",   "C_KEY_TARGET_CLOSEST",
	"C_KEY_MISSILE_TRIGGER",     "C_KEY_ALL_STOP",    "C_KEY_TOGGLE_CAMERA", "C_KEY_PAUSED",
	"C_KEY_TOGGLE_MOUSE_CONTROL"};
const char* const KEY_TEXTS[KeyboardConfig::NUM_KEYS] = {
	"Throttle Up",   "Turn Left",       "Turn Right",          "Weapon Trigger",  "Slipstream",
	"Next Target",   "Previous Target", "Closest Target",      "Missile Trigger", "All Stop",
	"Toggle Camera", "Pause",           "Toggle Mouse Control"};
// w, a, d, space, z, e, q, f, r, s, period, Escape, m
const int DEFAULT_KEYS[KeyboardConfig::NUM_KEYS] = {119, 97, 100, 32, 122, 101, 113, 102, 114, 115, 46, 27, 109};

constexpr int KEY_ESCAPE = 27;

bool inRange(int keyType)
{
	return keyType >= 0 && keyType < KeyboardConfig::NUM_KEYS;
}
} // namespace

KeyboardConfig::KeyboardConfig()
{
	init();
}

void KeyboardConfig::init()
{
	setDefaultMap();
	std::string defaultPath = loadFromLibraryDir("/Default.keyconfig");
	if (!defaultPath.empty() && !fileExists(defaultPath.c_str()))
	{
		saveCurrentConfig(defaultPath.c_str());
	}
	for (const std::string& path : listMapFiles(".keyconfig", "Default.keyconfig"))
	{
		loadConfig(path.c_str());
	}
	// Without a usable user folder the defaults still form the "Default" map.
	if (!keyMapExists("Default"))
	{
		saveKeyMap("Default");
	}
	if (!keyMapExists("Custom"))
	{
		saveKeyMap("Custom");
		saveConfig("Custom");
	}
	setKeyMap("Custom");
}

int KeyboardConfig::getKey(int keyType) const
{
	return inRange(keyType) ? keyMap[keyType] : -1;
}

bool KeyboardConfig::setKey(int keyType, int key)
{
	// An action on the pause key would never be heard behind the pause.
	const bool pauseKey = key >= 0 && key == keyMap[C_KEY_PAUSE];
	if (!inRange(keyType) || key == KEY_ESCAPE || keyType == C_KEY_PAUSE || pauseKey)
	{
		return false;
	}
	keyMap[keyType] = key;
	return true;
}

const char* KeyboardConfig::getKeyName(int keyType) const
{
	// SDL indexes its name table with the key, so only real key symbols go in.
	int key = getKey(keyType);
	if (key < 0 || key >= SDLK_LAST)
	{
		return "unknown key";
	}
	return SDL_GetKeyName(static_cast<SDLKey>(key));
}

const char* KeyboardConfig::getKeyText(int keyType) const
{
	return inRange(keyType) ? KEY_FILE_KEYS[keyType] : "UNDEFINED";
}

const char* KeyboardConfig::getKeyDescription(int keyType) const
{
	return inRange(keyType) ? KEY_TEXTS[keyType] : "UNDEFINED";
}

int KeyboardConfig::getKeyIndex(const char* name) const
{
	for (int i = 0; name && i < NUM_KEYS; ++i)
	{
		if (std::strcmp(name, KEY_FILE_KEYS[i]) == 0)
		{
			return i;
		}
	}
	return -1;
}

const char* KeyboardConfig::getKeyMapName(int idx) const
{
	if (idx < 0 || idx >= getNumKeyMaps())
	{
		return nullptr;
	}
	return keyMapNames[idx].c_str();
}

int KeyboardConfig::findKeyMap(const char* keyMapName) const
{
	for (int i = 0; keyMapName && i < getNumKeyMaps(); ++i)
	{
		if (keyMapNames[i] == keyMapName)
		{
			return i;
		}
	}
	return -1;
}

bool KeyboardConfig::keyMapExists(const char* keyMapName) const
{
	return findKeyMap(keyMapName) >= 0;
}

void KeyboardConfig::setKeyMap(const char* keyMapName)
{
	setKeyMap(findKeyMap(keyMapName));
}

void KeyboardConfig::setKeyMap(int idx)
{
	if (idx < 0 || idx >= getNumKeyMaps())
	{
		return;
	}
	// A map's unbound entries leave the current binding in place, unless the
	// map gives that key to another action: one key never drives two.
	const KeyMap& map = keyMaps[idx];
	for (int i = 0; i < NUM_KEYS; ++i)
	{
		if (map[i] >= 0)
		{
			keyMap[i] = map[i];
		}
		else if (std::find(map.begin(), map.end(), keyMap[i]) != map.end())
		{
			keyMap[i] = -1;
		}
	}
}

void KeyboardConfig::saveKeyMap(const char* keyMapName)
{
	if (!keyMapName)
	{
		return;
	}
	int idx = findKeyMap(keyMapName);
	if (idx >= 0)
	{
		keyMaps[idx] = keyMap;
		return;
	}
	keyMapNames.emplace_back(keyMapName);
	keyMaps.push_back(keyMap);
}

void KeyboardConfig::saveKeyMap(int idx)
{
	if (idx >= 0 && idx < getNumKeyMaps())
	{
		keyMaps[idx] = keyMap;
	}
}

void KeyboardConfig::loadConfig(const char* filename)
{
	KeyMap map;
	map.fill(-1);
	readMapFile(filename, KEY_FILE_KEYS, map.data(), NUM_KEYS);
	keyMapNames.push_back(mapNameFromPath(filename));
	keyMaps.push_back(map);
}

bool KeyboardConfig::saveConfig(const char* filename, int idx) const
{
	if (idx < 0 || idx >= getNumKeyMaps())
	{
		return false;
	}
	return writeMapFile(filename, KEY_FILE_KEYS, keyMaps[idx].data(), NUM_KEYS);
}

bool KeyboardConfig::saveConfig(const char* filename, const char* keyMapName) const
{
	return saveConfig(filename, findKeyMap(keyMapName));
}

bool KeyboardConfig::saveConfig(const char* keyMapName) const
{
	if (!keyMapName)
	{
		return false;
	}
	std::string path = loadFromLibraryDir(("/" + std::string(keyMapName) + ".keyconfig").c_str());
	return !path.empty() && saveConfig(path.c_str(), keyMapName);
}

bool KeyboardConfig::loadCurrentConfig(const char* filename)
{
	return readMapFile(filename, KEY_FILE_KEYS, keyMap.data(), NUM_KEYS);
}

bool KeyboardConfig::saveCurrentConfig(const char* filename) const
{
	return writeMapFile(filename, KEY_FILE_KEYS, keyMap.data(), NUM_KEYS);
}

void KeyboardConfig::setDefaultMap()
{
	for (int i = 0; i < NUM_KEYS; ++i)
	{
		keyMap[i] = DEFAULT_KEYS[i];
	}
}
