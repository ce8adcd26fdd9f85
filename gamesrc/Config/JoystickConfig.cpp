// JoystickConfig.cpp
// The pad actions, the built-in pad layouts and the named pad maps.
#include "JoystickConfig.h"

#include "Config/keymaphelper.h"
#include "linuxhelper.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
// The columns of the action table: the key used in map files, the text the
// rebinding page shows, and the two built-in layouts.
const char* const BUTTON_FILE_KEYS[JoystickConfig::NUM_BUTTONS] = {
	"C_BTN_TRIGGER",        "C_BTN_SLIPSTREAM",      "C_BTN_TARGET_NEXT", "C_BTN_TARGET_PREV",
	"C_BTN_TARGET_CLOSEST", "C_BTN_MISSILE_TRIGGER", "C_BTN_ALL_STOP"};
// Indexed by action, in the same order as BUTTON_FILE_KEYS and the C_BTN_ constants.
const char* const BUTTON_TEXTS[JoystickConfig::NUM_BUTTONS] = {
	"Weapon Trigger", "Slipstream", "Next Target", "Previous Target", "Closest Target", "Missile Trigger", "All Stop"};
// Entry i is the pad button for action i. The -1 leaves All Stop unbound in this layout.
const int XBOX360_BUTTONS[JoystickConfig::NUM_BUTTONS] = {13, 9, 3, 2, 0, 11, -1};
const int LOGITECH_BUTTONS[JoystickConfig::NUM_BUTTONS] = {0, 5, 14, 16, 13, 1, 15};

// Guards every lookup into the per-action tables and maps.
bool inRange(int buttonType)
{
	return buttonType >= 0 && buttonType < JoystickConfig::NUM_BUTTONS;
}
} // namespace

JoystickConfig::JoystickConfig()
{
	setDefaultMap();
}

void JoystickConfig::setDefaultMap()
{
	// The current map starts fully unbound before any named map is built.
	clearButtonMap();
	initBuiltinMaps();
	// Files load after the built-ins, which take indices 0 and 1. A file named "Xbox360" therefore
	// adds a second map of that name, but lookups by name still find the built-in one first.
	for (const std::string& path : listMapFiles(".joyconfig", nullptr))
	{
		loadConfig(path.c_str());
	}
	// A "Custom" map wins over detection. If there is neither a "Custom" map nor a recognised pad,
	// the Logitech layout left by initBuiltinMaps stays current.
	if (buttonMapExists("Custom"))
	{
		setButtonMap("Custom");
	}
	else
	{
		detectJoystick();
	}
}

int JoystickConfig::getButton(int buttonType) const
{
	return inRange(buttonType) ? buttonMap[buttonType] : -1;
}

void JoystickConfig::setButton(int buttonType, int button)
{
	if (inRange(buttonType))
	{
		buttonMap[buttonType] = button;
	}
}

const char* JoystickConfig::getButtonText(int buttonType) const
{
	return inRange(buttonType) ? BUTTON_FILE_KEYS[buttonType] : "UNDEFINED";
}

const char* JoystickConfig::getButtonDescription(int buttonType) const
{
	return inRange(buttonType) ? BUTTON_TEXTS[buttonType] : "UNDEFINED";
}

int JoystickConfig::getButtonIndex(const char* name) const
{
	// A null name skips the loop and gives -1.
	for (int i = 0; name && i < NUM_BUTTONS; ++i)
	{
		if (std::strcmp(name, BUTTON_FILE_KEYS[i]) == 0)
		{
			return i;
		}
	}
	return -1;
}

const char* JoystickConfig::getButtonMapName(int idx) const
{
	if (idx < 0 || idx >= getNumButtonMaps())
	{
		return nullptr;
	}
	return buttonMapNames[idx].c_str();
}

int JoystickConfig::findButtonMap(const char* buttonMapName) const
{
	// Only the first map of a name can be found, so later duplicates are reachable only by index.
	for (int i = 0; buttonMapName && i < getNumButtonMaps(); ++i)
	{
		if (buttonMapNames[i] == buttonMapName)
		{
			return i;
		}
	}
	return -1;
}

bool JoystickConfig::buttonMapExists(const char* buttonMapName) const
{
	return findButtonMap(buttonMapName) >= 0;
}

void JoystickConfig::setButtonMap(const char* buttonMapName)
{
	setButtonMap(findButtonMap(buttonMapName));
}

