// OggStreamerTest.cpp
// The music player and the music thread on OpenAL Soft's null device.
#include "Music/OggStreamer.h"

#include "Music/music.h"
#include "Music/oggthread.h"
#include "OpenAL/COAL.h"
#include "linuxhelper.h"
#include "support/AudioFiles.h"
#include "support/TempConfigHome.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

class OggStreamerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		coal.init();
		player = std::make_unique<OggStreamer>();
	}

	ALint sourceInt(ALenum what) const
	{
		ALint value = 0;
		alGetSourcei(player->source, what, &value);
		return value;
	}

	float gain() const
	{
		float value = -1.0f;
		alGetSourcef(player->source, AL_GAIN, &value);
		return value;
	}

	// Holds the source still at a byte offset into its queue.
	void holdSourceAt(ALint byteOffset)
	{
		alSourcePause(player->source);
		alSourcei(player->source, AL_BYTE_OFFSET, byteOffset);
	}

	void setPitch(float pitch)
	{
		alSourcef(player->source, AL_PITCH, pitch);
	}

	ALint bufferSize(int which) const
	{
		ALint size = 0;
		alGetBufferi(player->buffers[which], AL_SIZE, &size);
		return size;
	}

	// The loudest 16-bit sample of the player's last buffer fill.
	int peakOfLastFill() const
	{
		int peak = 0;
		for (size_t i = 0; i + 1 < player->data.size(); i += 2)
		{
			const int sample = static_cast<int16_t>(static_cast<uint8_t>(player->data[i]) |
													(static_cast<uint8_t>(player->data[i + 1]) << 8));
			peak = std::max(peak, std::abs(sample));
		}
		return peak;
	}

	std::string song(const char* name, float seconds, int rate, int channels)
	{
		std::string path = temp.root() + "/" + name;
		EXPECT_TRUE(writeToneOgg(path, seconds, 330.0f, rate, channels));
		return path;
	}

	// Waits up to a few seconds for the source to stop by itself.
	bool waitUntilStopped()
	{
		for (int i = 0; i < 400 && player->playing(); i++)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		return !player->playing();
	}

	TempConfigHome temp;
	COAL coal;
	std::unique_ptr<OggStreamer> player;
};

TEST_F(OggStreamerTest, MissingSongLeavesThePlayerClosedAndSilent)
{
	testing::internal::CaptureStdout();
	player->open("/no/such/song.ogg", 0.5f, 3.0f);
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(printed, "Could not open Ogg stream. Unknown Ogg error.\n");
	EXPECT_FALSE(player->isReady());
	EXPECT_FALSE(player->playback());
	EXPECT_FALSE(player->playing());
	EXPECT_FALSE(player->update());
	EXPECT_EQ(player->getPosition(), 0.0f);
	player->close();
	player->close();
	EXPECT_FALSE(player->isReady());
}

TEST_F(OggStreamerTest, NotAnOggFileIsRefusedWithTheDecodersText)
{
	std::string path = temp.root() + "/fake.ogg";
	ASSERT_TRUE(writeTextFile(path, std::string(8192, 'x')));
	testing::internal::CaptureStdout();
	player->open(path.c_str());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open Ogg stream. Not Vorbis data.\n");
	EXPECT_FALSE(player->playback());
}

TEST_F(OggStreamerTest, StartQueuesTwoFullBuffersAndSeeks)
{
	std::string path = song("long.ogg", 4.0f, 44100, 2);
	testing::internal::CaptureStdout();
	player->open(path.c_str(), 0.0f, 1.5f);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Seeking to 1.500000\n");
	EXPECT_NEAR(player->getPosition(), 1.5f, 0.01f);
	ASSERT_TRUE(player->playback());
	EXPECT_TRUE(player->playing());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 2);
	EXPECT_EQ(bufferSize(0), 0x20000);
	EXPECT_EQ(bufferSize(1), 0x20000);
	EXPECT_EQ(gain(), 0.0f);

	// The gain is the product of both volumes, applied at once while playing.
	player->setTrackVolume(0.8f);
	player->setMasterVolume(0.5f);
	EXPECT_FLOAT_EQ(gain(), 0.4f);

	player->close();
	EXPECT_FALSE(player->playing());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 0);
	// While nothing plays a volume is only stored; the next open applies it.
	player->setMasterVolume(0.25f);
	EXPECT_FLOAT_EQ(gain(), 0.4f);
	player->open(path.c_str());
	EXPECT_FLOAT_EQ(gain(), 0.25f);
}

