// MusicQueueTest.cpp
// The music queue's choices and fades, watched through a fake player.
#include "Music/MusicQueue.h"

#include "linuxhelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records what the queue asks of the player.
class FakePlayer : public MusicPlayer
{
public:
	// One record for each startSong call: the file, the start volume and the time in seconds to
	// start from.
	struct Start
	{
		std::string file;
		float volume;
		float time;
	};

	// Whether the song counts as open follows opensFiles, so a test can make songs fail to open.
	// Every start the queue makes must loop.
	void startSong(const char* filename, bool looping, float volume, float time) override
	{
		starts.push_back({filename, volume, time});
		open = opensFiles;
		EXPECT_TRUE(looping);
	}
	void stopMusic() override {}
	// Counts stops, so tests can tell whether the queue closed a song.
	void cleanupMusic() override
	{
		open = false;
		cleanups++;
	}
	bool isSongOpen() override { return open; }
	void setTrackVolume(float v) override { volume = v; }
	// Counts reads, so a test can see that the queue did not ask a song that never opened for its
	// position.
	float getSongPosition() override
	{
		positionAsked++;
		return position;
	}

	std::vector<Start> starts;
	bool opensFiles = true; // whether started songs open
	bool open = false;
	float volume = -1.0f;
	float position = 0.0f; // what the open song reports
	int cleanups = 0;
	int positionAsked = 0;
};

// Each line gives a name, a file stem, a kind and a tech type. CALM to FIGHT are the indices of
// these lines in order.
const char* const SONG_LIST = "Calm,calm,SONG_TYPE_SPACE,TECH_LOW\n"
							  "Dock,dock,SONG_TYPE_STATION,TECH_LOW\n"
							  "Chase,chase,SONG_TYPE_ACTION,TECH_LOW\n"
							  "Fight,fight,SONG_TYPE_BATTLE,TECH_LOW\n";
const int CALM = 0;
const int DOCK = 1;
const int CHASE = 2;
const int FIGHT = 3;

// The path the queue should hand to startSong, e.g. "calm" becomes the home directory plus
// /assets/music/calm.ogg.
std::string songPath(const char* stem)
{
	return loadFromHomeDir((std::string("/assets/music/") + stem + ".ogg").c_str());
}

class MusicQueueTest : public testing::Test
{
protected:
	// Members are built in declaration order, so player exists before queue takes its address;
	// swapping the two declarations would hand the queue an unbuilt player.
	MusicQueueTest()
		: queue(&player)
	{
		queue.loadSongsFromText(SONG_LIST);
	}

	// Runs frames of frameMs for the given seconds.
	void run(float seconds, float frameMs = 10.0f)
	{
		// Rounds to the nearest whole frame: 0.48 s of 10 ms frames gives 48, and the 0.5 keeps
		// float error from making that 47.
		int frames = static_cast<int>(seconds * 1000.0f / frameMs + 0.5f);
		for (int i = 0; i < frames; i++)
		{
			queue.process(frameMs);
		}
	}

	// Starts CALM and brings it to full volume.
	void playCalm()
	{
		queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
		// 0.6 s is more than the half-second fade-in, so CALM ends at full volume.
		run(0.6f);
		ASSERT_EQ(queue.getCurrentSong(), CALM);
		ASSERT_EQ(queue.getCurrentVolume(), 1.0f);
	}

	FakePlayer player;
	MusicQueue queue;
};
} // namespace

TEST_F(MusicQueueTest, FirstRequestStartsSilentlyAndFadesInOverHalfASecond)
{
	queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	queue.process(10.0f);
	ASSERT_EQ(player.starts.size(), 1u);
	EXPECT_EQ(player.starts[0].file, songPath("calm"));
	EXPECT_EQ(player.starts[0].volume, 0.0f);
	EXPECT_EQ(player.starts[0].time, 0.0f);
	// 1 + 48 frames is 0.49 s, still short of full volume; 4 more frames, 0.53 s, reach 1 without
	// a second start.
	run(0.48f);
	EXPECT_LT(queue.getCurrentVolume(), 1.0f);
	run(0.04f);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);
	EXPECT_EQ(player.volume, 1.0f);
	EXPECT_EQ(player.starts.size(), 1u);
}

