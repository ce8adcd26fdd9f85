// oggthread.cpp
// The music lock, the one player and the thread that keeps its stream filled.
#include "oggthread.h"

#include "OggStreamer.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
std::mutex otLock;
// Created by musicThreadInit; deleted only by musicThreadStop.
std::unique_ptr<OggStreamer> otPlayer;
std::atomic<bool> otStopRequested{false};
std::atomic<bool> otThreadRunning{false};

const std::chrono::milliseconds OT_REFILL_INTERVAL(10);

// Runs one player call under the music lock, or returns fallback when there is
// no player.
template <class Call, class Result> Result withPlayer(Call call, Result fallback)
{
	std::lock_guard<std::mutex> guard(otLock);
	if (!otPlayer)
	{
		return fallback;
	}
	return call(*otPlayer);
}

// One pass of the refill loop; the lock is only tried, never waited for.
void refillPass()
{
	std::unique_lock<std::mutex> guard(otLock, std::try_to_lock);
	if (!guard.owns_lock() || !otPlayer)
	{
		return;
	}
	if (otPlayer->update() && !otPlayer->playing())
	{
		otPlayer->playback();
	}
}
} // namespace

void musicThreadInit()
{
	// Leaving main stops the thread before OpenAL shuts itself down, so no
	// refill ever runs against a closed device.
	static bool stopAtExit = false;
	if (!stopAtExit)
	{
		stopAtExit = true;
		std::atexit(musicThreadStop);
	}
	std::lock_guard<std::mutex> guard(otLock);
	otStopRequested = false;
	if (!otPlayer)
	{
		otPlayer = std::make_unique<OggStreamer>();
	}
}

void* musicThreadStart(void* arg)
{
	otThreadRunning = true;
	while (!otStopRequested)
	{
		refillPass();
		std::this_thread::sleep_for(OT_REFILL_INTERVAL);
	}
	otThreadRunning = false;
	return nullptr;
}

void musicThreadStop()
{
	otStopRequested = true;
	while (otThreadRunning)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	std::lock_guard<std::mutex> guard(otLock);
	otPlayer.reset();
}

void otStartSong(const char* songname, bool looping)
{
	withPlayer(
		[&](OggStreamer& player)
		{
			std::printf("Starting playback of %s\n", songname);
			player.open(songname);
			player.setLooping(looping);
			return player.playback();
		},
		false);
}

void otStartSong(const char* songname, bool looping, float volume, float time)
{
	withPlayer(
		[&](OggStreamer& player)
		{
			std::printf("Starting playback of %s\n", songname);
			player.open(songname, volume, time);
			player.setLooping(looping);
			return player.playback();
		},
		false);
}

void otStopSong()
{
	// Only waits its turn: the stream plays on until otClearSong.
	std::lock_guard<std::mutex> guard(otLock);
}

void otClearSong()
{
	withPlayer(
		[](OggStreamer& player)
		{
			player.close();
			return true;
		},
		false);
}

bool otIsSongOpen()
{
	return withPlayer([](OggStreamer& player) { return player.isReady(); }, false);
}

void otSetMasterVolume(float v)
{
	withPlayer(
		[v](OggStreamer& player)
		{
			player.setMasterVolume(v);
			return true;
		},
		false);
}

float otGetMasterVolume()
{
	return withPlayer([](OggStreamer& player) { return player.getMasterVolume(); }, 0.0f);
}

void otSetTrackVolume(float v)
{
	withPlayer(
		[v](OggStreamer& player)
		{
			player.setTrackVolume(v);
			return true;
		},
		false);
}

float otGetTrackVolume()
{
	return withPlayer([](OggStreamer& player) { return player.getTrackVolume(); }, 0.0f);
}

void otSeek(float time)
{
	withPlayer(
		[time](OggStreamer& player)
		{
			player.seek(time);
			return true;
		},
		false);
}

float otGetPosition()
{
	return withPlayer([](OggStreamer& player) { return player.getPosition(); }, 0.0f);
}