// The arcade's two songs carry names of another format but are Ogg Vorbis
// streams, which the player decodes by content.
TEST_F(OggStreamerTest, ArcadeSongsDecodeAndAreNotSilent)
{
	for (const char* name : {"/assets/music/Long Road Ahead.m4a", "/assets/music/Epic Unease.m4a"})
	{
		SCOPED_TRACE(name);
		testing::internal::CaptureStdout();
		player->open(loadFromHomeDir(name).c_str(), 1.0f, 5.0f);
		testing::internal::GetCapturedStdout();
		ASSERT_TRUE(player->isReady());
		ASSERT_TRUE(player->playback());
		EXPECT_EQ(bufferSize(0), 0x20000);
		EXPECT_EQ(bufferSize(1), 0x20000);
		EXPECT_GT(peakOfLastFill(), 1000);
		player->close();
	}
}

TEST_F(OggStreamerTest, LoopingSongShorterThanTwoBuffersWrapsWithoutRepeating)
{
	// One second of 44.1 kHz stereo is 176400 bytes: one full buffer and a
	// second one with the rest, and the next fill starts again from the top.
	std::string path = song("short.ogg", 1.0f, 44100, 2);
	player->open(path.c_str());
	player->setLooping(true);
	// The refill below must find exactly the first buffer played. At normal
	// pitch the second one lasts a quarter second, and on a busy machine a
	// stall of the test or of the device's mixing thread now and then let
	// both finish before the test looked. At a thousandth of the pitch the
	// first buffer takes minutes; the source is then held at the start of
	// the second.
	setPitch(0.001f);
	ASSERT_TRUE(player->playback());
	EXPECT_EQ(bufferSize(0), 0x20000);
	EXPECT_EQ(bufferSize(1), 176400 - 0x20000);
	EXPECT_NEAR(player->getPosition(), 1.0f, 0.001f);
	holdSourceAt(0x20000);
	ASSERT_EQ(sourceInt(AL_BUFFERS_PROCESSED), 1);

	// The decoder is at the end: the one refill starts again from the top
	// and reads no further than one buffer.
	ASSERT_TRUE(player->update());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 2);
	EXPECT_NEAR(player->getPosition(), 0x20000 / 176400.0f, 0.001f);
}

TEST_F(OggStreamerTest, RestartAfterRunningDryQueuesEachBufferOnce)
{
	std::string path = song("dry.ogg", 0.25f, 44100, 2);
	player->open(path.c_str());
	player->setLooping(true);
	ASSERT_TRUE(player->playback());
	ASSERT_TRUE(waitUntilStopped());

	// What the music thread does on its next pass.
	testing::internal::CaptureStdout();
	ASSERT_TRUE(player->update());
	EXPECT_FALSE(player->playing());
	EXPECT_TRUE(player->playback());
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(printed.find("OpenAL error"), std::string::npos) << printed;
	EXPECT_TRUE(player->playing());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 2);
}

TEST_F(OggStreamerTest, SongThatDoesNotLoopComesToRest)
{
	std::string path = song("once.ogg", 0.25f, 44100, 2);
	player->open(path.c_str());
	ASSERT_TRUE(player->playback());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 1);
	ASSERT_TRUE(waitUntilStopped());
	EXPECT_FALSE(player->update());
	EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 0);
	EXPECT_FALSE(player->playback());
	EXPECT_FALSE(player->playing());
}

