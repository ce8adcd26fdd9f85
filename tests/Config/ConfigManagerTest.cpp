// ConfigManagerTest.cpp
#include "Config/ConfigManager.h"

#include "Config/VantrelPrefs.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// The exact file a first run writes: nine keys in this order, with firstTime=1 marking every later
// run as not the first.
const char* const FIRST_RUN_PREFS = "firstTime=1\n"
									"musicVolume=1.000000\n"
									"sfxVolume=1.000000\n"
									"gameCenterActive=1\n"
									"screenWidth=1280\n"
									"screenHeight=720\n"
									"fullScreen=0\n"
									"useFSAA=0\n"
									"FSAAAmount=4\n";

class Config : public testing::Test
{
protected:
	// The user folder is made before any ConfigManager exists, so a test can put a prefs file
	// there first.
	Config() { std::filesystem::create_directories(home.userFolder()); }

	std::string prefsPath() const { return home.userFolder() + "/Vantrel.prefs"; }
	void putPrefs(const std::string& text) { writeTextFile(prefsPath(), text); }

	// A fresh configuration's loadSetup, with what it printed.
	std::string loadSetup(ConfigManager& config)
	{
		// Only what loadSetup prints is captured, started just before the call and read just after
		// it.
		testing::internal::CaptureStdout();
		config.loadSetup();
		return testing::internal::GetCapturedStdout();
	}

	TempConfigHome home;
};
} // namespace

TEST_F(Config, FirstRunWritesNineKeysInOrderAndMaps)
{
	ConfigManager config;
	EXPECT_EQ(loadSetup(config), "First time running config manager...\n");
	EXPECT_EQ(readTextFile(prefsPath()), FIRST_RUN_PREFS);
	// A first run also writes the Default and Custom key maps and loads the defaults: key 32 for
	// the trigger and button 15 for all stop.
	EXPECT_TRUE(std::filesystem::exists(home.userFolder() + "/Default.keyconfig"));
	EXPECT_TRUE(std::filesystem::exists(home.userFolder() + "/Custom.keyconfig"));
	EXPECT_EQ(config.getKeyboardConfig()->getKey(C_KEY_TRIGGER), 32);
	EXPECT_EQ(config.getJoystickConfig()->getButton(C_BTN_ALL_STOP), 15);

	// The next start finds its settings and is no first run.
	ConfigManager second;
	// The second start prints nothing and leaves the file byte for byte as the first run wrote it.
	EXPECT_EQ(loadSetup(second), "");
	EXPECT_EQ(second.getScreenWidth(), 1280);
	EXPECT_EQ(second.getScreenHeight(), 720);
	EXPECT_FLOAT_EQ(second.getMusicVolume(), 1.0f);
	EXPECT_EQ(readTextFile(prefsPath()), FIRST_RUN_PREFS);
}

TEST_F(Config, StoredValuesAreApplied)
{
	putPrefs("firstTime=1\nmusicVolume=0.25\nsfxVolume=0.500000\ngameCenterActive=0\n"
			 "screenWidth=800\nscreenHeight=600\nfullScreen=2\nuseFSAA=2\nFSAAAmount=8\n");
	ConfigManager config;
	EXPECT_EQ(loadSetup(config), "");
	EXPECT_FLOAT_EQ(config.getMusicVolume(), 0.25f);
	EXPECT_FLOAT_EQ(config.getSFXVolume(), 0.5f);
	EXPECT_FALSE(config.isGCActive());
	EXPECT_EQ(config.getScreenWidth(), 800);
	EXPECT_EQ(config.getScreenHeight(), 600);
	EXPECT_TRUE(config.getFullscreen()) << "any non-zero value turns full screen on";
	EXPECT_FALSE(config.getUseFSAA()) << "only 1 turns anti-aliasing on";
	EXPECT_EQ(config.getFSAAAmount(), 8);

	// A file holding only some keys: useFSAA=1 turns anti-aliasing on, while the absent fullScreen
	// reads as off.
	putPrefs("firstTime=1\nuseFSAA=1\nscreenWidth=1920\nscreenHeight=1080\n");
	ConfigManager other;
	loadSetup(other);
	EXPECT_TRUE(other.getUseFSAA());
	EXPECT_FALSE(other.getFullscreen());
}

