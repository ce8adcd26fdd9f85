// ConfigAudioTest.cpp
// The configuration's volumes reaching the sound effects and the music player,
// on OpenAL Soft's null device (ALSOFT_DRIVERS=null).
#include "Config/ConfigManager.h"
#include "Music/music.h"
#include "Music/oggthread.h"
#include "OpenAL/COAL.h"
#include "linuxhelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Each test gets a temporary configuration root with its user folder made, an initialised COAL and
// a running music thread, which TearDown stops again.
class ConfigAudio : public testing::Test
{
protected:
	void SetUp() override
	{
		std::filesystem::create_directories(home.userFolder());
		coal.init();
		musicThreadInit();
	}
	void TearDown() override { musicThreadStop(); }

	TempConfigHome home;
	COAL coal;
};
} // namespace

TEST_F(ConfigAudio, ClickSoundsRegisteredWhenTheirFilesExist)
{
	ConfigManager config;
	testing::internal::CaptureStdout();
	config.setAudioManager(&coal);
	// The text printed while setAudioManager registers sounds is captured and dropped; its content
	// is not checked here.
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(config.getAudioManager(), &coal);
	for (const char* name : {"buttondown", "buttonup"})
	{
		std::string path = loadFromHomeDir((std::string("/assets/sounds/ui/") + name + ".wav").c_str());
		std::string soundName = std::string("ui_") + name;
		// getNamedSound returns unsigned -1 for an unknown name, so each UI click sound must be
		// registered exactly when its wav file exists beside the executable.
		EXPECT_EQ(coal.getNamedSound(soundName.c_str()) != static_cast<unsigned int>(-1), fileExists(path.c_str()))
			<< soundName;
	}
}

TEST_F(ConfigAudio, VolumesAppliedAtOnceAndOnLaterRuns)
{
	// With firstTime=1 this counts as a later run, so loadSetup applies the stored volumes: 0.4 to
	// COAL and 0.25 to the music master volume.
	writeTextFile(home.userFolder() + "/Vantrel.prefs", "firstTime=1\nmusicVolume=0.25\nsfxVolume=0.4\n"
														"screenWidth=1280\nscreenHeight=720\n");
	ConfigManager config;
	testing::internal::CaptureStdout();
	config.setAudioManager(&coal);
	config.loadSetup();
	testing::internal::GetCapturedStdout();
	EXPECT_FLOAT_EQ(coal.getVolume(), 0.4f);
	EXPECT_FLOAT_EQ(getMasterVolume(), 0.25f);

	// The options page's sliders: heard at once, clamped to 0..1.
	config.setSFXVolume(0.9f);
	// 2.0 is out of range and must reach the music player as 1.0.
	config.setMusicVolume(2.0f);
	EXPECT_FLOAT_EQ(coal.getVolume(), 0.9f);
	EXPECT_FLOAT_EQ(getMasterVolume(), 1.0f);
}

TEST_F(ConfigAudio, FirstRunLeavesThePlayersAlone)
{
	ConfigManager config;
	testing::internal::CaptureStdout();
	config.setAudioManager(&coal);
	coal.setVolume(0.7f);
	setMasterVolume(0.6f);
	// There is no prefs file, so this is a first run: it prints its message and leaves the volumes
	// set just before it untouched.
	config.loadSetup();
	EXPECT_NE(testing::internal::GetCapturedStdout().find("First time running config manager...\n"), std::string::npos);
	EXPECT_FLOAT_EQ(coal.getVolume(), 0.7f);
	EXPECT_FLOAT_EQ(getMasterVolume(), 0.6f);
}
