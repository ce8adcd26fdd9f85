// KeyMapsTest.cpp
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Bindings expected after the default map loads, one per action index in the same order as the
// lines of DEFAULT_FILE; currentKeys is compared against it whole, so its 13 entries must match
// getNumKeyTypes().
const std::vector<int> DEFAULT_KEYS = {119, 97, 100, 32, 122, 101, 113, 102, 114, 115, 46, 27, 109};
// Button layout the pad holds at start and after a Logitech name is detected; entry i is the
// button for action i, in the order the saved joyconfig lists them, trigger first and all-stop
// last.
const std::vector<int> LOGITECH = {0, 5, 14, 16, 13, 1, 15};
// The trailing -1 leaves all-stop unbound in this layout, and setButtonMap copies that -1 instead
// of keeping the previous button.
const std::vector<int> XBOX360 = {13, 9, 3, 2, 0, 11, -1};

// Exact text of both Default.keyconfig and Custom.keyconfig after a first start: one NAME=code
// line per action in index order, each newline-terminated, with pause spelled C_KEY_PAUSED.
const char* const DEFAULT_FILE = "C_KEY_THROTTLEUP=119\n"
								 "C_KEY_TURNLEFT=97\n"
								 "C_KEY_TURNRIGHT=100\n"
								 "C_KEY_TRIGGER=32\n"
								 "C_KEY_SLIPSTREAM=122\n"
								 "C_KEY_TARGET_NEXT=101\n"
								 "C_KEY_TARGET_PREV=113\n"
								 "C_KEY_TARGET_CLOSEST=102\n"
								 "C_KEY_MISSILE_TRIGGER=114\n"
								 "C_KEY_ALL_STOP=115\n"
								 "C_KEY_TOGGLE_CAMERA=46\n"
								 "C_KEY_PAUSED=27\n"
								 "C_KEY_TOGGLE_MOUSE_CONTROL=109\n";

// Snapshot of every binding by action index, so a whole map is checked with one EXPECT_EQ; unbound
// actions show as -1.
std::vector<int> currentKeys(const KeyboardConfig& keys)
{
	std::vector<int> map;
	for (int i = 0; i < keys.getNumKeyTypes(); ++i)
	{
		map.push_back(keys.getKey(i));
	}
	return map;
}

// Same snapshot for the pad, over getNumButtonTypes() actions.
std::vector<int> currentButtons(const JoystickConfig& pad)
{
	std::vector<int> map;
	for (int i = 0; i < pad.getNumButtonTypes(); ++i)
	{
		map.push_back(pad.getButton(i));
	}
	return map;
}

// Map names in listing order; the tests rely on Default first, Custom last and any other map files
// between them.
std::vector<std::string> keyMapNames(const KeyboardConfig& keys)
{
	std::vector<std::string> names;
	for (int i = 0; i < keys.getNumKeyMaps(); ++i)
	{
		names.push_back(keys.getKeyMapName(i));
	}
	return names;
}

// A user folder prepared before the maps are built.
class KeyMaps : public testing::Test
{
protected:
	// The folder exists before any config is built, so KeyboardConfig can write its files on first
	// start; KeyMapsNoFolder covers the case where it cannot.
	KeyMaps() { std::filesystem::create_directories(home.userFolder()); }

	// Seeds a map file before the config under test is constructed, since construction is when the
	// files are read.
	void put(const char* name, const std::string& text) { writeTextFile(home.userFolder() + "/" + name, text); }
	std::string get(const char* name) { return readTextFile(home.userFolder() + "/" + name); }

	// gtest builds the fixture anew for each test, so every test starts with its own
	// TempConfigHome.
	TempConfigHome home;
};
} // namespace

TEST_F(KeyMaps, FirstStartWritesDefaultAndCustom)
{
	// Construction alone writes both files when neither exists.
	KeyboardConfig keys;
	EXPECT_EQ(get("Default.keyconfig"), DEFAULT_FILE);
	EXPECT_EQ(get("Custom.keyconfig"), DEFAULT_FILE);
	EXPECT_EQ(keyMapNames(keys), (std::vector<std::string>{"Default", "Custom"}));
	EXPECT_EQ(currentKeys(keys), DEFAULT_KEYS);
	// Pause is stored at the C_KEY_PAUSE index but its file text is C_KEY_PAUSED, so looking up
	// the enum's own spelling gives -1.
	EXPECT_EQ(keys.getKey(C_KEY_PAUSE), 27);
	EXPECT_STREQ(keys.getKeyText(C_KEY_PAUSE), "C_KEY_PAUSED");
	EXPECT_STREQ(keys.getKeyDescription(C_KEY_TOGGLE_MOUSE_CONTROL), "Toggle Mouse Control");
	EXPECT_EQ(keys.getKeyIndex("C_KEY_PAUSED"), C_KEY_PAUSE);
	EXPECT_EQ(keys.getKeyIndex("C_KEY_PAUSE"), -1);

	// The second start reads the files back without writing anything new.
	KeyboardConfig again;
	// Same names and bindings as the first start, read from the files just written.
	EXPECT_EQ(keyMapNames(again), (std::vector<std::string>{"Default", "Custom"}));
	EXPECT_EQ(currentKeys(again), DEFAULT_KEYS);
}

