// oggthread.h
// The music thread and the music lock: the one OggStreamer is reached only
// through these functions, each of which holds the lock for one player call.
#pragma once

// Creates the music lock's player. OpenAL must have a current context (start
// the sound-effect manager first). Calling it again while a player exists does
// nothing. The thread is also stopped when the process exits normally.
void musicThreadInit();
// The music thread's body: every 10 ms it tries the music lock and, when it is
// free, refills the stream and restarts a source that ran dry. Start it once,
// e.g. std::thread(musicThreadStart, nullptr).detach() or pthread_create; the
// argument is not used. Returns after musicThreadStop().
void* musicThreadStart(void* arg);
// Ends the music thread's loop, waits until its body has returned, and closes
// and deletes the player (later music calls do nothing). Call it before the
// process ends, so that no refill runs while OpenAL shuts down (an exit does
// this by itself).
void musicThreadStop();

// One player call each, under the music lock; without a player they do nothing
// (and the getters return 0, or false).
void otStartSong(const char* songname, bool looping);
void otStartSong(const char* songname, bool looping, float volume, float time);
void otStopSong();
void otClearSong();
bool otIsSongOpen();
void otSetMasterVolume(float v);
float otGetMasterVolume();
void otSetTrackVolume(float v);
float otGetTrackVolume();
void otSeek(float time);
float otGetPosition();
