// ConfigManager.cpp
// The configuration object: settings, preferences and the maps it owns.
#include "ConfigManager.h"

#include "Music/music.h"
#include "OpenAL/COAL.h"
#include "linuxhelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int DEFAULT_WIDTH = 1280;
constexpr int DEFAULT_HEIGHT = 720;
// Smaller windows cannot hold the pages; larger ones exceed what GL draws into.
constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 240;
constexpr int MAX_SIZE = 16384;
constexpr int MAX_FSAA_SAMPLES = 16;

// A font from the asset folder.
std::unique_ptr<CFont> loadFont(const char* file)
{
	return std::make_unique<CFont>(loadFromHomeDir(file).c_str());
}

// A volume within 0..1; anything that is not a number is full volume.
float clampVolume(float v)
{
	if (std::isnan(v))
	{
		return 1.0f;
	}
	return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// A stored volume; a missing or unreadable value is full volume, so a
// half-written file never silences the game.
float storedVolume(const VantrelPrefs& prefs, const char* key)
{
	std::string text = prefs.getStringPref(key);
	char* end = nullptr;
	float volume = std::strtof(text.c_str(), &end);
	if (end == text.c_str())
	{
		std::printf("Preference %s is missing or not a number; using 1.0.\n", key);
		return 1.0f;
	}
	return volume;
}
} // namespace

ConfigManager::ConfigManager()
	: prefs(std::make_unique<VantrelPrefs>())
	, joystick(std::make_unique<JoystickConfig>())
	, keyboard(std::make_unique<KeyboardConfig>())
{
}

void ConfigManager::initFonts()
{
	styleFont = loadFont("/assets/fonts/grande14.cft");
	titleFont = loadFont("/assets/fonts/bebas26.cft");
	normalUIFont = loadFont("/assets/fonts/armata/armata14.cft");
	largeUIFont = loadFont("/assets/fonts/armata/armata16.cft");
	smallUIFont = loadFont("/assets/fonts/armata/armata12.cft");
	npcFont = loadFont("/assets/fonts/steelfish26.cft");
}

void ConfigManager::setAudioManager(COAL* am)
{
	audio = am;
	if (audio)
	{
		audio->loadSound(loadFromHomeDir("/assets/sounds/ui/buttondown.wav").c_str(), "ui_buttondown");
		audio->loadSound(loadFromHomeDir("/assets/sounds/ui/buttonup.wav").c_str(), "ui_buttonup");
	}
}

void ConfigManager::setMusicVolume(float mvol)
{
	musicVolume = clampVolume(mvol);
	setMasterVolume(musicVolume);
}

void ConfigManager::setSFXVolume(float svol)
{
	sfxVolume = clampVolume(svol);
	if (audio)
	{
		audio->setVolume(sfxVolume);
	}
}

void ConfigManager::loadSetup()
{
	if (prefs->isFirstTimeRunning())
	{
		std::printf("First time running config manager...\n");
		writeFirstRunSetup();
		return;
	}
	setMusicVolume(storedVolume(*prefs, "musicVolume"));
	setSFXVolume(storedVolume(*prefs, "sfxVolume"));
	setGCActive(prefs->getIntPref("gameCenterActive") == 1);
	setScreenWidth(prefs->getIntPref("screenWidth"));
	setScreenHeight(prefs->getIntPref("screenHeight"));
	setFullscreen(prefs->getIntPref("fullScreen") != 0);
	setUseFSAA(prefs->getIntPref("useFSAA") == 1);
	setFSAAAmount(prefs->getIntPref("FSAAAmount"));
	checkWindowSettings();
}

void ConfigManager::writeFirstRunSetup()
{
	// Each key is written as it is set, in this order, which becomes the
	// order of the lines in the file.
	prefs->saveIntPref("firstTime", 1);
	prefs->saveFloatPref("musicVolume", musicVolume);
	prefs->saveFloatPref("sfxVolume", sfxVolume);
	prefs->saveIntPref("gameCenterActive", gcActive ? 1 : 0);
	prefs->saveIntPref("screenWidth", screenWidth);
	prefs->saveIntPref("screenHeight", screenHeight);
	prefs->saveIntPref("fullScreen", fullScreen ? 1 : 0);
	prefs->saveIntPref("useFSAA", useFSAA ? 1 : 0);
	prefs->saveIntPref("FSAAAmount", FSAAAmount);
}

void ConfigManager::checkWindowSettings()
{
	// A hand-edited or half-written file must never give a 0-wide window.
	if (screenWidth < MIN_WIDTH || screenHeight < MIN_HEIGHT || screenWidth > MAX_SIZE || screenHeight > MAX_SIZE)
	{
		std::printf("Window size %ix%i in the preferences is not usable; using %ix%i.\n", screenWidth, screenHeight,
					DEFAULT_WIDTH, DEFAULT_HEIGHT);
		screenWidth = DEFAULT_WIDTH;
		screenHeight = DEFAULT_HEIGHT;
	}
	// The window then asks GL for this many samples and settles for what it offers.
	if (FSAAAmount < 1 || FSAAAmount > MAX_FSAA_SAMPLES)
	{
		int samples = FSAAAmount < 1 ? 4 : MAX_FSAA_SAMPLES;
		if (useFSAA)
		{
			std::printf("Anti-aliasing with %i samples is not usable; using %i.\n", FSAAAmount, samples);
		}
		FSAAAmount = samples;
	}
}

void ConfigManager::saveSetup()
{
	saveAudioSetup();
	prefs->saveIntPref("gameCenterActive", gcActive ? 1 : 0);
	prefs->saveIntPref("screenWidth", screenWidth);
	prefs->saveIntPref("screenHeight", screenHeight);
	prefs->saveIntPref("fullScreen", fullScreen ? 1 : 0);
	prefs->saveIntPref("useFSAA", useFSAA ? 1 : 0);
	prefs->saveIntPref("FSAAAmount", FSAAAmount);
}

void ConfigManager::saveAudioSetup()
{
	prefs->saveFloatPref("musicVolume", musicVolume);
	prefs->saveFloatPref("sfxVolume", sfxVolume);
}

void ConfigManager::loadAudioSetup()
{
	setMusicVolume(storedVolume(*prefs, "musicVolume"));
	setSFXVolume(storedVolume(*prefs, "sfxVolume"));
}

bool ConfigManager::isNewUpdate()
{
	if (prefs->prefExists("updateVersion") && version <= prefs->getIntPref("updateVersion"))
	{
		return prefs->getIntPref("isNewUpdate") == 1;
	}
	prefs->saveIntPref("updateVersion", version);
	prefs->saveIntPref("isNewUpdate", 1);
	return true;
}

void ConfigManager::setUpdateRead(bool read)
{
	if (prefs->prefExists("isNewUpdate"))
	{
		prefs->saveIntPref("isNewUpdate", read ? 0 : 1);
	}
}