void JoystickConfig::setButtonMap(int idx)
{
	// Unlike a key map, a pad map replaces every entry, unbound ones included.
	if (idx >= 0 && idx < getNumButtonMaps())
	{
		// Copies the whole array, so actions unbound in the named map become unbound here too.
		buttonMap = buttonMaps[idx];
	}
}

void JoystickConfig::saveButtonMap(const char* buttonMapName)
{
	if (!buttonMapName)
	{
		return;
	}
	// An existing name is overwritten in place. A new name is appended together with its map, so
	// names and maps keep the same length and order.
	int idx = findButtonMap(buttonMapName);
	if (idx >= 0)
	{
		buttonMaps[idx] = buttonMap;
		return;
	}
	buttonMapNames.emplace_back(buttonMapName);
	buttonMaps.push_back(buttonMap);
}

void JoystickConfig::saveButtonMap(int idx)
{
	if (idx >= 0 && idx < getNumButtonMaps())
	{
		buttonMaps[idx] = buttonMap;
	}
}

void JoystickConfig::loadConfig(const char* filename)
{
	ButtonMap map;
	// Actions the file does not give stay -1.
	map.fill(-1);
	readMapFile(filename, BUTTON_FILE_KEYS, map.data(), NUM_BUTTONS);
	// The map is appended even if the file could not be read, and even if its name is already in
	// use.
	buttonMapNames.push_back(mapNameFromPath(filename));
	buttonMaps.push_back(map);
}

bool JoystickConfig::saveConfig(const char* filename, int idx) const
{
	if (idx < 0 || idx >= getNumButtonMaps())
	{
		return false;
	}
	return writeMapFile(filename, BUTTON_FILE_KEYS, buttonMaps[idx].data(), NUM_BUTTONS);
}

bool JoystickConfig::saveConfig(const char* filename, const char* buttonMapName) const
{
	return saveConfig(filename, findButtonMap(buttonMapName));
}

bool JoystickConfig::saveConfig(const char* buttonMapName) const
{
	if (!buttonMapName)
	{
		return false;
	}
	// An empty path from loadFromLibraryDir makes this return false without writing.
	std::string path = loadFromLibraryDir(("/" + std::string(buttonMapName) + ".joyconfig").c_str());
	return !path.empty() && saveConfig(path.c_str(), buttonMapName);
}

bool JoystickConfig::loadCurrentConfig(const char* filename)
{
	// The current map is not cleared first, so actions missing from the file keep their current
	// button.
	return readMapFile(filename, BUTTON_FILE_KEYS, buttonMap.data(), NUM_BUTTONS);
}

bool JoystickConfig::saveCurrentConfig(const char* filename) const
{
	return writeMapFile(filename, BUTTON_FILE_KEYS, buttonMap.data(), NUM_BUTTONS);
}

void JoystickConfig::clearButtonMap()
{
	buttonMap.fill(-1);
}

void JoystickConfig::setXboxMap()
{
	clearButtonMap();
	std::copy(std::begin(XBOX360_BUTTONS), std::end(XBOX360_BUTTONS), buttonMap.begin());
}

void JoystickConfig::setLogitechMap()
{
	clearButtonMap();
	std::copy(std::begin(LOGITECH_BUTTONS), std::end(LOGITECH_BUTTONS), buttonMap.begin());
}

void JoystickConfig::initBuiltinMaps()
{
	// Xbox360 is added first, then Logitech, so the current map ends as the Logitech layout.
	setXboxMap();
	saveButtonMap("Xbox360");
	setLogitechMap();
	saveButtonMap("Logitech");
}

void JoystickConfig::detectJoystick()
{
	// Before SDL is initialised no pad is reported, so this changes nothing.
	if (SDL_NumJoysticks() > 0)
	{
		// Only pad 0's name is checked.
		detectJoystickName(SDL_JoystickName(0));
	}
}

void JoystickConfig::detectJoystickName(const char* padName)
{
	if (!padName)
	{
		return;
	}
	std::string name = padName;
	// Each byte goes through unsigned char so that tolower gets a valid argument for bytes above
	// 127.
	std::transform(name.begin(), name.end(), name.begin(),
				   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
	if (name.find("logitech") != std::string::npos)
	{
		setButtonMap("Logitech");
	}
	// Both tests run, so a name holding both words, such as "Logitech Box 360", ends with the
	// Xbox360 map.
	if (name.find("box 360") != std::string::npos)
	{
		setButtonMap("Xbox360");
	}
}
