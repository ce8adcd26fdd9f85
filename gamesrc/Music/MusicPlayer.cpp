// MusicPlayer.cpp
#include "MusicPlayer.h"

#include "music.h"

// Each method forwards to the free music function of the same name; the :: prefix calls that
// function instead of this member.
void MusicPlayer::startSong(const char* filename, bool looping, float volume, float time)
{
	::startSong(filename, looping, volume, time);
}

void MusicPlayer::stopMusic()
{
	::stopMusic();
}

void MusicPlayer::cleanupMusic()
{
	::cleanupMusic();
}

bool MusicPlayer::isSongOpen()
{
	return ::isSongOpen();
}

void MusicPlayer::setTrackVolume(float v)
{
	::setTrackVolume(v);
}

float MusicPlayer::getSongPosition()
{
	return ::getSongPosition();
}
