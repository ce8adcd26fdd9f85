// ArcadeDemo.cpp
// A test program that shows the arcade survival mode's screens, which the
// game itself never starts: fighter selection, the transition screen and the
// game-over scene (and, asked for with --instructions, the instruction
// pages), each until it says it is done. It is built for the tests only and
// never installed.
//
// It runs the game's own start-up steps 1 to 5 in a square window, where the
// arcade frame (the window turned a quarter turn) and the pointer agree, and
// prints the fighter chosen and the replay choice. Closing the window ends it.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "Music/music.h"
#include "SDL/SDLInputTranslator.h"
#include "SDL/VantrelSDLInit.h"
#include "VYX.h"
#include "ZPH/ZPHInstructionsManager.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/ZPHShipSelectScreen.h"
#include "ZPH/ZPHSurvivalGameOverManager.h"
#include "ZPH/ZPHTransitionManager.h"
#include "ZPH/arcadehelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int WINDOW_SIZE = 720;
// About sixty frames a second.
const int FRAME_MS = 16;

void quit(int status)
{
	// The music thread still runs: leave without static clean-up, as the game does.
	std::fflush(stdout);
	std::_Exit(status);
}

// Shows the frame and queues the window's input; a window close ends the demo.
void endFrame(SDLInputTranslator& input)
{
	SDL_GL_SwapBuffers();
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		if (!input.translate(event))
		{
			quit(0);
		}
	}
	SDL_Delay(FRAME_MS);
}

template <typename Screen> void runScreen(Screen& screen, SDLInputTranslator& input)
{
	for (;;)
	{
		const bool done = screen.draw();
		endFrame(input);
		if (done)
		{
			return;
		}
	}
}

// The instruction pages over their background: a tap turns the page, a tap on
// the last one ends them.
void runInstructions(SDLInputTranslator& input)
{
	VYX scene(getScreenHeight(), getScreenWidth());
	ZPHInstructionsManager pages(&scene);
	pages.addPage("/assets/instructions/page1.txt", ZPHInstructionsManager::HIGHLIGHT_UPPER_LEFT);
	pages.addPage("/assets/instructions/page2.txt", ZPHInstructionsManager::HIGHLIGHT_LOWER_LEFT);
	pages.addPage("/assets/instructions/page3.txt", ZPHInstructionsManager::HIGHLIGHT_LOWER_RIGHT);
	pages.addPage("/assets/instructions/page4.txt", ZPHInstructionsManager::HIGHLIGHT_UPPER_RIGHT);
	pages.setBackground("/assets/images/instructions/background.tga", nullptr);
	ConfigManager* config = getConfigManager();
	for (;;)
	{
		pages.process(static_cast<float>(FRAME_MS));
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		scene.draw2DStart();
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_LIGHTING);
		pages.draw();
		glEnable(GL_LIGHTING);
		glEnable(GL_DEPTH_TEST);
		scene.draw2DEnd();
		endFrame(input);
		if (drainArcadeEvents(config->getSpinLock(), config->getEventQueue(), nullptr, scene.getContextHeight()))
		{
			if (pages.getCurPage() == pages.getNumPages() - 1)
			{
				return;
			}
			pages.changePage(1);
			std::printf("Instruction page %i\n", pages.getCurPage() + 1);
		}
	}
}
} // namespace

int main(int argc, char** argv)
{
	std::setvbuf(stdout, nullptr, _IOLBF, 0);
	const bool instructions = argc > 1 && std::strcmp(argv[1], "--instructions") == 0;
	if (!startVantrelServices(WINDOW_SIZE, WINDOW_SIZE))
	{
		std::printf("Could not open the game window; quitting.\n");
		quit(1);
	}
	SDL_WM_SetCaption("Vantrel Arcade Demo", "Vantrel Arcade Demo");
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	SDLInputTranslator input(getEventQueue(), getSpinLock());
	input.setScreenHeight(getScreenHeight());
	input.setHatOffset(getHatOffset());

	{
		ZPHShipSelectScreen select;
		std::printf("Arcade demo: fighter selection\n");
		runScreen(select, input);
		const ZPHPlayerShip* ship = select.getShip(select.getSelectedShip());
		std::printf("Fighter chosen: %i %s\n", select.getSelectedShip(),
					ship && ship->getName() ? ship->getName() : "(none)");
	}
	{
		ZPHTransitionManager transition("/assets/quotes/quotes.txt");
		transition.init();
		std::printf("Arcade demo: transition\n");
		runScreen(transition, input);
		std::printf("Transition over\n");
	}
	if (instructions)
	{
		std::printf("Arcade demo: instructions\n");
		runInstructions(input);
	}
	{
		ZPHSurvivalGameOverManager gameOver;
		std::printf("Arcade demo: game over\n");
		runScreen(gameOver, input);
		std::printf("Replay choice: %i\n", gameOver.getReplayOption());
	}
	cleanupMusic();
	quit(0);
}
