// music.h
// What the rest of the game uses to play music. Each call takes the music lock
// for one call of the music thread's player (see oggthread.h); paths are full
// file paths (loadFromHomeDir). Close the previous song with cleanupMusic
// before starting another.
#pragma once

// Opens a song and starts it, at full track volume, or at volume after seeking
// to time seconds. A song that cannot be opened prints a message and nothing
// plays.
void startSong(const char* filename, bool looping);
void startSong(const char* filename, bool looping, float volume, float time);
// Waits for the music lock and does nothing else: the song plays on.
void stopMusic();
// Does nothing.
void pauseMusic();
// Silences and closes the song; harmless when none is open.
void cleanupMusic();
// True while a song is open (started and not cleaned up, and its file opened).
bool isSongOpen();
// The player's music volume and the song's own volume, 0..1; the stream's gain
// is their product, applied at once while a song plays.
void setMasterVolume(float v);
float getMasterVolume();
void setTrackVolume(float v);
float getTrackVolume();
// Position in the open song, in seconds.
void seekSong(float time);
float getSongPosition();
