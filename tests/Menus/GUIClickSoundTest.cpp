// GUIClickSoundTest.cpp
// The click sounds of buttons, the alert and the amount popup, played
// through the configuration's sound-effect manager on OpenAL Soft's null
// device (ALSOFT_DRIVERS=null), and silence without a manager or a sound.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIAlert.h"
#include "GUIAmountPopup.h"
#include "GUIButton.h"
#include "GUIImageButton.h"
#include "OpenAL/COAL.h"
#include "guihelper.h"
#include "support/AudioFiles.h"
#include "support/TempConfigHome.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
int clicks = 0;

void countClick()
{
	clicks++;
}

void countAnswer(int)
{
	clicks++;
}

// A configuration whose sound manager knows the two click sounds.
class GUIClickSoundTest : public testing::Test
{
protected:
	void SetUp() override
	{
		clicks = 0;
		coal.init();
		previous = getConfigManager();
		config = std::make_unique<ConfigManager>();
		setConfigManager(config.get());
		config->setAudioManager(&coal);
		down = coal.getNamedSound("ui_buttondown");
		up = coal.getNamedSound("ui_buttonup");
		ASSERT_NE(down, static_cast<unsigned int>(-1));
		ASSERT_NE(up, static_cast<unsigned int>(-1));
		// All sources are idle, so every sound starts on the first one.
		first = coal.playSound(down, 1.0f);
		ASSERT_NE(first, -1);
		coal.stopSound(first);
	}
	void TearDown() override { setConfigManager(previous); }

	// The sound the last action started (0 for none); the source is then
	// stopped so that the next action starts on it again.
	unsigned int played()
	{
		if (!coal.soundPlaying(first))
		{
			return 0;
		}
		ALint buffer = 0;
		alGetSourcei(static_cast<ALuint>(first), AL_BUFFER, &buffer);
		coal.stopSound(first);
		return static_cast<unsigned int>(buffer);
	}

	TempConfigHome home;
	COAL coal;
	ConfigManager* previous = nullptr;
	std::unique_ptr<ConfigManager> config;
	unsigned int down = 0;
	unsigned int up = 0;
	int first = -1;
};
} // namespace

TEST_F(GUIClickSoundTest, ButtonsClickDownAndUp)
{
	GUIButton button;
	button.setSize(100, 40);
	button.setClickFunc(countClick);
	GUIImageButton imageButton;
	imageButton.setSize(32, 32);
	imageButton.setClickFunc(countClick);
	for (GUIWidget* widget : {static_cast<GUIWidget*>(&button), static_cast<GUIWidget*>(&imageButton)})
	{
		EXPECT_TRUE(widget->mouseDown(10, 10, 0));
		EXPECT_EQ(played(), down);
		EXPECT_TRUE(widget->mouseUp(10, 10, 0));
		EXPECT_EQ(played(), up);
		// Released outside: no click sound, no click.
		EXPECT_TRUE(widget->mouseDown(10, 10, 0));
		EXPECT_EQ(played(), down);
		EXPECT_FALSE(widget->mouseUp(500, 10, 0));
		EXPECT_EQ(played(), 0u);
		// A release with no press before it is silent.
		EXPECT_FALSE(widget->mouseUp(10, 10, 0));
		EXPECT_EQ(played(), 0u);
		// A press outside is silent.
		EXPECT_FALSE(widget->mouseDown(500, 10, 0));
		EXPECT_EQ(played(), 0u);
	}
	EXPECT_EQ(clicks, 2);
}

TEST_F(GUIClickSoundTest, AlertAndPopupButtonsClick)
{
	GUIAlert alert;
	alert.setSize(640, 480);
	alert.setClickFunc(countAnswer);
	EXPECT_TRUE(alert.mouseDown(100, 130, 0)); // accept
	EXPECT_EQ(played(), down);
	EXPECT_TRUE(alert.mouseUp(100, 130, 0));
	EXPECT_EQ(played(), up);
	EXPECT_TRUE(alert.mouseDown(300, 300, 0)); // swallowed, silent
	EXPECT_EQ(played(), 0u);

	GUIAmountPopup popup;
	popup.setSize(640, 480);
	EXPECT_TRUE(popup.mouseDown(290, 175, 0)); // "+1"
	EXPECT_EQ(played(), down);
	EXPECT_TRUE(popup.mouseUp(290, 175, 0));
	EXPECT_EQ(played(), up);
	EXPECT_EQ(popup.getCurrentAmount(), 1);
	EXPECT_TRUE(popup.mouseUp(300, 300, 0)); // taken, but nothing to click
	EXPECT_EQ(played(), 0u);
	EXPECT_EQ(clicks, 1);
}

TEST_F(GUIClickSoundTest, MissingSoundsAndManagerPlayNothing)
{
	// A name that was never registered.
	guiPlaySound(&coal, "ui_no_such_sound");
	EXPECT_EQ(played(), 0u);

	// A configuration without a sound manager.
	config->setAudioManager(nullptr);
	GUIButton silent;
	silent.setSize(100, 40);
	silent.setClickFunc(countClick);
	EXPECT_TRUE(silent.mouseDown(10, 10, 0));
	EXPECT_TRUE(silent.mouseUp(10, 10, 0));
	EXPECT_EQ(played(), 0u);

	// No configuration at all.
	setConfigManager(nullptr);
	GUIAlert alert;
	alert.setSize(640, 480);
	alert.setClickFunc(countAnswer);
	EXPECT_TRUE(alert.mouseDown(100, 130, 0));
	EXPECT_TRUE(alert.mouseUp(100, 130, 0));
	EXPECT_EQ(played(), 0u);
	EXPECT_EQ(clicks, 2);
}
