// KeyboardConfig.h
// The keyboard map: which SDL key symbol each of the 13 flight actions is bound
// to (-1 when unbound), plus the named maps loaded from ".keyconfig" files in
// the user folder ("Default", "Custom", ...). Owned by the ConfigManager; the
// frame looks keys up in the current map, the rebinding page edits it and
// saves it as "Custom". Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

// Keyboard actions: the index of each action in a key map.
constexpr int C_KEY_THROTTLEUP = 0;
constexpr int C_KEY_TURNLEFT = 1;
constexpr int C_KEY_TURNRIGHT = 2;
constexpr int C_KEY_TRIGGER = 3;
constexpr int C_KEY_SLIPSTREAM = 4;
constexpr int C_KEY_TARGET_NEXT = 5;
constexpr int C_KEY_TARGET_PREV = 6;
constexpr int C_KEY_TARGET_CLOSEST = 7;
constexpr int C_KEY_MISSILE_TRIGGER = 8;
constexpr int C_KEY_ALL_STOP = 9;
constexpr int C_KEY_TOGGLE_CAMERA = 10;
constexpr int C_KEY_PAUSE = 11; // stored in map files as "C_KEY_PAUSED"
constexpr int C_KEY_TOGGLE_MOUSE_CONTROL = 12;

class KeyboardConfig
{
public:
	static constexpr int NUM_KEYS = 13;
	using KeyMap = std::array<int, NUM_KEYS>;

	// Starts from the default keys, writes "Default.keyconfig" and
	// "Custom.keyconfig" when missing, loads every map file of the user folder
	// and makes "Custom" current.
	KeyboardConfig();
	virtual ~KeyboardConfig() = default;

	int getNumKeyTypes() const { return NUM_KEYS; }
	// The key bound to an action in the current map; -1 when unbound or when
	// the action is out of range.
	int getKey(int keyType) const;
	// Binds a key to an action. Refuses (false, nothing changed) an action out
	// of range, the Escape key (27), the pause action's key and any change of
	// the pause action.
	bool setKey(int keyType, int key);
	// SDL's display name of the bound key ("unknown key" when unbound).
	const char* getKeyName(int keyType) const;
	// The action's file key ("C_KEY_TRIGGER") and its text ("Weapon Trigger");
	// "UNDEFINED" out of range. Static text.
	const char* getKeyText(int keyType) const;
	const char* getKeyDescription(int keyType) const;
	// The action of a file key, -1 for any other text.
	int getKeyIndex(const char* name) const;

	// Named maps, in the order they were added. Names are owned by this object;
	// null out of range.
	int getNumKeyMaps() const { return static_cast<int>(keyMaps.size()); }
	const char* getKeyMapName(int idx) const;
	bool keyMapExists(const char* keyMapName) const;
	// Applies the first map of that name, or map idx: its bound entries replace
	// the current ones; its -1 entries keep the current binding unless the map
	// binds that key to another action, and are then unbound. An unknown name
	// or index changes nothing.
	void setKeyMap(const char* keyMapName);
	void setKeyMap(int idx);
	// Copies the current map into the named map (added when new), or into map
	// idx when in range. Memory only.
	void saveKeyMap(const char* keyMapName);
	void saveKeyMap(int idx);

	// Appends the map of a file, named after the file; actions the file lacks
	// are -1 (all of them when it cannot be read).
	void loadConfig(const char* filename);
	// Writes map idx, or the first map of that name, to a file; false when there
	// is no such map or the file cannot be written.
	bool saveConfig(const char* filename, int idx) const;
	bool saveConfig(const char* filename, const char* keyMapName) const;
	// Writes the named map to "<name>.keyconfig" in the user folder.
	bool saveConfig(const char* keyMapName) const;
	// Reads a file straight into the current map; actions it lacks keep their key.
	bool loadCurrentConfig(const char* filename);
	bool saveCurrentConfig(const char* filename) const;
	// Every action unbound, then the thirteen default keys.
	void setDefaultMap();

private:
	void init();
	// The first map of that name, or -1.
	int findKeyMap(const char* keyMapName) const;

	KeyMap keyMap;
	std::vector<std::string> keyMapNames;
	std::vector<KeyMap> keyMaps; // one per name
};
