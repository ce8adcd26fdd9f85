// music.cpp
// The game's music calls, forwarded to the music thread's player.
#include "music.h"

#include "oggthread.h"

void startSong(const char* filename, bool looping)
{
	// Any failure to open or decode is printed by the player; whether playback started is not
	// passed back to the caller.
	otStartSong(filename, looping);
}

void startSong(const char* filename, bool looping, float volume, float time)
{
	otStartSong(filename, looping, volume, time);
}

void stopMusic()
{
	otStopSong();
}

void pauseMusic()
{
}

void cleanupMusic()
{
	// After this the refill thread's update returns false, so nothing is refilled until a new song
	// opens.
	otClearSong();
}

bool isSongOpen()
{
	return otIsSongOpen();
}

void setMasterVolume(float v)
{
	otSetMasterVolume(v);
}

float getMasterVolume()
{
	return otGetMasterVolume();
}

void setTrackVolume(float v)
{
	otSetTrackVolume(v);
}

float getTrackVolume()
{
	return otGetTrackVolume();
}

void seekSong(float time)
{
	otSeek(time);
}

float getSongPosition()
{
	return otGetPosition();
}
