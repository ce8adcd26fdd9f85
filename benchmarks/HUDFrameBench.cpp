// HUDFrameBench.cpp
// One real flight frame at 1280x720 with the HUD drawn and its target lists
// full: the whole game built by the flight manager in the start system, 300
// NPC ships added round the player within radar range (the main list holds
// 256), a ship selected so that the target panel shows, and the gauges grown.
// Each iteration is drawMaster and glFinish. Beside it, for comparison, the
// same frame with the HUD hidden, and the start system alone with and
// without the HUD. Needs a display (Xvfb).
#include "BenchSupport.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXSystemShips.h"
#include "OpenAL/COAL.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;
constexpr int NPC_SHIPS = 300;

bool openWindow()
{
	if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_Init(SDL_INIT_VIDEO) < 0)
	{
		return false;
	}
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
	SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	if (!SDL_SetVideoMode(W, H, 0, SDL_OPENGL))
	{
		return false;
	}
	setScreenWidth(W);
	setScreenHeight(H);
	glViewport(0, 0, W, H);
	return true;
}

// state.range(0): NPC ships added; state.range(1): 1 with the HUD drawn.
void BM_FlightFrameHUD(benchmark::State& state)
{
	const int npcs = static_cast<int>(state.range(0));
	const bool drawHUD = state.range(1) != 0;
	if (!openWindow())
	{
		state.SkipWithError("no OpenGL window (run under Xvfb)");
		return;
	}
	GL_Setup(W, H);
	BenchConfigHome home;
	COAL coal;
	coal.init();
	TQEventQueue queue;
	std::mutex lock;
	ConfigManager config;
	ConfigManager* previous = getConfigManager();
	setConfigManager(&config);
	config.setAudioManager(&coal);
	std::unique_ptr<KXSpaceflightManager> flight;
	{
		QuietStdout quiet;
		config.loadSetup();
		config.initFonts();
		config.setEventQueue(&queue);
		config.setSpinLock(&lock);
		flight = std::make_unique<KXSpaceflightManager>(0, 0);
	}
	flight->startNewGame();

	// A ring of ships 150 to 950 units out, all within the radar's 1000.
	KXSystemShips* ships = getGameManager()->getSystemShips();
	const point3df at = *flight->getPlayerShip()->getPos();
	for (int i = 0; i < npcs; i++)
	{
		const float a = 6.2831853f * static_cast<float>(i) / npcs;
		const float r = 150.0f + 800.0f * static_cast<float>(i % 17) / 16.0f;
		ships->addShip(i % 6, at + point3df{r * std::sin(a), 0.0f, r * std::cos(a)});
	}
	KXHUDManager* hud = flight->getHUD();
	// The gauges full grown, and the nearest ship selected for the panel.
	for (int i = 0; i < 50; i++)
	{
		hud->process(100.0f);
	}
	flight->drawMaster();
	hud->cycleTarget(1);
	flight->drawMaster();
	glFinish();
	if (npcs >= NPC_SHIPS && (hud->getNumTargets() < KXHUDManager::MAX_TARGETS || hud->getSelectedTarget() < 0))
	{
		state.SkipWithError("the target list is not full");
	}
	hud->setDrawHUD(drawHUD);

	for (auto _ : state)
	{
		flight->drawMaster();
		glFinish();
	}
	state.counters["targets"] = hud->getNumTargets();
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	{
		QuietStdout quiet;
		flight.reset();
	}
	setConfigManager(previous);
}
BENCHMARK(BM_FlightFrameHUD)
	->ArgNames({"npcs", "hud"})
	->Args({NPC_SHIPS, 1})
	->Args({NPC_SHIPS, 0})
	->Args({0, 1})
	->Args({0, 0})
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
} // namespace
