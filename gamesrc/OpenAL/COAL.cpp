// COAL.cpp
// The sound-effect manager: device and context, the source pool, buffers and
// their names.
#include "COAL.h"

#include "coalhelper.h"

#include <algorithm>
#include <cstdio>

namespace
{
const int COAL_NUM_SOURCES = 32;
const unsigned int COAL_NO_SOUND = static_cast<unsigned int>(-1);
} // namespace

COAL::~COAL()
{
	// Buffers and sources go while their context is still current.
	if (!sources.empty())
	{
		for (ALuint source : sources)
		{
			alSourceStop(source);
		}
		alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
	}
	for (unsigned int id : sessionIDs)
	{
		deleteBuffer(id);
	}
	for (unsigned int id : namedSoundIDs)
	{
		deleteBuffer(id);
	}
	if (mContext)
	{
		if (alcGetCurrentContext() == mContext)
		{
			alcMakeContextCurrent(nullptr);
		}
		alcDestroyContext(mContext);
	}
	if (mDevice)
	{
		alcCloseDevice(mDevice);
	}
}

void COAL::init()
{
	mDevice = alcOpenDevice(nullptr);
	if (mDevice)
	{
		mContext = alcCreateContext(mDevice, nullptr);
		alcMakeContextCurrent(mContext);
	}
	if (!mContext)
	{
		std::printf("Could not open the audio device; sound effects are off\n");
		return;
	}
	sources.assign(COAL_NUM_SOURCES, 0);
	alGenSources(COAL_NUM_SOURCES, sources.data());
	if (alGetError() != AL_NO_ERROR)
	{
		std::printf("Could not make %i audio sources; sound effects are off\n", COAL_NUM_SOURCES);
		sources.clear();
	}
}

unsigned int COAL::loadSound(const char* soundfile)
{
	int format = 0;
	int size = 0;
	int freq = 0;
	std::unique_ptr<char[]> data = loadWAV(soundfile, &format, &size, &freq);
	if (!data)
	{
		std::printf("Couldn't load audio file! (%s)\n", soundfile);
		return 0;
	}
	// OpenAL takes whole 16-bit frames only.
	int frameBytes = format == AL_FORMAT_STEREO16 ? 4 : 2;
	size -= size % frameBytes;

	ALuint bufferID = 0;
	alGetError();
	alGenBuffers(1, &bufferID);
	if (alGetError() != AL_NO_ERROR)
	{
		// No sound device (no context) lands here too.
		std::printf("Couldn't load audio file! (%s: no audio buffer)\n", soundfile);
		return 0;
	}
	alBufferData(bufferID, format, data.get(), size, freq);
	if (trackSessionSounds)
	{
		sessionIDs.push_back(bufferID);
	}
	return bufferID;
}

unsigned int COAL::loadSound(const char* soundfile, const char* name)
{
	unsigned int bufferID = loadSound(soundfile);
	if (bufferID != 0)
	{
		namedSounds.emplace_back(name);
		namedSoundIDs.push_back(bufferID);
	}
	return bufferID;
}

unsigned int COAL::getNamedSound(const char* soundName) const
{
	for (size_t i = 0; i < namedSounds.size(); i++)
	{
		if (namedSounds[i] == soundName)
		{
			return namedSoundIDs[i];
		}
	}
	return COAL_NO_SOUND;
}

int COAL::playSound(unsigned int bufferID, bool looping)
{
	return startSource(bufferID, 1.0f, 1.0f, looping);
}

int COAL::playSound(unsigned int bufferID, float pitch)
{
	return startSource(bufferID, pitch, 1.0f, false);
}

int COAL::playSound(unsigned int bufferID, float pitch, float gain)
{
	return startSource(bufferID, pitch, gain, false);
}

int COAL::startSource(unsigned int bufferID, float pitch, float gain, bool looping)
{
	if (playObserver)
	{
		playObserver(bufferID);
	}
	if (muted)
	{
		return -1;
	}
	int sourceID = getFreeSource();
	// A source keeps its last buffer when handed an id that is no buffer, so a
	// failed load or lookup must not reach it: it would replay an old sound.
	if (sourceID == -1 || bufferID == 0 || bufferID == COAL_NO_SOUND || !alIsBuffer(bufferID))
	{
		return -1;
	}
	ALuint source = static_cast<ALuint>(sourceID);
	alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferID));
	alSourcef(source, AL_PITCH, pitch);
	alSourcef(source, AL_GAIN, volume * gain);
	alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
	alSourcePlay(source);
	return sourceID;
}

void COAL::stopSound(int sourceID)
{
	if (sourceID == -1)
	{
		return;
	}
	alSourcei(static_cast<ALuint>(sourceID), AL_LOOPING, AL_FALSE);
	alSourceStop(static_cast<ALuint>(sourceID));
}

bool COAL::soundPlaying(int sourceID) const
{
	if (sourceID == -1)
	{
		return false;
	}
	ALint state = AL_STOPPED;
	alGetSourcei(static_cast<ALuint>(sourceID), AL_SOURCE_STATE, &state);
	return state == AL_PLAYING;
}

void COAL::clearSession()
{
	// OpenAL refuses to delete a buffer that a source still holds, even an
	// idle one: let go of the session's sounds first.
	for (ALuint source : sources)
	{
		ALint attached = 0;
		alGetSourcei(source, AL_BUFFER, &attached);
		if (attached != 0 &&
			std::find(sessionIDs.begin(), sessionIDs.end(), static_cast<unsigned int>(attached)) != sessionIDs.end())
		{
			alSourceStop(source);
			alSourcei(source, AL_BUFFER, 0);
		}
	}
	for (unsigned int id : sessionIDs)
	{
		deleteBuffer(id);
	}
	sessionIDs.clear();
}

int COAL::getFreeSource() const
{
	for (ALuint source : sources)
	{
		ALint state = AL_PLAYING;
		alGetSourcei(source, AL_SOURCE_STATE, &state);
		if (state != AL_PLAYING)
		{
			return static_cast<int>(source);
		}
	}
	return -1;
}

void COAL::deleteBuffer(unsigned int bufferID)
{
	if (bufferID != 0 && alIsBuffer(bufferID))
	{
		ALuint id = bufferID;
		alDeleteBuffers(1, &id);
	}
}
