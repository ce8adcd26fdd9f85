// fuzz_music.cpp
// The music list: read by the music queue, and each kind of song asked for
// every tech type as the system ships ask for them.
#include "Music/MusicQueue.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	MusicQueue queue;
	queue.loadSongsFromText(std::string(reinterpret_cast<const char*>(data), size));
	for (int tech = -1; tech <= 5; tech++)
	{
		for (int kind = -1; kind <= 4; kind++)
		{
			int song = queue.getSongIDFromTech(tech, kind);
			if (song >= 0)
			{
				queue.addSongToQueue(song, kind);
			}
		}
	}
	queue.process(16);
	return 0;
}