TEST_F(KeyMaps, EditedCustomChangesBindingsAndMissingLinesKeepDefaults)
{
	// Only three lines are given: every other action keeps its default, and ALL_STOP=-1 also keeps
	// the default instead of unbinding.
	put("Custom.keyconfig", "C_KEY_THROTTLEUP=273\nC_KEY_ALL_STOP=-1\nC_KEY_PAUSED=112\n");
	KeyboardConfig keys;
	std::vector<int> expected = DEFAULT_KEYS;
	expected[C_KEY_THROTTLEUP] = 273;
	expected[C_KEY_PAUSE] = 112; // a map file may move pause; only setKey refuses
	EXPECT_EQ(currentKeys(keys), expected) << "-1 in a key map keeps the current binding";
	// Loading leaves the edited file as it was; missing lines are not filled in.
	EXPECT_EQ(get("Custom.keyconfig"), "C_KEY_THROTTLEUP=273\nC_KEY_ALL_STOP=-1\nC_KEY_PAUSED=112\n");
}

TEST_F(KeyMaps, BackupFilesNeverShadowTheRealMap)
{
	// Only the plain .keyconfig is read; files ending in ~, .bak or .orig are neither listed as
	// maps nor applied, so trigger ends at 301.
	put("Custom.keyconfig", "C_KEY_TRIGGER=301\n");
	put("Custom.keyconfig~", "C_KEY_TRIGGER=1\n");
	put("Custom.keyconfig.bak", "C_KEY_TRIGGER=2\n");
	put("Custom.joyconfig~", "C_BTN_TRIGGER=7\n");
	put("Custom.joyconfig.orig", "C_BTN_TRIGGER=8\n");
	KeyboardConfig keys;
	EXPECT_EQ(keyMapNames(keys), (std::vector<std::string>{"Default", "Custom"}));
	EXPECT_EQ(keys.getKey(C_KEY_TRIGGER), 301);
	JoystickConfig pad;
	// Only joyconfig backups exist, so no Custom pad map is registered and the Logitech layout
	// stays.
	EXPECT_FALSE(pad.buttonMapExists("Custom"));
	EXPECT_EQ(currentButtons(pad), LOGITECH);
}

TEST_F(KeyMaps, MapNamedUpToFirstDotAndAppliedByIndex)
{
	// The map name is the file name up to its first dot, so this file is listed as Left, placed
	// between Default and Custom.
	put("Left.Hand.keyconfig", "C_KEY_TURNLEFT=276\nC_KEY_TURNRIGHT=275\n");
	KeyboardConfig keys;
	EXPECT_EQ(keyMapNames(keys), (std::vector<std::string>{"Default", "Left", "Custom"}));
	// Index 1 applies only the two listed actions; trigger keeps its default 32.
	keys.setKeyMap(1);
	EXPECT_EQ(keys.getKey(C_KEY_TURNLEFT), 276);
	EXPECT_EQ(keys.getKey(C_KEY_TRIGGER), 32);
	keys.setKeyMap("Default");
	EXPECT_EQ(currentKeys(keys), DEFAULT_KEYS);
	// Index 3 is past the last of three maps and Nobody matches no name; both leave the bindings
	// unchanged.
	keys.setKeyMap(3);
	keys.setKeyMap("Nobody");
	EXPECT_EQ(currentKeys(keys), DEFAULT_KEYS);
	// Out-of-range indices on either side give nullptr instead of a name.
	EXPECT_EQ(keys.getKeyMapName(3), nullptr);
	EXPECT_EQ(keys.getKeyMapName(-1), nullptr);
}

