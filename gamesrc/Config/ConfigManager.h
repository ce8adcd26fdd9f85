// ConfigManager.h
// The one configuration object, reached through getConfigManager(): the
// display and sound settings kept in the preferences file, the keyboard and
// pad maps, the six UI fonts, and the shared handles that start-up hands it
// (the sound-effect manager, the input lock and the event queue). Created once
// at start-up, never destroyed. Main thread only.
#pragma once

#include "CFont/CFont.h"
#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"
#include "Config/VantrelPrefs.h"

#include <memory>
#include <mutex>

class COAL;
class TQEventQueue;

class ConfigManager
{
public:
	// Loads the preferences, then builds the pad map and then the keyboard map
	// from the user folder. The settings start at 1280 by 720, windowed, no
	// anti-aliasing (4 samples preset), both volumes 1.0.
	ConfigManager();
	virtual ~ConfigManager() = default;

	// The key and pad maps, owned by the configuration.
	KeyboardConfig* getKeyboardConfig() const { return keyboard.get(); }
	JoystickConfig* getJoystickConfig() const { return joystick.get(); }

	// Makes the six UI fonts from the asset folder; needs the GL context.
	void initFonts();
	// The fonts, owned by the configuration; null before initFonts.
	CFont* getSmallUIFont() const { return smallUIFont.get(); }
	CFont* getNormalUIFont() const { return normalUIFont.get(); }
	CFont* getLargeUIFont() const { return largeUIFont.get(); }
	CFont* getStyleFont() const { return styleFont.get(); }
	CFont* getTitleFont() const { return titleFont.get(); }
	CFont* getNPCFont() const { return npcFont.get(); }

	// Borrowed: the sound-effect manager, which lives until the process ends.
	// Setting it registers the UI click sounds "ui_buttondown" and "ui_buttonup".
	void setAudioManager(COAL* am);
	COAL* getAudioManager() const { return audio; }

	// Borrowed: the global input lock and event queue, set once by start-up.
	void setSpinLock(std::mutex* sp) { spinlock = sp; }
	std::mutex* getSpinLock() const { return spinlock; }
	void setEventQueue(TQEventQueue* eq) { eventqueue = eq; }
	TQEventQueue* getEventQueue() const { return eventqueue; }

	int getVersion() const { return version; }

	// Volumes 0..1 (out-of-range values are clamped), heard at once: the music
	// stream's master volume, and the volume of every sound effect started
	// afterwards. They are stored in the preferences only by saveSetup.
	void setMusicVolume(float mvol);
	float getMusicVolume() const { return musicVolume; }
	void setSFXVolume(float svol);
	float getSFXVolume() const { return sfxVolume; }

	// Stored only: the window takes them at the next start.
	void setScreenWidth(int w) { screenWidth = w; }
	void setScreenHeight(int h) { screenHeight = h; }
	void setFullscreen(bool on) { fullScreen = on; }
	void setUseFSAA(bool on) { useFSAA = on; }
	void setFSAAAmount(int samples) { FSAAAmount = samples; }
	int getScreenWidth() const { return screenWidth; }
	int getScreenHeight() const { return screenHeight; }
	bool getFullscreen() const { return fullScreen; }
	bool getUseFSAA() const { return useFSAA; }
	int getFSAAAmount() const { return FSAAAmount; }
	bool isGCActive() const { return gcActive; }
	void setGCActive(bool on) { gcActive = on; }

	// On a first run ("firstTime" missing or 0) writes the current settings to
	// the preferences; otherwise reads them back and applies both volumes. A
	// window size or sample count that cannot work falls back to the default,
	// and a missing or unreadable volume to full volume.
	void loadSetup();
	// Writes every setting to the preferences.
	void saveSetup();
	void saveAudioSetup();
	// Reads and applies both stored volumes.
	void loadAudioSetup();
	// True once for each newer configuration version, until setUpdateRead(true).
	bool isNewUpdate();
	void setUpdateRead(bool read);

private:
	void writeFirstRunSetup();
	// Replaces stored values no window could use.
	void checkWindowSettings();

	std::unique_ptr<VantrelPrefs> prefs;
	std::unique_ptr<JoystickConfig> joystick;
	std::unique_ptr<KeyboardConfig> keyboard;
	COAL* audio = nullptr;
	int version = 0;
	std::mutex* spinlock = nullptr;
	TQEventQueue* eventqueue = nullptr;
	std::unique_ptr<CFont> smallUIFont;
	std::unique_ptr<CFont> normalUIFont;
	std::unique_ptr<CFont> largeUIFont;
	std::unique_ptr<CFont> styleFont;
	std::unique_ptr<CFont> titleFont;
	std::unique_ptr<CFont> npcFont;
	int screenWidth = 1280;
	int screenHeight = 720;
	bool fullScreen = false;
	bool useFSAA = false;
	int FSAAAmount = 4;
	float musicVolume = 1.0f;
	float sfxVolume = 1.0f;
	bool gcActive = true; // kept in the preferences; nothing else reads it
};
