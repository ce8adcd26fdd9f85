// MusicQueue.h
// Decides which song plays: game code queues requests for songs with a
// priority and withdraws them later; once a frame the queue cross-fades to the
// highest request's song, remembering where each song stopped so that it
// resumes there.
#pragma once

#include "MusicPlayer.h"

#include <array>
#include <string>
#include <vector>

// Song kinds.
constexpr int SONG_TYPE_STATION = 0;
constexpr int SONG_TYPE_SPACE = 1;
constexpr int SONG_TYPE_ACTION = 2;
constexpr int SONG_TYPE_BATTLE = 3;

// Request priorities.
constexpr int SONG_PRIORITY_NORMAL = 0;
constexpr int SONG_PRIORITY_ELEVATED = 1;
constexpr int SONG_PRIORITY_HIGH = 2;
constexpr int SONG_PRIORITY_ICONIC = 3;

// Turns a tech name of the song list ("TECH_LOW" .. "TECH_HIGH") into a star
// system's tech type 0..4; any other name gives a value that no system has.
// The star-system manager's static getTechIndex has this shape.
using TechIndexLookup = int (*)(const char* techName);

// The flight manager owns the one queue and calls process every frame; the
// system ships place and withdraw requests. Main thread only: the player is
// reached through the music lock.
class MusicQueue
{
public:
	// Reads the song list "/assets/music/music.txt". player is borrowed and must
	// outlive the queue; null means the music thread's player. A null
	// techIndex reads the five tech names itself.
	explicit MusicQueue(MusicPlayer* player = nullptr, TechIndexLookup techIndex = nullptr);
	virtual ~MusicQueue() = default;
	MusicQueue(const MusicQueue&) = delete;
	MusicQueue& operator=(const MusicQueue&) = delete;

	// Replaces the song list with the file's lines; false when it cannot be read.
	bool loadSongs();
	// Replaces the song list with these lines: "title,file stem,kind,tech", LF
	// or CR LF line ends, empty lines skipped; a line with fewer than four
	// fields is skipped with a message. Song ids count the lines kept, from 0.
	void loadSongsFromText(const std::string& text);

	// SONG_TYPE_* of a kind name, -1 for any other name.
	static int getSongTypeFromName(const char* songTypeName);
	// The first song of that kind for the system's tech type (anything with a
	// getTechType() method, such as KXStarSystem); -1 when none (or no system).
	template <class StarSystem> int getSongIDFromSystem(StarSystem* system, int songType_in) const
	{
		return system ? getSongIDFromTech(system->getTechType(), songType_in) : -1;
	}
	int getSongIDFromTech(int techType, int songType_in) const;

	// Queues a request and returns its id; -1 when 32 requests are queued. A
	// request for song -1 counts like any other and plays nothing.
	int addSongToQueue(int songID, int priority);
	// Not supported: returns -1.
	int addSongToQueue(const char* title, int priority);
	// Withdraws a request after fadeTime_in seconds; unknown ids are ignored.
	void removeSongFromQueue(int queueID_in, float fadeTime_in);
	// Drops every request; the song playing fades out at the next process.
	void clearAllSongs();
	// One frame of elapsed milliseconds: withdrawals, the choice, the fade and
	// the switch of songs.
	void process(float elapsed);

	int getNumSongs() const { return static_cast<int>(songFiles.size()); }
	int getNumQueuedSongs() const { return numQueuedSongs; }
	// The song playing or fading, -1 for none; its track volume 0..1.
	int getCurrentSong() const { return currentlyPlayingSong; }
	float getCurrentVolume() const { return currentlyPlayingSongVolume; }
	// The full path of a song of the list (0 <= songID < getNumSongs()).
	const std::string& getSongFile(int songID) const { return songFiles[static_cast<size_t>(songID)]; }

private:
	static const int MAX_QUEUED_SONGS = 32;

	int getNewQueueID() const;
	void removeQueued(int index);
	void processWithdrawals(float dt);
	void fade(float dt);
	void stopCurrentSong();
	void beginSong(int songID, int priority);

	MusicPlayer defaultPlayer;
	MusicPlayer* player;
	TechIndexLookup techIndex;

	int numQueuedSongs = 0;
	std::array<int, MAX_QUEUED_SONGS> songQueue;    // requested song (may be -1)
	std::array<int, MAX_QUEUED_SONGS> songPriority; // the request's priority
	std::array<int, MAX_QUEUED_SONGS> queueID;      // the id given to the requester
	std::array<bool, MAX_QUEUED_SONGS> songRemoved; // being withdrawn
	std::array<float, MAX_QUEUED_SONGS> fadeTime;   // seconds until a withdrawn request leaves

	std::vector<std::string> songTitles;
	std::vector<std::string> songFiles; // full paths of the Ogg files
	std::vector<float> songPosition;    // where each song last stopped, seconds
	std::vector<int> songType;
	std::vector<int> songSystem; // tech type

	int currentlyPlayingSong = -1;
	int currentlyPlayingSongPriority = 0;
	float currentlyPlayingSongVolume = 0.0f;
	float currentlyPlayingSongFade = 0.0f; // volume change per second
};
