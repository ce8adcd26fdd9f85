// OggStreamer.h
// The music player: one Ogg Vorbis song streamed through one OpenAL source fed
// by two buffers that take turns.
#pragma once

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <vector>

// The music thread module owns the one player (see oggthread.h) and reaches it
// only under the music lock; the player itself is not thread-safe. OpenAL must
// have a current context when it is created. The source is relative to the
// listener with no roll-off, so music is never placed or attenuated; its gain
// is always trackVolume times masterVolume.
class OggStreamer
{
public:
	// Makes the two buffers and the source; no song is open.
	OggStreamer();
	virtual ~OggStreamer();
	OggStreamer(const OggStreamer&) = delete;
	OggStreamer& operator=(const OggStreamer&) = delete;

	// Opens a song at full track volume, or at volume_in after seeking to
	// time_in seconds. A file that cannot be opened prints "Could not open Ogg
	// stream. ..." and leaves the player closed. A song already open is closed
	// first.
	void open(const char* filename);
	void open(const char* filename, float volume_in, float time_in);
	// Stops the source, takes its buffers back and closes the song.
	void close();
	// Queues the first audio of the song and starts the source; true when it
	// plays. False when no song is open, nothing could be decoded or there is
	// no audio device.
	bool playback();
	bool playing() const;
	// Refills the buffers that the source has finished with; false when no song
	// is open or a refill found nothing more to play.
	bool update();
	// True while a song is open.
	bool isReady() const { return ready; }

	// Prints the open song's stream information and comments.
	void display() const;

	void setMasterVolume(float v);
	float getMasterVolume() const { return masterVolume; }
	void setTrackVolume(float v);
	float getTrackVolume() const { return trackVolume; }
	// Position in the open song, in seconds (0 when none is open).
	void seek(float time);
	float getPosition();
	void setLooping(bool looping_in) { looping = looping_in; }
	bool getLooping() const { return looping; }

	// The text of a Vorbis file library error code.
	static const char* errorString(int code);

private:
	friend class OggStreamerTest; // reads the source's state

	void init();
	void release();
	// Opens the decoder and sets format, track volume and gain; false (with a
	// message) when the file is no readable Ogg Vorbis song.
	bool openFile(const char* filename, float volume_in);
	// Decodes up to one buffer's worth into data and hands it to buffer.
	bool stream(ALuint buffer);
	// Decodes into data until it is full or the song ends; the byte count.
	int decodeFill();
	// Unqueues every buffer queued on the source.
	void empty();
	// Prints a pending OpenAL error.
	static void check();
	void applyGain();

	std::vector<char> data; // one buffer fill of decoded samples
	OggVorbis_File oggStream;
	vorbis_info* vorbisInfo = nullptr;
	vorbis_comment* vorbisComment = nullptr;
	ALuint buffers[2] = {0, 0};
	ALuint source = 0;
	ALenum format = AL_FORMAT_STEREO16;
	bool looping = false;
	bool ready = false;
	bool hasSource = false; // false without an audio device: nothing is played
	float masterVolume = 1.0f;
	float trackVolume = 1.0f;
};
