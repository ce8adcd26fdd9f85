// GLCalls.h
// Counts the GL calls that cost the driver most per frame: draws and texture
// binds. The benchmark program puts its own glDrawArrays and glBindTexture in
// front of the GL library's, so the game's calls pass through the counters.
#pragma once

struct GLCallCount
{
	long draws = 0;
	long binds = 0;
};

// The calls counted since the program started (main thread only).
GLCallCount glCallsSoFar();
