// VantrelSDLInit.cpp
// The program's spine: start-up in its fixed order, then the loop that runs one
// frame and turns every pending SDL event into queued game events.
#include "VantrelSDLInit.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXSpaceflightManager.h"
#include "Music/oggthread.h"
#include "OpenAL/COAL.h"
#include "SDL/SDLInputTranslator.h"
#include "VYX.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
SDL_Joystick* joystick = nullptr;
int hatOffset = -1;

// Clears colour, depth and stencil to white and shows it.
void showWhiteFrame()
{
	glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	SDL_GL_SwapBuffers();
}

// Starts the music thread, which runs until the process ends.
void startMusicThread()
{
	musicThreadInit();
	std::thread(musicThreadStart, nullptr).detach();
}

// Tells the player, in black on white in the bottom-left corner, that the
// galaxy is being generated; it stays up while the flight manager builds it.
void showGalaxyCacheNotice(const CFont* font)
{
	VYX notice(getScreenWidth(), getScreenHeight());
	glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	notice.draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	if (font)
	{
		font->drawStringColor("No Galaxy Cache Found. Generating Galaxy!", 0, font->fontHeight() + 4, 0.0f, 0.0f, 0.0f);
		font->drawStringColor("This may take a minute...", 0, 2, 0.0f, 0.0f, 0.0f);
	}
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	notice.draw2DEnd();
	SDL_GL_SwapBuffers();
}

// Opens the window with the given flags. With anti-aliasing on, a sample
// count the display cannot give is halved until one works, and the window
// opens without anti-aliasing when none does; the configuration then holds
// what GL gave.
bool openWithSamples(int width, int height, Uint32 flags, ConfigManager* config)
{
	if (SDL_SetVideoMode(width, height, 0, flags))
	{
		return true;
	}
	if (!config || !config->getUseFSAA())
	{
		return false;
	}
	int samples = config->getFSAAAmount();
	do
	{
		std::printf("Anti-aliasing with %i samples is not available: %s\n", samples, SDL_GetError());
		samples /= 2;
		bool multisample = samples >= 2;
		SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
		SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? samples : 0);
		config->setUseFSAA(multisample);
		if (multisample)
		{
			config->setFSAAAmount(samples);
		}
		if (SDL_SetVideoMode(width, height, 0, flags))
		{
			return true;
		}
	} while (samples >= 2);
	return false;
}

// Opens the window. A full-screen size the display has no mode for opens as a
// window of that size instead, so a hand-edited size never keeps the game from
// starting; the configuration then says windowed.
bool openWindow(int width, int height, Uint32 flags, ConfigManager* config)
{
	bool wantFSAA = config && config->getUseFSAA();
	int wantSamples = config ? config->getFSAAAmount() : 0;
	if (openWithSamples(width, height, flags, config))
	{
		return true;
	}
	if (!(flags & SDL_FULLSCREEN))
	{
		return false;
	}
	std::printf("Full screen at %ix%i is not available: %s; opening a window instead.\n", width, height,
				SDL_GetError());
	if (config)
	{
		config->setFullscreen(false);
		config->setUseFSAA(wantFSAA);
		config->setFSAAAmount(wantSamples);
	}
	SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, wantFSAA ? 1 : 0);
	SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, wantFSAA ? wantSamples : 0);
	return openWithSamples(width, height, flags & ~SDL_FULLSCREEN, config);
}

void runMainLoop(KXSpaceflightManager& flight, SDLInputTranslator& input)
{
	int returnState = 0;
	while (returnState == 0)
	{
		returnState = flight.draw();
		if (flight.isDrawUpdate())
		{
			SDL_GL_SwapBuffers();
		}
		SDL_Event event;
		while (SDL_PollEvent(&event))
		{
			if (!input.translate(event))
			{
				// A window close ends the game at once; nothing is saved.
				std::fflush(stdout);
				std::_Exit(0);
			}
		}
	}
}
} // namespace

int getHatOffset()
{
	return hatOffset;
}

bool galaxyCacheExists()
{
	std::string path = loadFromLibraryDir("/starmap.dat");
	if (!path.empty() && fileExists(path.c_str()))
	{
		return true;
	}
	std::printf("Map file does not exist, creating.\n");
	return false;
}

void sdl_init(int window_width, int window_height)
{
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
	{
		std::printf("SDL_Init failed: %s\n", SDL_GetError());
	}
	SDL_EnableUNICODE(1);

	ConfigManager* config = getConfigManager();
	if (config && config->getUseFSAA())
	{
		SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
		SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, config->getFSAAAmount());
	}

	const SDL_VideoInfo* info = SDL_GetVideoInfo();
	if (!info)
	{
		std::printf("SDL_GetVideoInfo returned NULL!\n");
		return;
	}
	std::printf("BPP: %i\n", info->vfmt->BitsPerPixel);

	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
	SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

	Uint32 flags = SDL_OPENGL;
	if (config && config->getFullscreen())
	{
		flags |= SDL_FULLSCREEN;
	}
	if (!openWindow(window_width, window_height, flags, config))
	{
		// Without a window there is no GL context to set up or draw into.
		std::printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
		return;
	}

	GL_Setup(window_width, window_height);

	if (SDL_NumJoysticks() > 0)
	{
		SDL_JoystickEventState(SDL_ENABLE);
		joystick = SDL_JoystickOpen(0);
		std::printf("Joystick Name = %s\n", SDL_JoystickName(0));
		if (joystick && SDL_JoystickNumHats(joystick) > 0)
		{
			hatOffset = SDL_JoystickNumButtons(joystick) + 1;
		}
	}

	SDL_WM_SetCaption("Vantrel", "Vantrel");
}

bool startVantrelServices(int windowWidth, int windowHeight)
{
	keepHeapAcrossFrames();
	// The sound-effect manager and the configuration live until the process
	// ends. OpenAL needs its context before the music player is made.
	auto* coal = new COAL();
	coal->init();
	auto* config = new ConfigManager();
	setConfigManager(config);
	config->setAudioManager(coal);
	startMusicThread();

	config->loadSetup();
	if (windowWidth > 0 && windowHeight > 0)
	{
		// Held for this run only: the preferences keep their own size.
		config->setScreenWidth(windowWidth);
		config->setScreenHeight(windowHeight);
	}
	setScreenWidth(config->getScreenWidth());
	setScreenHeight(config->getScreenHeight());
	sdl_init(config->getScreenWidth(), config->getScreenHeight());
	if (!SDL_GetVideoSurface())
	{
		return false;
	}
	config->initFonts();

	std::mutex* lock = getSpinLockAndInit();
	TQEventQueue* queue = getEventQueueAndInit();
	showWhiteFrame();
	config->setEventQueue(queue);
	config->setSpinLock(lock);

	// The save folder is made up front so a first start leaves the user folder complete.
	getSaveGameDir();
	std::printf("Scale = %i\n", getScreenScale());
	return true;
}

void startVantrelSDL()
{
	if (!startVantrelServices(0, 0))
	{
		// Everything after this draws with OpenGL; stop with a message instead.
		// The music thread is still running, so leave without static clean-up.
		std::printf("Could not open the game window; quitting.\n");
		std::fflush(stdout);
		std::_Exit(1);
	}
	ConfigManager* config = getConfigManager();
	if (!galaxyCacheExists())
	{
		showGalaxyCacheNotice(config->getNormalUIFont());
	}

	KXSpaceflightManager flight(0, 0);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

	SDLInputTranslator input(getEventQueue(), getSpinLock());
	input.setScreenHeight(getScreenHeight());
	input.setHatOffset(hatOffset);
	runMainLoop(flight, input);
}