TEST_F(Config, FirstTimeZeroIsAFirstRun)
{
	putPrefs("firstTime=0\nscreenWidth=640\nscreenHeight=480\nextra=kept\n");
	ConfigManager config;
	EXPECT_EQ(loadSetup(config), "First time running config manager...\n");
	EXPECT_EQ(config.getScreenWidth(), 1280);
	// On a first run, keys already in the file are overwritten where they stand and unknown keys
	// such as extra stay; the missing first-run keys are appended in their usual order.
	EXPECT_EQ(readTextFile(prefsPath()), "firstTime=1\nscreenWidth=1280\nscreenHeight=720\nextra=kept\n"
										 "musicVolume=1.000000\nsfxVolume=1.000000\ngameCenterActive=1\n"
										 "fullScreen=0\nuseFSAA=0\nFSAAAmount=4\n");
}

TEST_F(Config, UnusableValuesFallBack)
{
	struct Case
	{
		const char* prefs;
		int width, height, samples;
		float music, sfx;
	};
	// Case 2: music 0 is kept and "loud" gives 1. Case 3: width 0 resets both sides to 1280 x 720,
	// and FSAA 2 is kept. Case 4: height -5 resets the pair even with a usable width, -0.5 gives 0
	// and 7 gives 1. Case 5: an overflowing width resets the pair, nan gives 1 and 64 samples give
	// 16. Case 6: inf gives 1 and -2 samples give the default 4.
	const Case cases[] = {
		{"firstTime=1\n", 1280, 720, 4, 1.0f, 1.0f},
		{"firstTime=1\nscreenWidth=800\nscreenHeight=600\nmusicVolume=0\nsfxVolume=loud\n", 800, 600, 4, 0.0f, 1.0f},
		{"firstTime=1\nscreenWidth=0\nscreenHeight=720\nmusicVolume=1\nsfxVolume=1\nFSAAAmount=2\n", 1280, 720, 2, 1.0f,
		 1.0f},
		{"firstTime=1\nscreenWidth=1024\nscreenHeight=-5\nmusicVolume=-0.5\nsfxVolume=7\n", 1280, 720, 4, 0.0f, 1.0f},
		{"firstTime=1\nscreenWidth=99999999999\nscreenHeight=768\nmusicVolume=nan\nsfxVolume=0.3\nFSAAAmount=64\n",
		 1280, 720, 16, 1.0f, 0.3f},
		{"firstTime=1\nscreenWidth=1024\nscreenHeight=768\nmusicVolume=0.7\nsfxVolume=inf\nFSAAAmount=-2\n", 1024, 768,
		 4, 0.7f, 1.0f},
	};
	for (const Case& c : cases)
	{
		putPrefs(c.prefs);
		ConfigManager config;
		loadSetup(config);
		EXPECT_EQ(config.getScreenWidth(), c.width) << c.prefs;
		EXPECT_EQ(config.getScreenHeight(), c.height) << c.prefs;
		EXPECT_EQ(config.getFSAAAmount(), c.samples) << c.prefs;
		EXPECT_FLOAT_EQ(config.getMusicVolume(), c.music) << c.prefs;
		EXPECT_FLOAT_EQ(config.getSFXVolume(), c.sfx) << c.prefs;
	}
}

