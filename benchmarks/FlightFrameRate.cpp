// FlightFrameRate.cpp
// The frame rate in flight as a player gets it: the game's own start-up, a
// new game, then the main loop with its real clock, buffer swaps and event
// polling for a number of seconds, in a 1280x720 window (run it under Xvfb).
// Prints the frames drawn in each second, their median, the main thread's
// processor time per drawn frame (the renderer's own threads fill the
// pixels) and the page faults per frame (memory the allocator gave back to
// the system and fetched again). scripts/flight-fps.sh repeats it.
//   vantrel_flight_fps [SECONDS]
#include "BenchSupport.h"
#include "Events/TQEventQueue.h"
#include "KX/KXSpaceflightManager.h"
#include "SDL/SDLInputTranslator.h"
#include "SDL/VantrelSDLInit.h"
#include "linuxhelper.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace
{
constexpr int W = 1280;
constexpr int H = 720;
// Flight runs this long before the counting starts.
constexpr unsigned int WARM_UP_MS = 3000;

double threadSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One pass of the main loop: a frame when one is due, its swap, the events.
void loopOnce(KXSpaceflightManager& flight, SDLInputTranslator& input, int& drawn)
{
	flight.draw();
	if (flight.isDrawUpdate())
	{
		SDL_GL_SwapBuffers();
		drawn++;
	}
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		input.translate(event);
	}
}

long pageFaults()
{
	rusage use{};
	getrusage(RUSAGE_SELF, &use);
	return use.ru_minflt + use.ru_majflt;
}

double median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	const size_t n = v.size();
	return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

int measure(int seconds)
{
	{
		QuietStdout quiet;
		if (!startVantrelServices(W, H))
		{
			std::fprintf(stderr, "vantrel_flight_fps: no GL window\n");
			return 1;
		}
	}
	std::vector<double> perSecond;
	double mainSeconds = 0.0;
	long faults = 0;
	int counted = 0;
	{
		QuietStdout quiet;
		KXSpaceflightManager flight(0, 0);
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		SDLInputTranslator input(getEventQueue(), getSpinLock());
		input.setScreenHeight(H);
		flight.startNewGame();

		int drawn = 0;
		const unsigned int start = SDL_GetTicks();
		while (SDL_GetTicks() - start < WARM_UP_MS)
		{
			loopOnce(flight, input, drawn);
		}
		const double mainStart = threadSeconds();
		const long faultsStart = pageFaults();
		for (int s = 0; s < seconds; s++)
		{
			drawn = 0;
			const unsigned int from = SDL_GetTicks();
			while (SDL_GetTicks() - from < 1000)
			{
				loopOnce(flight, input, drawn);
			}
			perSecond.push_back(drawn);
			counted += drawn;
		}
		mainSeconds = threadSeconds() - mainStart;
		faults = pageFaults() - faultsStart;
	}
	std::printf("frames per second:");
	for (double f : perSecond)
	{
		std::printf(" %.0f", f);
	}
	const double frames = counted > 0 ? counted : 1.0;
	std::printf("\nmedian fps %.1f, main thread %.2f ms per frame, %.1f page faults per frame\n", median(perSecond),
				1000.0 * mainSeconds / frames, static_cast<double>(faults) / frames);
	return 0;
}
} // namespace

int main(int argc, char* argv[])
{
	const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
	// The run leaves by _Exit (the music thread never ends) unless the game
	// gives up sooner; its user folder, galaxy cache and all, goes either way.
	return runInOwnUserFolder([seconds] { return measure(seconds); });
}
