// JoystickConfig.h
// The pad map: which pad button each of the 7 pad actions is bound to (-1 when
// unbound; hat directions count as buttons after the real ones), plus the named
// maps: the built-in "Xbox360" and "Logitech" layouts and the ".joyconfig"
// files of the user folder. Owned by the ConfigManager; the frame looks
// buttons up in the current map, the rebinding page edits it and saves it as
// "Custom". Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

// Pad actions: the index of each action in a pad map.
constexpr int C_BTN_TRIGGER = 0;
constexpr int C_BTN_SLIPSTREAM = 1;
constexpr int C_BTN_TARGET_NEXT = 2;
constexpr int C_BTN_TARGET_PREV = 3;
constexpr int C_BTN_TARGET_CLOSEST = 4;
constexpr int C_BTN_MISSILE_TRIGGER = 5;
constexpr int C_BTN_ALL_STOP = 6;

class JoystickConfig
{
public:
	static constexpr int NUM_BUTTONS = 7;
	using ButtonMap = std::array<int, NUM_BUTTONS>;

	// Builds the two built-in maps, loads every pad map file of the user folder,
	// and makes "Custom" current when there is one, else the detected pad's map
	// (the "Logitech" layout when no pad is recognised).
	JoystickConfig();
	virtual ~JoystickConfig() = default;

	int getNumButtonTypes() const { return NUM_BUTTONS; }
	// The button bound to an action in the current map; -1 when unbound or when
	// the action is out of range.
	int getButton(int buttonType) const;
	// Binds a button (-1 unbinds) when the action is in range.
	void setButton(int buttonType, int button);
	// The action's file key ("C_BTN_TRIGGER") and text ("Weapon Trigger");
	// "UNDEFINED" out of range. Static text.
	const char* getButtonText(int buttonType) const;
	const char* getButtonDescription(int buttonType) const;
	// The action of a file key, -1 for any other text.
	int getButtonIndex(const char* name) const;

	// Named maps, in the order they were added. Names are owned by this object;
	// null out of range.
	int getNumButtonMaps() const { return static_cast<int>(buttonMaps.size()); }
	const char* getButtonMapName(int idx) const;
	bool buttonMapExists(const char* buttonMapName) const;
	// Makes the first map of that name, or map idx, current: all its entries,
	// -1 included. An unknown name or index changes nothing.
	void setButtonMap(const char* buttonMapName);
	void setButtonMap(int idx);
	// Copies the current map into the named map (added when new), or into map
	// idx when in range. Memory only.
	void saveButtonMap(const char* buttonMapName);
	void saveButtonMap(int idx);

	// Appends the map of a file, named after the file; actions the file lacks
	// are -1 (all of them when it cannot be read).
	void loadConfig(const char* filename);
	// Writes map idx, or the first map of that name, to a file; false when there
	// is no such map or the file cannot be written.
	bool saveConfig(const char* filename, int idx) const;
	bool saveConfig(const char* filename, const char* buttonMapName) const;
	// Writes the named map to "<name>.joyconfig" in the user folder.
	bool saveConfig(const char* buttonMapName) const;
	// Reads a file straight into the current map; actions it lacks keep their button.
	bool loadCurrentConfig(const char* filename);
	bool saveCurrentConfig(const char* filename) const;

	// Builds the built-in maps, loads the map files and picks the current map.
	void setDefaultMap();
	// Every action unbound.
	void clearButtonMap();
	// Clear, then the built-in layout.
	void setXboxMap();
	void setLogitechMap();
	// Adds the "Xbox360" and "Logitech" maps; leaves the Logitech layout current.
	void initBuiltinMaps();
	// Applies the built-in map that fits pad 0's name; nothing without a pad.
	void detectJoystick();
	// What detectJoystick does with a pad's name: a name holding "logitech"
	// (any case) applies "Logitech", then one holding "box 360" applies "Xbox360".
	void detectJoystickName(const char* padName);

private:
	// The first map of that name, or -1.
	int findButtonMap(const char* buttonMapName) const;

	ButtonMap buttonMap;
	std::vector<std::string> buttonMapNames;
	std::vector<ButtonMap> buttonMaps; // one per name
};