TEST_F(Config, SaveSetupRoundTrip)
{
	{
		// This ConfigManager is scoped so it is gone before the file is read back; sfxVolume 1.5
		// is stored as 1.000000.
		ConfigManager config;
		loadSetup(config);
		config.setScreenWidth(1600);
		config.setScreenHeight(900);
		config.setFullscreen(true);
		config.setUseFSAA(true);
		config.setFSAAAmount(8);
		config.setMusicVolume(0.5f);
		config.setSFXVolume(1.5f);
		config.setGCActive(false);
		config.saveSetup();
	}
	EXPECT_EQ(readTextFile(prefsPath()), "firstTime=1\nmusicVolume=0.500000\nsfxVolume=1.000000\n"
										 "gameCenterActive=0\nscreenWidth=1600\nscreenHeight=900\nfullScreen=1\n"
										 "useFSAA=1\nFSAAAmount=8\n");
	ConfigManager config;
	loadSetup(config);
	EXPECT_EQ(config.getScreenWidth(), 1600);
	EXPECT_TRUE(config.getFullscreen());
	EXPECT_TRUE(config.getUseFSAA());
	EXPECT_FLOAT_EQ(config.getMusicVolume(), 0.5f);
	EXPECT_FALSE(config.isGCActive());

	// Cancel on the options page: loadSetup puts the stored volumes back.
	config.setMusicVolume(0.1f);
	// Calling loadSetup again on a configuration already in use discards the unsaved 0.1 and
	// restores the stored 0.5.
	loadSetup(config);
	EXPECT_FLOAT_EQ(config.getMusicVolume(), 0.5f);
}

TEST_F(Config, UpdateFlag)
{
	ConfigManager config;
	// Asking does not clear the flag, so it reads true twice; only setUpdateRead(true) clears it,
	// and that writes both update keys to the prefs file.
	EXPECT_TRUE(config.isNewUpdate());
	EXPECT_TRUE(config.isNewUpdate());
	config.setUpdateRead(true);
	EXPECT_FALSE(config.isNewUpdate());
	EXPECT_EQ(readTextFile(prefsPath()), "updateVersion=0\nisNewUpdate=0\n");
}

TEST_F(Config, PrefsTypedAccessAndEveryWriteComplete)
{
	VantrelPrefs prefs;
	// With no file, a missing key reads as an empty string, 0 or 0.0, and the prefs count as a
	// first run.
	EXPECT_EQ(prefs.getStringPref("name"), "");
	EXPECT_EQ(prefs.getIntPref("count"), 0);
	EXPECT_FLOAT_EQ(prefs.getFloatPref("level"), 0.0f);
	EXPECT_TRUE(prefs.isFirstTimeRunning());

	prefs.saveStringPref("name", "Pilot");
	// Each save writes the whole file again: keys stay in the order they were first saved, a saved
	// key's value is replaced in place, and floats are written with six decimals.
	EXPECT_EQ(readTextFile(prefsPath()), "name=Pilot\n");
	prefs.saveIntPref("count", -3);
	EXPECT_EQ(readTextFile(prefsPath()), "name=Pilot\ncount=-3\n");
	prefs.saveFloatPref("level", 0.25f);
	prefs.saveStringPref("name", "Ace");
	EXPECT_EQ(readTextFile(prefsPath()), "name=Ace\ncount=-3\nlevel=0.250000\n");
	EXPECT_EQ(prefs.getStringPref("name"), "Ace");
	EXPECT_EQ(prefs.getIntPref("count"), -3);
	EXPECT_FLOAT_EQ(prefs.getFloatPref("level"), 0.25f);
	EXPECT_TRUE(prefs.prefExists("level"));
	EXPECT_FALSE(prefs.prefExists("firstTime"));
}

TEST(ConfigNoFolder, PreferencesLiveInMemoryWithoutUserFolder)
{
	TempConfigHome home;
	// The configuration root points to a folder that does not exist, so the Vantrel folder under
	// it cannot be created and the preferences are never stored on disk.
	setenv("XDG_CONFIG_HOME", (home.root() + "/missing").c_str(), 1);
	testing::internal::CaptureStdout();
	{
		ConfigManager config;
		config.loadSetup();
		// The second load must not count as a first run again, because the settings from the first
		// load are kept in memory.
		config.loadSetup();
		EXPECT_EQ(config.getScreenWidth(), 1280);
	}
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("First time running config manager...\n"), std::string::npos);
	EXPECT_EQ(out.find("First time running config manager...\nFirst time"), std::string::npos)
		<< "the settings written in memory count on the next load";
}