TEST_F(MusicQueueTest, OutrankingRequestCrossFadesAndWithdrawalResumesWhereTheSongStopped)
{
	playCalm();
	player.position = 12.5f;
	int chase = queue.addSongToQueue(CHASE, SONG_PRIORITY_ELEVATED);
	// 0.9 s after the outranking request CALM is still audible; by 1.05 s CHASE has started from
	// 0.
	run(0.9f);
	EXPECT_EQ(queue.getCurrentSong(), CALM);
	EXPECT_GT(queue.getCurrentVolume(), 0.0f);
	run(0.15f);
	ASSERT_EQ(player.starts.size(), 2u);
	EXPECT_EQ(player.starts[1].file, songPath("chase"));
	EXPECT_EQ(player.starts[1].time, 0.0f);
	run(0.52f);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);

	// The withdrawal waits its 10 s, then the chase fades in half a second.
	player.position = 3.0f;
	// The removal is delayed by 10 s: at 9.9 s both requests remain, and by 10.1 s the queue
	// prints and drops CHASE. CALM then starts again at 12.5, the position it reported when it was
	// ousted.
	queue.removeSongFromQueue(chase, 10.0f);
	run(9.9f);
	EXPECT_EQ(queue.getNumQueuedSongs(), 2);
	testing::internal::CaptureStdout();
	run(0.2f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Found song, removing it!\n");
	EXPECT_EQ(queue.getNumQueuedSongs(), 1);
	run(0.45f);
	ASSERT_EQ(player.starts.size(), 3u);
	EXPECT_EQ(player.starts[2].file, songPath("calm"));
	EXPECT_EQ(player.starts[2].time, 12.5f);

	// Coming back, the chase resumes from where it stopped.
	queue.addSongToQueue(CHASE, SONG_PRIORITY_HIGH);
	// CHASE resumes at 3.0, the position it reported when it was stopped, not from the start.
	run(1.5f);
	ASSERT_EQ(player.starts.size(), 4u);
	EXPECT_EQ(player.starts[3].time, 3.0f);
}

TEST_F(MusicQueueTest, FirstOfEqualPrioritiesPlays)
{
	// Of equal priorities the first queued wins, and only one song is ever started.
	queue.addSongToQueue(DOCK, SONG_PRIORITY_ELEVATED);
	queue.addSongToQueue(FIGHT, SONG_PRIORITY_ELEVATED);
	queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	run(1.0f);
	EXPECT_EQ(queue.getCurrentSong(), DOCK);
	ASSERT_EQ(player.starts.size(), 1u);
}

TEST_F(MusicQueueTest, SameSongAskedMoreUrgentlyKeepsPlayingWithoutAFade)
{
	playCalm();
	// Asking again for the song already playing raises its priority without a fade or a restart.
	queue.addSongToQueue(CALM, SONG_PRIORITY_HIGH);
	queue.process(10.0f);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);
	// It now plays at the high priority: an elevated request does not oust it.
	queue.addSongToQueue(CHASE, SONG_PRIORITY_ELEVATED);
	run(2.0f);
	EXPECT_EQ(queue.getCurrentSong(), CALM);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);
	EXPECT_EQ(player.starts.size(), 1u);
}

TEST_F(MusicQueueTest, ClearAllFadesOutAtTwoPerSecondThenStartsTheNewRequest)
{
	playCalm();
	player.position = 7.0f;
	queue.clearAllSongs();
	queue.addSongToQueue(DOCK, SONG_PRIORITY_NORMAL);
	// The fade-out runs at 2 per second: 0.25 s takes the volume from 1 to 0.5, and by 0.52 s DOCK
	// has started.
	run(0.25f);
	EXPECT_NEAR(queue.getCurrentVolume(), 0.5f, 0.001f);
	run(0.27f);
	ASSERT_EQ(player.starts.size(), 2u);
	EXPECT_EQ(player.starts[1].file, songPath("dock"));
	queue.clearAllSongs();
	queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	run(0.6f);
	ASSERT_EQ(player.starts.size(), 3u);
	// CALM's position of 7.0 is kept through both clears and used when it returns.
	EXPECT_EQ(player.starts[2].time, 7.0f);
}

TEST_F(MusicQueueTest, ThirtyThirdRequestIsRefused)
{
	std::vector<int> ids;
	for (int i = 0; i < 32; i++)
	{
		int id = queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
		ASSERT_NE(id, -1);
		for (int other : ids)
		{
			ASSERT_NE(id, other);
		}
		ids.push_back(id);
	}
	// A full queue of 32 turns away even an iconic request, and the queue size stays at 32.
	EXPECT_EQ(queue.addSongToQueue(CHASE, SONG_PRIORITY_ICONIC), -1);
	EXPECT_EQ(queue.getNumQueuedSongs(), 32);
	// The request by name is turned away as well.
	EXPECT_EQ(queue.addSongToQueue("Calm", SONG_PRIORITY_NORMAL), -1);
}