TEST_F(KeyMaps, SetKeyRefusesEscapeAndPause)
{
	KeyboardConfig keys;
	struct Case
	{
		int action, key;
		bool accepted;
	};
	// Refused: 27 on any action, pause moved or unbound, and actions out of range (13 is one past
	// the last of 13, -1 before the first). Accepted: an ordinary key on trigger, and -1 on
	// all-stop, which unbinds it.
	for (Case c :
		 {Case{C_KEY_TRIGGER, 27, false}, Case{C_KEY_PAUSE, 112, false}, Case{C_KEY_PAUSE, -1, false},
		  Case{13, 112, false}, Case{-1, 112, false}, Case{C_KEY_TRIGGER, 112, true}, Case{C_KEY_ALL_STOP, -1, true}})
	{
		// A refused call must leave every binding untouched, not only the target action.
		std::vector<int> before = currentKeys(keys);
		EXPECT_EQ(keys.setKey(c.action, c.key), c.accepted) << "action " << c.action << " key " << c.key;
		if (c.accepted)
		{
			EXPECT_EQ(keys.getKey(c.action), c.key);
		}
		else
		{
			EXPECT_EQ(currentKeys(keys), before);
		}
	}
	// Out-of-range action queries give the text UNDEFINED and key -1.
	EXPECT_STREQ(keys.getKeyText(13), "UNDEFINED");
	EXPECT_STREQ(keys.getKeyDescription(-1), "UNDEFINED");
	EXPECT_EQ(keys.getKey(13), -1);
	// All-stop was unbound by the last case, so its key name is the fallback.
	EXPECT_STREQ(keys.getKeyName(C_KEY_ALL_STOP), "unknown key") << "an unbound key has no name";
}

TEST_F(KeyMaps, AnUnboundActionStaysUnboundAfterARestart)
{
	// Throttle takes the turn-left key, which leaves turn-left unbound.
	std::vector<int> expected = DEFAULT_KEYS;
	{
		KeyboardConfig keys;
		// Turn-left is unbound before throttle takes its key 97.
		ASSERT_TRUE(keys.setKey(C_KEY_TURNLEFT, -1));
		ASSERT_TRUE(keys.setKey(C_KEY_THROTTLEUP, 97));
		// saveKeyMap puts the current bindings into the Custom map and saveConfig writes that map
		// to Custom.keyconfig, returning whether it succeeded.
		keys.saveKeyMap("Custom");
		ASSERT_TRUE(keys.saveConfig("Custom"));
		expected = currentKeys(keys);
		// Cancel applies "Custom" over the current keys the same way.
		keys.setKeyMap("Default");
		keys.setKeyMap("Custom");
		EXPECT_EQ(currentKeys(keys), expected);
	}
	KeyboardConfig keys;
	// A fresh config reads the saved Custom file at start.
	EXPECT_EQ(currentKeys(keys), expected) << "one key never drives two actions";
	EXPECT_EQ(keys.getKey(C_KEY_TURNLEFT), -1);
}

TEST_F(KeyMaps, NoActionTakesThePauseKey)
{
	// A hand-edited map puts pause on 'p'; 'p' is then refused to the others,
	// and Escape stays free.
	put("Custom.keyconfig", "C_KEY_PAUSED=112\n");
	KeyboardConfig keys;
	// 112 now belongs to pause, so trigger cannot take it and keeps 32.
	EXPECT_FALSE(keys.setKey(C_KEY_TRIGGER, 112));
	EXPECT_EQ(keys.getKey(C_KEY_TRIGGER), 32);
	EXPECT_FALSE(keys.setKey(C_KEY_TRIGGER, 27));
	// 113 is target-prev's default key yet is accepted, so here only the pause key and 27 are
	// refused.
	EXPECT_TRUE(keys.setKey(C_KEY_TRIGGER, 113));
}

TEST_F(KeyMaps, SavedCustomRebindingIsReadOnNextStart)
{
	{
		KeyboardConfig keys;
		ASSERT_TRUE(keys.setKey(C_KEY_TRIGGER, 306));
		keys.saveKeyMap("Custom");
		ASSERT_TRUE(keys.saveConfig("Custom"));
		// Changing trigger after saving and then reapplying Custom shows the in-memory map kept
		// 306.
		keys.setKey(C_KEY_TRIGGER, 32);
		keys.setKeyMap("Custom");
		EXPECT_EQ(keys.getKey(C_KEY_TRIGGER), 306);
	}
	KeyboardConfig keys;
	EXPECT_EQ(keys.getKey(C_KEY_TRIGGER), 306);
	// Saving Custom never rewrites Default.keyconfig.
	EXPECT_EQ(get("Default.keyconfig"), DEFAULT_FILE);
}

