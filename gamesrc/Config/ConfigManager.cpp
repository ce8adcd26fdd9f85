// ConfigManager.cpp
// The configuration object and the maps it owns.
#include "ConfigManager.h"

ConfigManager::ConfigManager()
	: joystick(std::make_unique<JoystickConfig>())
	, keyboard(std::make_unique<KeyboardConfig>())
{
}
