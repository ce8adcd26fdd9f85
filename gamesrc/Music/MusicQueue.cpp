// MusicQueue.cpp
// The request queue, the song list and the per-frame cross-fade.
#include "MusicQueue.h"

#include "Support/texthelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const char* const SONG_TYPE_NAMES[] = {"SONG_TYPE_STATION", "SONG_TYPE_SPACE", "SONG_TYPE_ACTION", "SONG_TYPE_BATTLE"};
const char* const TECH_NAMES[] = {"TECH_LOW", "TECH_AGRARIAN", "TECH_MINING", "TECH_INDUSTRIAL", "TECH_HIGH"};

// The star systems' tech names, for a queue made before the star-system
// manager can be asked.
int techIndexOfName(const char* name)
{
	for (int i = 0; i < 5; i++)
	{
		if (std::strcmp(name, TECH_NAMES[i]) == 0)
		{
			return i;
		}
	}
	return -1;
}
} // namespace

MusicQueue::MusicQueue(MusicPlayer* player_in, TechIndexLookup techIndex_in)
	: player(player_in ? player_in : &defaultPlayer)
	, techIndex(techIndex_in ? techIndex_in : techIndexOfName)
{
	songQueue.fill(-1);
	songPriority.fill(-1);
	queueID.fill(-1);
	songRemoved.fill(false);
	fadeTime.fill(0.0f);
	loadSongs();
}

bool MusicQueue::loadSongs()
{
	std::string text;
	if (!loadTextFile("/assets/music/music.txt", text))
	{
		loadSongsFromText("");
		return false;
	}
	loadSongsFromText(text);
	return true;
}

void MusicQueue::loadSongsFromText(const std::string& text)
{
	songTitles.clear();
	songFiles.clear();
	songPosition.clear();
	songType.clear();
	songSystem.clear();
	// Splitting at both line-end characters reads CR LF files like LF ones.
	for (const std::string& line : splitString(text.c_str(), "\r\n"))
	{
		std::vector<std::string> fields = splitString(line.c_str(), ",");
		if (fields.size() < 4)
		{
			std::printf("Skipping song list line \"%s\": it needs four fields\n", line.c_str());
			continue;
		}
		songTitles.push_back(fields[0]);
		songFiles.push_back(loadFromHomeDir(("/assets/music/" + fields[1] + ".ogg").c_str()));
		songPosition.push_back(0.0f);
		songType.push_back(getSongTypeFromName(fields[2].c_str()));
		songSystem.push_back(techIndex(fields[3].c_str()));
	}
}

int MusicQueue::getSongTypeFromName(const char* songTypeName)
{
	for (int i = 0; i < 4; i++)
	{
		if (std::strcmp(songTypeName, SONG_TYPE_NAMES[i]) == 0)
		{
			return i;
		}
	}
	return -1;
}