TEST_F(KeyMaps, PadStartsWithBuiltinsAndLogitechLayout)
{
	JoystickConfig pad;
	// Two built-in pad maps, Xbox360 at index 0 and Logitech at 1, with Logitech applied at start.
	ASSERT_EQ(pad.getNumButtonMaps(), 2);
	EXPECT_STREQ(pad.getButtonMapName(0), "Xbox360");
	EXPECT_STREQ(pad.getButtonMapName(1), "Logitech");
	EXPECT_EQ(currentButtons(pad), LOGITECH);
	pad.setButtonMap("Xbox360");
	EXPECT_EQ(currentButtons(pad), XBOX360) << "a pad map copies its -1 entries too";
	// 7 is one past the last of the seven button actions.
	EXPECT_STREQ(pad.getButtonText(7), "UNDEFINED");
	EXPECT_STREQ(pad.getButtonText(C_BTN_ALL_STOP), "C_BTN_ALL_STOP");
	EXPECT_STREQ(pad.getButtonDescription(C_BTN_TARGET_PREV), "Previous Target");
	EXPECT_EQ(pad.getButtonIndex("C_BTN_SLIPSTREAM"), C_BTN_SLIPSTREAM);
	// Unlike KeyboardConfig, the pad writes nothing into the user folder when constructed.
	EXPECT_TRUE(std::filesystem::is_empty(home.userFolder())) << "the pad writes no file at start";
}

TEST_F(KeyMaps, PadCustomFileReplacesEveryButton)
{
	// A pad file replaces every button: actions it omits become -1 instead of keeping the Logitech
	// values.
	put("Custom.joyconfig", "C_BTN_TRIGGER=4\nC_BTN_SLIPSTREAM=17\n");
	JoystickConfig pad;
	EXPECT_EQ(currentButtons(pad), (std::vector<int>{4, 17, -1, -1, -1, -1, -1}));
	// Action 9 is out of range; the saved file shows it changed nothing.
	pad.setButton(C_BTN_ALL_STOP, 3);
	pad.setButton(9, 3);
	pad.saveButtonMap("Custom");
	ASSERT_TRUE(pad.saveConfig("Custom"));
	// saveConfig writes all seven actions in index order, -1 entries included.
	EXPECT_EQ(get("Custom.joyconfig"), "C_BTN_TRIGGER=4\nC_BTN_SLIPSTREAM=17\nC_BTN_TARGET_NEXT=-1\n"
									   "C_BTN_TARGET_PREV=-1\nC_BTN_TARGET_CLOSEST=-1\nC_BTN_MISSILE_TRIGGER=-1\n"
									   "C_BTN_ALL_STOP=3\n");
}

TEST_F(KeyMaps, PadDetectedByName)
{
	JoystickConfig pad;
	struct Case
	{
		const char* name;
		// Bound to the namespace-level vectors, which outlive every Case.
		const std::vector<int>& map;
	};
	// The third name spells Logitech and still gets the Xbox360 layout, so that match wins over
	// the Logitech one.
	for (Case c : {Case{"Logitech Logitech Dual Action", LOGITECH}, Case{"Microsoft X-BOX 360 pad", XBOX360},
				   Case{"LOGITECH box 360 clone", XBOX360}})
	{
		// Clearing before each detection means the layout checked comes from the name, not from
		// the previous case.
		pad.clearButtonMap();
		pad.detectJoystickName(c.name);
		EXPECT_EQ(currentButtons(pad), c.map) << c.name;
	}
	pad.setButtonMap("Xbox360");
	// An unrecognised name and nullptr both keep the current map.
	pad.detectJoystickName("Generic USB Joystick");
	pad.detectJoystickName(nullptr);
	EXPECT_EQ(currentButtons(pad), XBOX360);
	pad.detectJoystick(); // SDL is not running: no pad, no change
	EXPECT_EQ(currentButtons(pad), XBOX360);
}

// A plain test, so no user folder is created; XDG_CONFIG_HOME is pointed under a path that does
// not exist.
TEST(KeyMapsNoFolder, UnusableUserFolderStillGivesDefaults)
{
	TempConfigHome home;
	setenv("XDG_CONFIG_HOME", (home.root() + "/missing/root").c_str(), 1);
	// Whatever the configs print about the unusable folder is captured and discarded.
	testing::internal::CaptureStdout();
	KeyboardConfig keys;
	JoystickConfig pad;
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(currentKeys(keys), DEFAULT_KEYS);
	EXPECT_EQ(keyMapNames(keys), (std::vector<std::string>{"Default", "Custom"}));
	EXPECT_EQ(currentButtons(pad), LOGITECH);
	// Defaults still load in memory, but saving reports failure.
	EXPECT_FALSE(keys.saveConfig("Custom"));
}
