// WaveOutputTest.cpp
// What the game really sends to the speakers: each test plays in a fresh
// process whose OpenAL Soft writes its output to a wave file, then looks at
// the file.
#include "Music/MusicQueue.h"
#include "Music/oggthread.h"
#include "OpenAL/COAL.h"
#include "linuxhelper.h"
#include "support/AudioFiles.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A folder shared by the test and the process it starts (through the
// environment, which the started process inherits).
std::string sharedFolder()
{
	const char* const VARIABLE = "VANTREL_WAVE_TEST_DIR";
	if (const char* existing = std::getenv(VARIABLE))
	{
		return existing;
	}
	static TempConfigHome temp;
	setenv(VARIABLE, temp.root().c_str(), 1);
	return temp.root();
}

// Points OpenAL Soft at its wave-file writer; must run before OpenAL starts.
void writeOutputTo(const std::string& wavePath)
{
	std::string conf = sharedFolder() + "/alsoft.conf";
	ASSERT_TRUE(writeTextFile(conf, "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
									"frequency = 44100\n[wave]\nfile = " +
										wavePath + "\n"));
	setenv("ALSOFT_CONF", conf.c_str(), 1);
	setenv("ALSOFT_DRIVERS", "wave", 1);
}

void sleepMs(int ms)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

TEST(WaveOutput, NamedSoundIsHeard)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	std::string output = sharedFolder() + "/sound.wav";
	writeOutputTo(output);
	EXPECT_EXIT(
		{
			int source = -1;
			{
				COAL coal;
				coal.init();
				coal.loadSound(loadFromHomeDir("/assets/sounds/ui/buttondown.wav").c_str(), "ui_buttondown");
				coal.loadSound(loadFromHomeDir("/assets/sounds/warp.wav").c_str(), "warp_out_sound");
				source = coal.playSound(coal.getNamedSound("warp_out_sound"), 1.0f);
				for (int i = 0; i < 300 && coal.soundPlaying(source); i++)
				{
					sleepMs(10);
				}
			}
			std::exit(source != -1 ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
	std::vector<short> samples = readWavSamples(output);
	ASSERT_GT(samples.size(), 44100u);
	EXPECT_GT(peakOf(samples), 8000);
}

TEST(WaveOutput, QueuedSongIsStreamed)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	std::string output = sharedFolder() + "/song.wav";
	writeOutputTo(output);
	EXPECT_EXIT(
		{
			{
				COAL coal;
				coal.init();
				musicThreadInit();
				std::thread music(musicThreadStart, nullptr);
				MusicQueue queue;
				queue.addSongToQueue(queue.getSongIDFromTech(0, SONG_TYPE_SPACE), SONG_PRIORITY_NORMAL);
				for (int frame = 0; frame < 150; frame++)
				{
					queue.process(10.0f);
					sleepMs(10);
				}
				musicThreadStop();
				music.join();
			}
			std::exit(0);
		},
		testing::ExitedWithCode(0), "");
	std::vector<short> samples = readWavSamples(output);
	ASSERT_GT(samples.size(), 2u * 44100u);
	// The song fades in over half a second; after that it is plainly there.
	std::vector<short> later(samples.begin() + 2 * 44100, samples.end());
	EXPECT_GT(peakOf(later), 4000);
}
