// FlightBench.cpp
// The whole game as start-up builds it, in a real 1280x720 GL window (run it
// under Xvfb): one drawn flight frame at the start system, the world update
// alone for a new game and with 100 more ships, a warm start (galaxy cache
// present) from the configuration to the first drawn title frame, and the
// drawn frame with the HUD's target lists full.
#include "BenchSupport.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "GLCalls.h"
#include "KX/KXGameManager.h"
#include "KX/KXHUDManager.h"
#include "KX/KXShipList.h"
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
#include <sys/resource.h>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;

// What one frame costs besides time: GL draws and texture binds, and the
// page faults of the whole process (memory the allocator handed back to the
// system and fetched again).
struct FrameCosts
{
	GLCallCount gl = glCallsSoFar();
	long faults = pageFaultsSoFar();

	static long pageFaultsSoFar()
	{
		rusage use{};
		getrusage(RUSAGE_SELF, &use);
		return use.ru_minflt + use.ru_majflt;
	}
	// Reports the costs per frame of the timed loop that began with these.
	void report(benchmark::State& state) const
	{
		const FrameCosts after;
		auto perFrame = [](long n)
		{ return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations); };
		state.counters["draws"] = perFrame(after.gl.draws - gl.draws);
		state.counters["binds"] = perFrame(after.gl.binds - gl.binds);
		state.counters["faults"] = perFrame(after.faults - faults);
	}
};

// The frame's clock, moved on by hand.
unsigned int benchTicks = 1000;
unsigned int readBenchTicks()
{
	return benchTicks;
}

bool openWindow()
{
	static bool open = false;
	if (open)
	{
		return true;
	}
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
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
	GL_Setup(W, H);
	open = true;
	return true;
}

// The services start-up makes before the flight manager, in a private user
// folder, with the allocator set as start-up sets it; the galaxy cache is
// written by the first game built in it.
class BenchGame
{
public:
	BenchGame()
	{
		keepHeapAcrossFrames();
		coal.init();
		config.setAudioManager(&coal);
		setConfigManager(&config);
		config.loadSetup();
		config.initFonts();
		config.setEventQueue(&queue);
		config.setSpinLock(&lock);
	}
	~BenchGame()
	{
		flight.reset();
		setConfigManager(nullptr);
	}
	void build()
	{
		QuietStdout quiet;
		flight = std::make_unique<KXSpaceflightManager>(0, 0);
		benchTicks = 1000;
		flight->setClock(readBenchTicks, nullptr);
	}
	// One call of the frame after ms milliseconds.
	void frame(unsigned int ms)
	{
		benchTicks += ms;
		flight->draw();
	}
	// Off the title into flight, as "New Game" does, and some frames of it.
	void enterFlight()
	{
		flight->startNewGame();
		for (int i = 0; i < 30; i++)
		{
			frame(17);
		}
	}

	BenchConfigHome home;
	COAL coal;
	ConfigManager config;
	TQEventQueue queue;
	std::mutex lock;
	std::unique_ptr<KXSpaceflightManager> flight;
};

void BM_FlightFrameDrawn(benchmark::State& state)
{
	if (!openWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	BenchGame game;
	game.build();
	game.enterFlight();
	const FrameCosts before;
	for (auto _ : state)
	{
		game.flight->drawMaster();
		glFinish();
	}
	before.report(state);
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlightFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The world update of one 1/60 s frame; range(0) more ships spread over the
// start system by the system ships' addShip.
void BM_WorldUpdate(benchmark::State& state)
{
	if (!openWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	BenchGame game;
	game.build();
	game.enterFlight();
	KXSystemShips* ships = getGameManager()->getSystemShips();
	const int types = getGameManager()->getShipList()->getNumShips();
	const point3df centre = *game.flight->getPlayerShip()->getPos();
	for (int i = 0; i < state.range(0); i++)
	{
		const float a = 0.7f * static_cast<float>(i);
		const float r = 200.0f + 22.0f * static_cast<float>(i);
		ships->addShip(i % types, {centre.x + r * std::cos(a), 0.0f, centre.z + r * std::sin(a)});
	}
	// Every later update runs with the 17 ms of this frame.
	game.frame(17);
	for (auto _ : state)
	{
		game.flight->processWorld();
	}
	state.counters["ships"] = ships->getNumActiveShips();
}
BENCHMARK(BM_WorldUpdate)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Start-up from the configuration to the first drawn title frame, with the
// galaxy cache already written (the fonts and the window are made once).
void BM_WarmStartToTitle(benchmark::State& state)
{
	if (!openWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	BenchGame game;
	game.build();
	game.flight.reset();
	for (auto _ : state)
	{
		game.build();
		game.frame(17);
		glFinish();
		state.PauseTiming();
		game.flight.reset();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_WarmStartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The drawn flight frame with the whole HUD grown (rings and weapon slots):
// range(0) more ships (300 fill the main target list of 256) 150 to 950 units
// round the player, within radar range, the first selected so that the target
// panel shows; range(1) 0 hides the HUD for comparison. With no more ships it
// is the new game's own flight frame. The CPU column is the main thread's time
// (the renderer's own threads draw the pixels); draws and binds count the GL
// draw calls and texture binds of one frame.
void BM_FlightFrameFullHUD(benchmark::State& state)
{
	if (!openWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	BenchGame game;
	game.build();
	game.enterFlight();
	const int npcs = static_cast<int>(state.range(0));
	KXSystemShips* ships = getGameManager()->getSystemShips();
	const int types = getGameManager()->getShipList()->getNumShips();
	const point3df at = *game.flight->getPlayerShip()->getPos();
	for (int i = 0; i < npcs; i++)
	{
		const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(npcs);
		const float r = 150.0f + 800.0f * static_cast<float>(i % 17) / 16.0f;
		ships->addShip(i % types, {at.x + r * std::sin(a), 0.0f, at.z + r * std::cos(a)});
	}
	KXHUDManager* hud = game.flight->getHUD();
	for (int i = 0; i < 50; i++)
	{
		hud->process(100.0f);
	}
	hud->cycleTarget(1);
	game.flight->drawMaster();
	game.flight->drawMaster();
	if (npcs >= 300 && (hud->getNumTargets() < KXHUDManager::MAX_TARGETS || hud->getSelectedTarget() < 0))
	{
		state.SkipWithError("the target list is not full");
		return;
	}
	hud->setDrawHUD(state.range(1) != 0);
	const FrameCosts before;
	for (auto _ : state)
	{
		game.flight->drawMaster();
		glFinish();
	}
	before.report(state);
	state.counters["targets"] = hud->getNumTargets();
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlightFrameFullHUD)
	->ArgNames({"ships", "hud"})
	->Args({0, 1})
	->Args({300, 1})
	->Args({300, 0})
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
} // namespace