TEST_F(OggStreamerTest, ErrorTexts)
{
	EXPECT_STREQ(OggStreamer::errorString(-128), "Read from media.");
	EXPECT_STREQ(OggStreamer::errorString(-129), "Internal logic fault (bug or heap/stack corruption.");
	EXPECT_STREQ(OggStreamer::errorString(-132), "Not Vorbis data.");
	EXPECT_STREQ(OggStreamer::errorString(-133), "Invalid Vorbis header.");
	EXPECT_STREQ(OggStreamer::errorString(-134), "Vorbis version mismatch.");
	EXPECT_STREQ(OggStreamer::errorString(-1), "Unknown Ogg error.");
	EXPECT_STREQ(OggStreamer::errorString(AL_INVALID_NAME), "Unknown Ogg error.");
}

// The music functions with the real thread running.
TEST(MusicThread, SongsStartStopAndMissingOnesReturnAtOnce)
{
	COAL coal;
	coal.init();
	TempConfigHome temp;
	std::string path = temp.root() + "/song.ogg";
	ASSERT_TRUE(writeToneOgg(path, 2.0f, 440.0f, 44100, 2));

	musicThreadInit();
	std::thread thread(musicThreadStart, nullptr);

	testing::internal::CaptureStdout();
	auto before = std::chrono::steady_clock::now();
	startSong("/no/such/song.ogg", true, 0.0f, 0.0f);
	auto took = std::chrono::steady_clock::now() - before;
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_LT(took, std::chrono::seconds(1));
	EXPECT_NE(printed.find("Starting playback of /no/such/song.ogg\n"), std::string::npos);
	EXPECT_NE(printed.find("Could not open Ogg stream. Unknown Ogg error.\n"), std::string::npos);
	EXPECT_FALSE(isSongOpen());

	startSong(path.c_str(), true);
	EXPECT_TRUE(isSongOpen());
	setMasterVolume(0.5f);
	setTrackVolume(0.8f);
	EXPECT_FLOAT_EQ(getMasterVolume(), 0.5f);
	EXPECT_FLOAT_EQ(getTrackVolume(), 0.8f);
	// Only the thread's refills carry the decoder past the end and round to
	// the start again.
	seekSong(1.9f);
	float position = getSongPosition();
	for (int i = 0; i < 300 && position >= 1.0f; i++)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		position = getSongPosition();
	}
	EXPECT_LT(position, 1.0f);
	stopMusic();
	EXPECT_TRUE(isSongOpen());
	cleanupMusic();
	cleanupMusic();
	EXPECT_FALSE(isSongOpen());

	musicThreadStop();
	thread.join();
	// Without a player the calls do nothing.
	startSong(path.c_str(), true);
	EXPECT_FALSE(isSongOpen());
	EXPECT_EQ(getSongPosition(), 0.0f);
}

// Leaving main with a song streaming: the thread is stopped before OpenAL and
// the player go away, so the process ends cleanly.
TEST(MusicThread, ExitWhileASongStreamsIsClean)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	std::string song = loadFromHomeDir("/assets/music/action_pursuit.ogg");
	EXPECT_EXIT(
		{
			static COAL coal;
			coal.init();
			musicThreadInit();
			std::thread(musicThreadStart, nullptr).detach();
			startSong(song.c_str(), true);
			std::this_thread::sleep_for(std::chrono::milliseconds(300));
			std::exit(isSongOpen() ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

// Without an audio device songs open but nothing is queued or retried.
TEST(MusicThread, NoAudioDeviceStaysQuiet)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
	std::string song = loadFromHomeDir("/assets/music/action_pursuit.ogg");
	EXPECT_EXIT(
		{
			testing::internal::CaptureStdout();
			COAL coal;
			coal.init();
			musicThreadInit();
			std::thread thread(musicThreadStart, nullptr);
			startSong(song.c_str(), true);
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
			musicThreadStop();
			thread.join();
			std::string printed = testing::internal::GetCapturedStdout();
			bool quiet = printed.find("Could not open the audio device") != std::string::npos &&
						 printed.find("music is off") != std::string::npos &&
						 std::count(printed.begin(), printed.end(), '\n') < 10;
			std::fprintf(stderr, "%s", printed.c_str());
			std::exit(quiet ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}