int MusicQueue::getSongIDFromTech(int techType, int songType_in) const
{
	for (size_t i = 0; i < songType.size(); i++)
	{
		if (songType[i] == songType_in && songSystem[i] == techType && songType_in != -1 && techType != -1)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

int MusicQueue::addSongToQueue(int songID, int priority)
{
	if (numQueuedSongs >= MAX_QUEUED_SONGS)
	{
		return -1;
	}
	int id = getNewQueueID();
	songQueue[numQueuedSongs] = songID;
	songPriority[numQueuedSongs] = priority;
	queueID[numQueuedSongs] = id;
	songRemoved[numQueuedSongs] = false;
	fadeTime[numQueuedSongs] = 0.0f;
	numQueuedSongs++;
	return id;
}

int MusicQueue::addSongToQueue(const char* title, int priority)
{
	return -1;
}

int MusicQueue::getNewQueueID() const
{
	for (;;)
	{
		int id = std::rand();
		bool taken = false;
		for (int i = 0; i < numQueuedSongs; i++)
		{
			taken = taken || queueID[i] == id;
		}
		if (!taken)
		{
			return id;
		}
	}
}

void MusicQueue::removeSongFromQueue(int queueID_in, float fadeTime_in)
{
	for (int i = 0; i < numQueuedSongs; i++)
	{
		if (queueID[i] == queueID_in)
		{
			songRemoved[i] = true;
			// A negative delay would keep the request forever.
			fadeTime[i] = fadeTime_in > 0.0f ? fadeTime_in : 0.0f;
			return;
		}
	}
}

void MusicQueue::clearAllSongs()
{
	numQueuedSongs = 0;
}

void MusicQueue::removeQueued(int index)
{
	for (int i = index; i + 1 < numQueuedSongs; i++)
	{
		songQueue[i] = songQueue[i + 1];
		songPriority[i] = songPriority[i + 1];
		queueID[i] = queueID[i + 1];
		songRemoved[i] = songRemoved[i + 1];
		fadeTime[i] = fadeTime[i + 1];
	}
	numQueuedSongs--;
}

void MusicQueue::processWithdrawals(float dt)
{
	for (int i = 0; i < numQueuedSongs; i++)
	{
		if (songRemoved[i] && fadeTime[i] > 0.0f)
		{
			fadeTime[i] -= dt;
			if (fadeTime[i] < 0.0f)
			{
				fadeTime[i] = 0.0f;
			}
		}
		if (songRemoved[i] && fadeTime[i] == 0.0f)
		{
			std::printf("Found song, removing it!\n");
			removeQueued(i);
			i--; // the request that moved down is looked at next
		}
	}
}

void MusicQueue::fade(float dt)
{
	if (currentlyPlayingSongFade == 0.0f)
	{
		return;
	}
	currentlyPlayingSongVolume += currentlyPlayingSongFade * dt;
	if (currentlyPlayingSongFade > 0.0f && currentlyPlayingSongVolume >= 1.0f)
	{
		currentlyPlayingSongVolume = 1.0f;
		currentlyPlayingSongFade = 0.0f;
	}
	else if (currentlyPlayingSongFade < 0.0f && currentlyPlayingSongVolume <= 0.0f)
	{
		currentlyPlayingSongVolume = 0.0f;
		currentlyPlayingSongFade = 0.0f;
	}
	player->setTrackVolume(currentlyPlayingSongVolume);
}

void MusicQueue::stopCurrentSong()
{
	// Only an open player knows where the song is; a song whose file failed to
	// open keeps the position it had.
	if (player->isSongOpen())
	{
		songPosition[static_cast<size_t>(currentlyPlayingSong)] = player->getSongPosition();
	}
	player->stopMusic();
	player->cleanupMusic();
	currentlyPlayingSong = -1;
}

void MusicQueue::beginSong(int songID, int priority)
{
	currentlyPlayingSong = songID;
	currentlyPlayingSongFade = 2.0f;
	currentlyPlayingSongPriority = priority;
	size_t song = static_cast<size_t>(songID);
	player->startSong(songFiles[song].c_str(), true, 0.0f, songPosition[song]);
}

void MusicQueue::process(float elapsed)
{
	float dt = elapsed / 1000.0f;
	processWithdrawals(dt);

	// The first request of the highest priority wins.
	bool playingSongQueued = false;
	int highestPrioritySong = -1;
	int highestPriority = -1;
	for (int i = 0; i < numQueuedSongs; i++)
	{
		if (currentlyPlayingSong != -1 && songQueue[i] == currentlyPlayingSong)
		{
			playingSongQueued = true;
		}
		if (songPriority[i] > highestPriority)
		{
			highestPriority = songPriority[i];
			highestPrioritySong = songQueue[i];
		}
	}

	// An outranked song fades out over a second, an unrequested one over half
	// a second; the same song asked for more urgently just keeps playing.
	int newSong = -1;
	if (currentlyPlayingSongPriority < highestPriority)
	{
		if (currentlyPlayingSong == highestPrioritySong)
		{
			currentlyPlayingSongPriority = highestPriority;
		}
		else
		{
			newSong = highestPrioritySong;
			currentlyPlayingSongFade = -1.0f;
		}
	}
	if (!playingSongQueued)
	{
		newSong = highestPrioritySong;
		currentlyPlayingSongFade = -2.0f;
	}

	fade(dt);

	// A song is switched only at silence. One that is fading in is not
	// stopped, even by a frame that took no time.
	if (currentlyPlayingSongVolume == 0.0f && currentlyPlayingSong != -1 && currentlyPlayingSongFade <= 0.0f)
	{
		stopCurrentSong();
	}
	if (currentlyPlayingSongVolume == 0.0f && newSong >= 0 && newSong < getNumSongs())
	{
		beginSong(newSong, highestPriority);
	}
}
