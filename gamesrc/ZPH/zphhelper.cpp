// zphhelper.cpp
// Loading and uploading of effect images.
#include "zphhelper.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "OpenAL/COAL.h"
#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "linuxhelper.h"

#include <cstdlib>

// The TGA is read first; a failed read returns null here, so GL is never called for it.
std::unique_ptr<VYXTexture> loadEffectTexture(const std::string& path)
{
	std::unique_ptr<VYXTexture> tex(VYXFileLoader::loadTGA(path.c_str()));
	if (tex)
	{
		// The image's width, height and bits per pixel go to genGLTexture, and the GL texture name
		// it returns is stored on the same texture.
		tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	}
	return tex;
}

bool effectSoundGain(float distance, float divisor, float cutoff, float* gain)
{
	float d = distance / divisor;
	// A NaN distance makes d < cutoff false, so it also counts as too far and gain stays unset.
	if (!(d < cutoff))
	{
		return false;
	}
	*gain = 1.0f / (d > 1.0f ? d : 1.0f);
	return true;
}

float randUnit()
{
	return static_cast<float>(std::rand()) / 2147483648.0f;
}

COAL* effectAudio()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getAudioManager() : nullptr;
}

VYXObject* effectPlayerObject()
{
	KXGameManager* game = getGameManager();
	return game ? game->getPlayerObject() : nullptr;
}

int loadEffectSound(COAL* audio, const char* relativePath)
{
	// relativePath is joined straight onto the executable's folder: "/assets/sounds/x.wav" beside
	// /opt/game/vantrel gives /opt/game/assets/sounds/x.wav.
	return audio ? static_cast<int>(audio->loadSound(loadFromHomeDir(relativePath).c_str())) : -1;
}
