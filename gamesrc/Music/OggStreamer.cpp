// OggStreamer.cpp
// Decoding with the Vorbis file library into two OpenAL buffers that the
// music thread keeps queued.
#include "OggStreamer.h"

#include "Support/filehelper.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
const int OGG_BUFFER_SIZE = 0x20000;
// Decoding errors in a row after which a fill gives up; a damaged or closed
// stream can fail at the same place forever.
const int OGG_MAX_DECODE_ERRORS = 8;
} // namespace

OggStreamer::OggStreamer()
	: data(OGG_BUFFER_SIZE)
{
	std::memset(&oggStream, 0, sizeof(oggStream));
	init();
}

OggStreamer::~OggStreamer()
{
	release();
}

void OggStreamer::init()
{
	alGenBuffers(2, buffers);
	check();
	alGenSources(1, &source);
	check();
	hasSource = alIsSource(source) == AL_TRUE;
	if (!hasSource)
	{
		// Without an audio device songs still open and seek, but stay silent.
		std::printf("Could not make the music source; music is off\n");
		return;
	}
	alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
	alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
	alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
	alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
	alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
}

void OggStreamer::release()
{
	close();
	if (!hasSource)
	{
		return;
	}
	alDeleteSources(1, &source);
	check();
	alDeleteBuffers(2, buffers);
	check();
}

void OggStreamer::open(const char* filename)
{
	openFile(filename, 1.0f);
}

void OggStreamer::open(const char* filename, float volume_in, float time_in)
{
	if (openFile(filename, volume_in))
	{
		std::printf("Seeking to %f\n", time_in);
		seek(time_in);
	}
}

bool OggStreamer::openFile(const char* filename, float volume_in)
{
	if (ready)
	{
		close();
	}
	// Only a regular file: opening a pipe would stall the caller, who holds
	// the music lock. Streamed, so any size.
	FileOpen opened;
	FileHandle file = openRegularFile(filename, &opened, std::numeric_limits<size_t>::max());
	if (opened == FileOpen::REFUSED)
	{
		return false;
	}
	int result = file ? ov_open(file.get(), &oggStream, nullptr, 0) : -1;
	if (result == 0)
	{
		// The stream closes the file in ov_clear.
		file.release();
	}
	if (result < 0)
	{
		std::printf("Could not open Ogg stream. %s\n", errorString(result));
		std::memset(&oggStream, 0, sizeof(oggStream));
		return false;
	}
	vorbisInfo = ov_info(&oggStream, -1);
	vorbisComment = ov_comment(&oggStream, -1);
	format = vorbisInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
	trackVolume = volume_in;
	alSourcef(source, AL_GAIN, trackVolume * masterVolume);
	ready = true;
	return true;
}

void OggStreamer::close()
{
	ready = false;
	alSourceStop(source);
	empty();
	ov_clear(&oggStream);
	vorbisInfo = nullptr;
	vorbisComment = nullptr;
}

bool OggStreamer::playback()
{
	if (playing())
	{
		return true;
	}
	if (!ready || !hasSource)
	{
		return false;
	}
	// After the source ran dry the music thread has already refilled and
	// queued the buffers again: play those instead of queueing them twice.
	ALint queued = 0;
	alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
	if (queued == 0)
	{
		if (!stream(buffers[0]))
		{
			return false;
		}
		alSourceQueueBuffers(source, 1, &buffers[0]);
		if (stream(buffers[1]))
		{
			alSourceQueueBuffers(source, 1, &buffers[1]);
		}
	}
	alSourcePlay(source);
	return true;
}

bool OggStreamer::playing() const
{
	ALint state = AL_STOPPED;
	alGetSourcei(source, AL_SOURCE_STATE, &state);
	return state == AL_PLAYING;
}