TEST_F(MusicQueueTest, WithdrawnRequestWithoutDelayLeavesAtTheNextProcess)
{
	int a = queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	int b = queue.addSongToQueue(DOCK, SONG_PRIORITY_NORMAL);
	int c = queue.addSongToQueue(CHASE, SONG_PRIORITY_NORMAL);
	// Both a zero and a negative delay remove at the next process, even one of 0 ms. The unknown
	// id 12345 matches nothing, so only two removals are printed.
	queue.removeSongFromQueue(a, 0.0f);
	queue.removeSongFromQueue(b, -5.0f);
	queue.removeSongFromQueue(12345, 1.0f);
	testing::internal::CaptureStdout();
	queue.process(0.0f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Found song, removing it!\nFound song, removing it!\n");
	EXPECT_EQ(queue.getNumQueuedSongs(), 1);
	queue.removeSongFromQueue(c, 0.0f);
	queue.process(16.0f);
	EXPECT_EQ(queue.getNumQueuedSongs(), 0);
}

TEST_F(MusicQueueTest, FrameOfNoTimeNeverStopsASongThatJustStarted)
{
	queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	// Frames of 0 ms right after the start must not close the song.
	queue.process(16.0f);
	queue.process(0.0f);
	queue.process(0.0f);
	EXPECT_EQ(player.cleanups, 0);
	EXPECT_TRUE(player.open);
	run(0.6f);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);
	EXPECT_EQ(player.starts.size(), 1u);
}

TEST_F(MusicQueueTest, SongStoppedWhileStillRequestedStartsAgain)
{
	playCalm();
	player.position = 4.0f;
	int chase = queue.addSongToQueue(CHASE, SONG_PRIORITY_ELEVATED);
	run(0.5f);
	// The outranking request goes before the fade-out ends.
	queue.removeSongFromQueue(chase, 0.0f);
	run(1.5f);
	ASSERT_EQ(player.starts.size(), 2u);
	EXPECT_EQ(player.starts[1].file, songPath("calm"));
	EXPECT_EQ(player.starts[1].time, 4.0f);
	EXPECT_EQ(queue.getCurrentVolume(), 1.0f);
	// Nothing is stopped again once it plays.
	int cleanups = player.cleanups;
	run(1.0f);
	EXPECT_EQ(player.cleanups, cleanups);
}

TEST_F(MusicQueueTest, SongThatFailedToOpenKeepsItsPositionAndTheQueueGoesOn)
{
	playCalm();
	player.position = 9.0f;
	// With opensFiles false CHASE becomes current but never opens.
	player.opensFiles = false;
	queue.addSongToQueue(CHASE, SONG_PRIORITY_ELEVATED);
	run(2.0f);
	EXPECT_EQ(queue.getCurrentSong(), CHASE);
	player.opensFiles = true;
	int asked = player.positionAsked;
	queue.clearAllSongs();
	queue.addSongToQueue(CALM, SONG_PRIORITY_NORMAL);
	run(2.0f);
	// No position was read from the song that failed to open, so CHASE later starts from 0 while
	// CALM resumes at 9.
	EXPECT_EQ(player.positionAsked, asked);
	ASSERT_EQ(player.starts.size(), 3u);
	EXPECT_EQ(player.starts[2].time, 9.0f);
	queue.addSongToQueue(CHASE, SONG_PRIORITY_HIGH);
	run(2.0f);
	ASSERT_EQ(player.starts.size(), 4u);
	EXPECT_EQ(player.starts[3].time, 0.0f);
}

TEST_F(MusicQueueTest, RequestForNoSongSilencesWhatItOutranks)
{
	playCalm();
	// Requests for -1 and for index 99 outrank CALM; the current song becomes -1, the player is
	// closed and nothing new starts.
	queue.addSongToQueue(-1, SONG_PRIORITY_HIGH);
	queue.addSongToQueue(99, SONG_PRIORITY_ICONIC);
	run(2.0f);
	EXPECT_EQ(queue.getCurrentSong(), -1);
	EXPECT_EQ(player.starts.size(), 1u);
	EXPECT_FALSE(player.open);
}

