// ConfigManager.h
// The one configuration object, reached through getConfigManager(): display
// and sound settings, and the shared handles that start-up hands it (the input
// lock and the event queue). Created once at start-up, never destroyed.
#pragma once

#include "Config/JoystickConfig.h"
#include "Config/KeyboardConfig.h"

#include <memory>
#include <mutex>

class TQEventQueue;

class ConfigManager
{
public:
	// Builds the pad map and then the keyboard map from the user folder.
	ConfigManager();
	virtual ~ConfigManager() = default;

	// The key and pad maps, owned by the configuration.
	KeyboardConfig* getKeyboardConfig() const { return keyboard.get(); }
	JoystickConfig* getJoystickConfig() const { return joystick.get(); }

	void setSpinLock(std::mutex* sp) { spinlock = sp; }
	std::mutex* getSpinLock() const { return spinlock; }
	void setEventQueue(TQEventQueue* eq) { eventqueue = eq; }
	TQEventQueue* getEventQueue() const { return eventqueue; }

	int getVersion() const { return version; }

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

private:
	std::unique_ptr<JoystickConfig> joystick;
	std::unique_ptr<KeyboardConfig> keyboard;
	int version = 0;
	std::mutex* spinlock = nullptr;     // borrowed: the global input lock
	TQEventQueue* eventqueue = nullptr; // borrowed: the global event queue
	int screenWidth = 1280;
	int screenHeight = 720;
	bool fullScreen = false;
	bool useFSAA = false;
	int FSAAAmount = 4;
};