bool OggStreamer::update()
{
	if (!ready || !hasSource)
	{
		return false;
	}
	ALint processed = 0;
	alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
	bool active = true;
	while (processed-- > 0)
	{
		ALuint buffer = 0;
		alSourceUnqueueBuffers(source, 1, &buffer);
		check();
		// At the end of a song that does not loop the finished buffer stays
		// out of the queue, so the song comes to rest instead of repeating.
		active = stream(buffer);
		if (active)
		{
			alSourceQueueBuffers(source, 1, &buffer);
			check();
		}
	}
	return active;
}

int OggStreamer::decodeFill()
{
	int size = 0;
	int errors = 0;
	while (size < OGG_BUFFER_SIZE)
	{
		int section = 0;
		long result = ov_read(&oggStream, data.data() + size, OGG_BUFFER_SIZE - size, 0, 2, 1, &section);
		if (result > 0)
		{
			size += static_cast<int>(result);
			errors = 0;
		}
		else if (result == 0)
		{
			break;
		}
		else
		{
			std::printf("! %s\n", errorString(static_cast<int>(result)));
			// A hole in the data is skipped; anything else, or too many in a
			// row, ends the fill with what was decoded.
			if (result != OV_HOLE || ++errors >= OGG_MAX_DECODE_ERRORS)
			{
				break;
			}
		}
	}
	return size;
}

bool OggStreamer::stream(ALuint buffer)
{
	if (!ready)
	{
		return false;
	}
	int size = decodeFill();
	if (size == 0 && looping)
	{
		ov_time_seek(&oggStream, 0.0);
		size = decodeFill();
	}
	if (size == 0)
	{
		return false;
	}
	alBufferData(buffer, format, data.data(), size, static_cast<ALsizei>(vorbisInfo->rate));
	check();
	return true;
}

void OggStreamer::empty()
{
	ALint queued = 0;
	alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
	while (queued-- > 0)
	{
		ALuint buffer = 0;
		alSourceUnqueueBuffers(source, 1, &buffer);
		check();
	}
}

void OggStreamer::check()
{
	ALenum error = alGetError();
	if (error != AL_NO_ERROR)
	{
		std::printf("OpenAL error was raised (%i = %s).\n", error, errorString(error));
	}
}

const char* OggStreamer::errorString(int code)
{
	switch (code)
	{
	case OV_EREAD:
		return "Read from media.";
	case OV_EFAULT:
		return "Internal logic fault (bug or heap/stack corruption.";
	case OV_ENOTVORBIS:
		return "Not Vorbis data.";
	case OV_EBADHEADER:
		return "Invalid Vorbis header.";
	case OV_EVERSION:
		return "Vorbis version mismatch.";
	default:
		return "Unknown Ogg error.";
	}
}

void OggStreamer::display() const
{
	if (!ready)
	{
		return;
	}
	std::printf("version         %i\n", vorbisInfo->version);
	std::printf("channels        %i\n", vorbisInfo->channels);
	std::printf("rate (hz)       %ld\n", vorbisInfo->rate);
	std::printf("bitrate upper   %ld\n", vorbisInfo->bitrate_upper);
	std::printf("bitrate nominal %ld\n", vorbisInfo->bitrate_nominal);
	std::printf("bitrate lower   %ld\n", vorbisInfo->bitrate_lower);
	std::printf("bitrate window  %ld\n\n", vorbisInfo->bitrate_window);
	std::printf("vendor %s\n", vorbisComment->vendor);
	for (int i = 0; i < vorbisComment->comments; i++)
	{
		std::printf("   %s\n", vorbisComment->user_comments[i]);
	}
}

void OggStreamer::applyGain()
{
	if (playing())
	{
		alSourcef(source, AL_GAIN, trackVolume * masterVolume);
	}
}

void OggStreamer::setMasterVolume(float v)
{
	masterVolume = v;
	applyGain();
}

void OggStreamer::setTrackVolume(float v)
{
	trackVolume = v;
	applyGain();
}

void OggStreamer::seek(float time)
{
	if (ready)
	{
		ov_time_seek(&oggStream, time);
	}
}

float OggStreamer::getPosition()
{
	if (!ready)
	{
		return 0.0f;
	}
	return static_cast<float>(ov_time_tell(&oggStream));
}
