// COAL.h
// The sound-effect manager: the OpenAL device and context, a pool of 32
// sources, sound buffers loaded from WAV files (optionally under a name) and
// the effects volume.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Start-up creates the one COAL before anything else touches OpenAL and hands
// it to the configuration; it lives until the process ends. Main thread only.
// A sound is its OpenAL buffer id; a playing sound is the source id that
// playSound returns. Every effect plays at the listener, unattenuated.
class COAL
{
public:
	// No OpenAL calls until init().
	COAL() = default;
	virtual ~COAL();
	COAL(const COAL&) = delete;
	COAL& operator=(const COAL&) = delete;

	// Opens the default device, makes one context current on it and makes the
	// 32 sources. Without a device nothing will sound (a message is printed).
	void init();

	// Loads a WAV file into a new buffer; 0 (after "Couldn't load audio file!"
	// and the file's path) when the file cannot be read or no buffer can be
	// made, as without a sound device. The second form also registers the buffer
	// under name; a name may be registered more than once.
	unsigned int loadSound(const char* soundfile);
	unsigned int loadSound(const char* soundfile, const char* name);
	// The buffer of the first sound registered as soundName; -1 (all bits set)
	// when there is none.
	unsigned int getNamedSound(const char* soundName) const;

	// Plays a buffer on the first idle source at gain volume (times gain) and
	// returns the source, or -1 when muted, when all 32 sources are playing, or
	// when bufferID is no sound (0 or -1 from a failed load or lookup).
	int playSound(unsigned int bufferID, bool looping);
	int playSound(unsigned int bufferID, float pitch);
	int playSound(unsigned int bufferID, float pitch, float gain);
	// Stops a source that playSound returned (looping off first); -1 is ignored.
	void stopSound(int sourceID);
	// False for -1.
	bool soundPlaying(int sourceID) const;

	// The effects volume 0..1, applied to sounds started afterwards.
	void setVolume(float v) { volume = v; }
	float getVolume() const { return volume; }
	void setMuted(bool m) { muted = m; }
	bool isMuted() const { return muted; }

	// Watches every playSound call, with the buffer asked for, whether it
	// then plays or not (the tests count the sounds the game asks for).
	using PlayObserver = std::function<void(unsigned int bufferID)>;
	void setPlayObserver(PlayObserver observer) { playObserver = std::move(observer); }

	// Between startSession and endSession every loaded buffer is recorded;
	// clearSession deletes the recorded buffers (names that refer to them stay
	// registered and then play nothing).
	void startSession() { trackSessionSounds = true; }
	void endSession() { trackSessionSounds = false; }
	void clearSession();

private:
	// The first source, in creation order, that is not playing; -1 when none.
	int getFreeSource() const;
	// Sets up and starts an idle source; -1 when the sound cannot be played.
	int startSource(unsigned int bufferID, float pitch, float gain, bool looping);
	// Deletes a buffer once, skipping ids that are already gone.
	static void deleteBuffer(unsigned int bufferID);

	ALCcontext* mContext = nullptr;
	ALCdevice* mDevice = nullptr;
	std::vector<ALuint> sources; // the pool, 32 after init
	float volume = 1.0f;
	bool muted = false;
	bool trackSessionSounds = false;
	std::vector<unsigned int> sessionIDs;
	std::vector<std::string> namedSounds; // parallel to namedSoundIDs
	std::vector<unsigned int> namedSoundIDs;
	PlayObserver playObserver;
};
