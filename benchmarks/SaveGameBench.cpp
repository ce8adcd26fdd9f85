// SaveGameBench.cpp
// Saving and loading a new game in the start system, with the whole game as
// start-up builds it in a real 1280x720 GL window (run it under Xvfb), also
// with 100 game hours on the clock; and the parts of a load on their own:
// reading and checking the file, making the saved system again, and the
// nebulae.
#include "BenchSupport.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXGameManager.h"
#include "KX/KXNebulaManager.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/ObjectBlobList.h"
#include "OpenAL/COAL.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;

bool openSaveBenchWindow()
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

// A new game as start-up builds it, in a private user folder, with one save
// of it written once the game clock has run on by the given game minutes.
class SaveBenchGame
{
public:
	explicit SaveBenchGame(unsigned int gameMinutes = 0)
	{
		coal.init();
		config.setAudioManager(&coal);
		setConfigManager(&config);
		config.loadSetup();
		config.initFonts();
		config.setEventQueue(&queue);
		config.setSpinLock(&lock);
		QuietStdout quiet;
		flight = std::make_unique<KXSpaceflightManager>(0, 0);
		// A game minute passes with each second of world time.
		getGameManager()->process((static_cast<float>(gameMinutes) + 0.5f) * 1000.0f);
		path = getSaveGameDir() + "/VantrelSave-1.sav";
		getGameManager()->saveGame(path.c_str());
	}
	~SaveBenchGame()
	{
		flight.reset();
		setConfigManager(nullptr);
	}

	BenchConfigHome home;
	COAL coal;
	ConfigManager config;
	TQEventQueue queue;
	std::mutex lock;
	std::unique_ptr<KXSpaceflightManager> flight;
	std::string path;
};

void BM_SaveGame(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(getGameManager()->saveGame(game.path.c_str()));
	}
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(getGameManager()->loadGame(game.path.c_str()));
	}
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// A load late in a game: 100 game hours on the clock, which the loaded
// system's bodies and stations are moved on by (it must stay under 200 ms).
void BM_LoadGameHundredHours(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game(100 * 60);
	QuietStdout quiet;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(getGameManager()->loadGame(game.path.c_str()));
	}
}
BENCHMARK(BM_LoadGameHundredHours)->Unit(benchmark::kMillisecond);

// The parts of a load: the file read and checked; the saved system made
// again from its record with its clock; the nebulae of the system.
void BM_LoadGameReadAndCheck(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	for (auto _ : state)
	{
		ObjectBlobList save;
		std::string why;
		benchmark::DoNotOptimize(save.load(game.path.c_str()) && KXGameManager::checkSaveGame(save, -1, &why) &&
								 KXSaveCheck::check(save, getGameManager()->getSaveLimits(), &why));
	}
}
BENCHMARK(BM_LoadGameReadAndCheck)->Unit(benchmark::kMillisecond);

void BM_LoadGameRegeneration(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	ObjectBlobList save;
	save.load(game.path.c_str());
	KXGameManager* gm = getGameManager();
	for (auto _ : state)
	{
		gm->getSystemManager()->loadState(save.getBlob("SystemManager"));
		gm->getSystemManager()->getCurrentSystem()->advanceState(gm->getElapsedTime());
	}
}
BENCHMARK(BM_LoadGameRegeneration)->Unit(benchmark::kMillisecond);

// The start system brought to the latest clock a save may hold.
void BM_CatchUpToTheLatestClock(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	KXStarSystem* system = getGameManager()->getSystemManager()->getCurrentSystem();
	for (auto _ : state)
	{
		system->advanceState(KXSaveCheck::MAX_GAME_MINUTES);
	}
}
BENCHMARK(BM_CatchUpToTheLatestClock)->Unit(benchmark::kMillisecond);

void BM_LoadGameNebulae(benchmark::State& state)
{
	if (!openSaveBenchWindow())
	{
		state.SkipWithError("no GL window");
		return;
	}
	SaveBenchGame game;
	QuietStdout quiet;
	KXGameManager* gm = getGameManager();
	const int index = gm->getSystemManager()->getCurrentSystem()->getSystemIndex();
	for (auto _ : state)
	{
		gm->getNebulaManager()->clear();
		gm->getNebulaManager()->init(index);
	}
}
BENCHMARK(BM_LoadGameNebulae)->Unit(benchmark::kMillisecond);
} // namespace
