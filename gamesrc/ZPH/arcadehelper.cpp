// arcadehelper.cpp
#include "arcadehelper.h"

#include "Events/TQEventQueue.h"
#include "Events/TouchEvent.h"
#include "GUIPageManager.h"
#include "VYXAnimInfo.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXTexture.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <dirent.h>

float arcadeElapsed(unsigned int now, float& current, float& last)
{
	current = static_cast<float>(now);
	// For example, last 1000 and now 1016 give 16. A later now of 900 then gives 0 and leaves last
	// at 900.
	float elapsed = current - last;
	last = current;
	return elapsed < 0.0f ? 0.0f : elapsed;
}

bool drainArcadeEvents(std::mutex* lock, TQEventQueue* queue, GUIPageManager* ui, int h)
{
	if (!lock || !queue)
	{
		return false;
	}
	bool released = false;
	// The lock is held for the whole drain and released on return.
	std::lock_guard<std::mutex> hold(*lock);
	while (queue->getNumEvents() > 0)
	{
		const GenericEvent* ev = queue->topEvent();
		const auto* touch = dynamic_cast<const TouchEvent*>(ev);
		if (touch)
		{
			// For example, with h 480 a touch at (100, 30) reaches ui as (30, 380).
			const int x = touch->y;
			const int y = h - touch->x;
			switch (ev->type)
			{
			case TQE_TOUCHDOWN:
				if (ui)
				{
					ui->mouseDown(x, y, touch->button);
				}
				break;
			case TQE_TOUCHUP:
				released = true;
				if (ui)
				{
					ui->mouseUp(x, y, touch->button);
				}
				break;
			case TQE_TOUCHMOVE:
				if (ui)
				{
					ui->mouseMove(x, y, touch->button);
				}
				break;
			default:
				break;
			}
		}
		// Every event is deleted, touch or not, so the queue is empty on return.
		queue->delTopEvent();
	}
	return released;
}

std::unique_ptr<VYXModel> loadArcadeModel(const char* modelPath, const char* texturePath, const char* glowPath,
										  const char* missing)
{
	std::unique_ptr<VYXModel> model(VYXFileLoader::loadVYX(loadFromHomeDir(modelPath).c_str()));
	if (!model)
	{
		// missing is printed once for each non-null texture path, so it appears zero, one or two
		// times.
		for (const char* path : {texturePath, glowPath})
		{
			if (path)
			{
				std::printf("%s\n", missing);
			}
		}
		return nullptr;
	}
	// The reader says which texture it could not open; the model keeps going
	// without it rather than handing an empty image to GL.
	std::unique_ptr<VYXTexture> texture = texturePath ? loadEffectTexture(loadFromHomeDir(texturePath)) : nullptr;
	if (texture)
	{
		// release hands the texture to the model, so the unique_ptr no longer frees it. The glow
		// map is only tried once the main texture has loaded.
		model->setTexture(texture.release());
		std::unique_ptr<VYXTexture> glow = glowPath ? loadEffectTexture(loadFromHomeDir(glowPath)) : nullptr;
		if (glow)
		{
			model->addTexture(glow.release(), 1);
		}
	}
	return model;
}

namespace
{
const char* const SHIPS_FOLDER = "/assets/ships/";
// The folder starts at the default, and setArcadeShipsFolder(nullptr) restores it.
std::string shipsFolder = SHIPS_FOLDER;
} // namespace

void setArcadeShipsFolder(const char* relative)
{
	shipsFolder = relative ? relative : SHIPS_FOLDER;
}

bool listArcadeShipFiles(std::vector<std::string>& paths)
{
	paths.clear();
	const std::string folder = loadFromHomeDir(shipsFolder.c_str());
	DIR* dir = opendir(folder.c_str());
	if (!dir)
	{
		std::printf("Could not open the ships folder %s\n", folder.c_str());
		return false;
	}
	std::vector<std::string> names;
	while (const dirent* entry = readdir(dir))
	{
		// The match can be anywhere in the name, so a name such as "x.ship.bak" is listed too.
		if (std::string(entry->d_name).find(".ship") != std::string::npos)
		{
			names.emplace_back(entry->d_name);
		}
	}
	closedir(dir);
	// Names are sorted before the folder is prefixed, so the order depends only on the file names.
	VYXAnimInfo::sortFrameNames(names);
	for (const std::string& name : names)
	{
		paths.push_back(folder + name);
	}
	return true;
}