TEST(MusicQueueSongList, LinesKindsAndTechTypes)
{
	FakePlayer player;
	MusicQueue queue(&player);
	struct Case
	{
		const char* name;
		const char* text;
	};
	// Both cases hold the same lines, with LF and with CR LF endings. Blank lines are skipped, a
	// three-field line is skipped with a message, and a fifth field is ignored, which leaves A to
	// E as five songs.
	const Case cases[] = {
		{"LF", "A,a,SONG_TYPE_SPACE,TECH_MINING\n\nB,b,SONG_TYPE_BATTLE,TECH_HIGH\nShort,s,SONG_TYPE_SPACE\n"
			   "C,c,SONG_TYPE_SPACE,TECH_HIGH,extra\nD,d,SONG_TYPE_CALM,TECH_LOW\nE,e,SONG_TYPE_STATION,TECH_NONE"},
		{"CR LF",
		 "A,a,SONG_TYPE_SPACE,TECH_MINING\r\n\r\nB,b,SONG_TYPE_BATTLE,TECH_HIGH\r\nShort,s,SONG_TYPE_SPACE\r\n"
		 "C,c,SONG_TYPE_SPACE,TECH_HIGH,extra\r\nD,d,SONG_TYPE_CALM,TECH_LOW\r\nE,e,SONG_TYPE_STATION,TECH_NONE\r\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		testing::internal::CaptureStdout();
		queue.loadSongsFromText(c.text);
		EXPECT_EQ(testing::internal::GetCapturedStdout(),
				  "Skipping song list line \"Short,s,SONG_TYPE_SPACE\": it needs four fields\n");
		ASSERT_EQ(queue.getNumSongs(), 5);
		EXPECT_EQ(queue.getSongFile(1), loadFromHomeDir("/assets/music/b.ogg"));
		// From these results, TECH_MINING maps to 2 and TECH_HIGH to 4; no SPACE song has tech 0,
		// and a negative tech or kind finds nothing.
		EXPECT_EQ(queue.getSongIDFromTech(2, SONG_TYPE_SPACE), 0);
		EXPECT_EQ(queue.getSongIDFromTech(4, SONG_TYPE_BATTLE), 1);
		EXPECT_EQ(queue.getSongIDFromTech(4, SONG_TYPE_SPACE), 2);
		EXPECT_EQ(queue.getSongIDFromTech(0, SONG_TYPE_SPACE), -1);
		EXPECT_EQ(queue.getSongIDFromTech(-1, SONG_TYPE_STATION), -1);
		EXPECT_EQ(queue.getSongIDFromTech(0, -1), -1);
	}

	// A local type with getTechType stands in for a star system; a null pointer gives -1.
	struct System
	{
		int tech;
		int getTechType() const { return tech; }
	};
	System mining{2};
	EXPECT_EQ(queue.getSongIDFromSystem(&mining, SONG_TYPE_SPACE), 0);
	EXPECT_EQ(queue.getSongIDFromSystem(static_cast<System*>(nullptr), SONG_TYPE_SPACE), -1);

	EXPECT_EQ(MusicQueue::getSongTypeFromName("SONG_TYPE_STATION"), SONG_TYPE_STATION);
	EXPECT_EQ(MusicQueue::getSongTypeFromName("SONG_TYPE_BATTLE"), SONG_TYPE_BATTLE);
	// Kind names are matched case-sensitively.
	EXPECT_EQ(MusicQueue::getSongTypeFromName("song_type_battle"), -1);
}

TEST(MusicQueueSongList, TechNamesGoThroughTheGivenLookup)
{
	FakePlayer player;
	// The second constructor argument maps tech names to numbers; here "Xenon" maps to 3.
	MusicQueue queue(&player, [](const char* name) { return name[0] == 'X' ? 3 : -1; });
	queue.loadSongsFromText("A,a,SONG_TYPE_ACTION,Xenon\n");
	EXPECT_EQ(queue.getSongIDFromTech(3, SONG_TYPE_ACTION), 0);
}

TEST(MusicQueueSongList, GameListHasASongForEveryKindAndTechType)
{
	FakePlayer player;
	MusicQueue queue(&player);
	// Without a list text the queue holds the game's 20 songs, and every kind from STATION to
	// BATTLE has an existing file for each of the techs 0 to 4.
	ASSERT_EQ(queue.getNumSongs(), 20);
	for (int kind = SONG_TYPE_STATION; kind <= SONG_TYPE_BATTLE; kind++)
	{
		for (int tech = 0; tech < 5; tech++)
		{
			int song = queue.getSongIDFromTech(tech, kind);
			ASSERT_NE(song, -1) << kind << " " << tech;
			EXPECT_TRUE(fileExists(queue.getSongFile(song).c_str())) << queue.getSongFile(song);
		}
	}
}
