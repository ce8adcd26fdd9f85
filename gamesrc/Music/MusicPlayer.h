// MusicPlayer.h
// The music queue's way to the player on the music thread: each call is one of
// the music functions (music.h). Tests derive from it to watch the queue.
#pragma once

class MusicPlayer
{
public:
	MusicPlayer() = default;
	virtual ~MusicPlayer() = default;

	// Opens a song and starts it at track volume volume from time seconds.
	virtual void startSong(const char* filename, bool looping, float volume, float time);
	virtual void stopMusic();
	virtual void cleanupMusic();
	// True while a song is open; a song whose file failed to open never is.
	virtual bool isSongOpen();
	virtual void setTrackVolume(float v);
	// Seconds into the open song.
	virtual float getSongPosition();
};
