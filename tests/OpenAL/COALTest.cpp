// COALTest.cpp
// The sound-effect manager on OpenAL Soft's null device (ALSOFT_DRIVERS=null).
#include "OpenAL/COAL.h"

#include "support/AudioFiles.h"
#include "support/TempConfigHome.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
class COALTest : public testing::Test
{
protected:
	void SetUp() override
	{
		coal.init();
		tone = temp.root() + "/tone.wav";
		ASSERT_TRUE(writeToneWav(tone, 0.2f, 440.0f, 22050, 1));
	}

	float gainOf(int source) const
	{
		float gain = -1.0f;
		alGetSourcef(static_cast<ALuint>(source), AL_GAIN, &gain);
		return gain;
	}

	TempConfigHome temp;
	COAL coal;
	std::string tone;
};
} // namespace

TEST_F(COALTest, NamedSoundsFirstRegistrationWinsAndUnknownNamesPlayNothing)
{
	// Loading the same file twice under one name gives two different nonzero buffers, and the name
	// keeps pointing at the first one; a name never registered yields static_cast<unsigned
	// int>(-1).
	unsigned int first = coal.loadSound(tone.c_str(), "beep");
	unsigned int second = coal.loadSound(tone.c_str(), "beep");
	ASSERT_NE(first, 0u);
	ASSERT_NE(second, 0u);
	EXPECT_NE(first, second);
	EXPECT_EQ(coal.getNamedSound("beep"), first);
	EXPECT_EQ(coal.getNamedSound("boop"), static_cast<unsigned int>(-1));

	// A source that once played a sound must not replay it for a missing name.
	int source = coal.playSound(first, true);
	ASSERT_NE(source, -1);
	coal.stopSound(source);
	EXPECT_FALSE(coal.soundPlaying(source));
	// Both the unknown-name value and buffer 0 must be refused with -1 rather than reaching the
	// stopped source from above, so soundPlaying stays false afterwards.
	EXPECT_EQ(coal.playSound(coal.getNamedSound("boop"), 1.0f), -1);
	EXPECT_EQ(coal.playSound(0u, 1.0f, 1.0f), -1);
	EXPECT_FALSE(coal.soundPlaying(source));
}

// A file that cannot be read yields buffer 0, prints a message naming the path on stdout, and
// leaves the name unregistered.
TEST_F(COALTest, FailedLoadReturnsZeroAndRegistersNoName)
{
	testing::internal::CaptureStdout();
	EXPECT_EQ(coal.loadSound("/no/such.wav", "ghost"), 0u);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("Couldn't load audio file! (/no/such.wav)\n"),
			  std::string::npos);
	EXPECT_EQ(coal.getNamedSound("ghost"), static_cast<unsigned int>(-1));
}

// Without a sound device every sound fails to load; each message says which.
TEST(COALWithoutDevice, FailedLoadNamesTheFile)
{
	// This test needs no current ALC context, so every COALTest fixture before it must have
	// released its own; even a valid tone file then loads as 0.
	ASSERT_EQ(alcGetCurrentContext(), nullptr);
	TempConfigHome temp;
	const std::string tone = temp.root() + "/tone.wav";
	ASSERT_TRUE(writeToneWav(tone, 0.2f, 440.0f, 22050, 1));
	COAL coal;
	testing::internal::CaptureStdout();
	EXPECT_EQ(coal.loadSound(tone.c_str(), "beep"), 0u);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("Couldn't load audio file! (" + tone), std::string::npos);
	EXPECT_EQ(coal.getNamedSound("beep"), static_cast<unsigned int>(-1));
}

// The sources form a pool of 32: the 33rd play gets -1, and after one source is stopped the next
// play reuses that same source id. stopSound and soundPlaying both accept -1 without effect.
TEST_F(COALTest, ThirtyThirdSoundFindsNoSource)
{
	unsigned int buffer = coal.loadSound(tone.c_str());
	std::vector<int> sources;
	for (int i = 0; i < 32; i++)
	{
		int source = coal.playSound(buffer, true);
		ASSERT_NE(source, -1) << i;
		sources.push_back(source);
	}
	EXPECT_EQ(coal.playSound(buffer, 1.0f), -1);
	coal.stopSound(sources[5]);
	EXPECT_EQ(coal.playSound(buffer, 1.0f), sources[5]);
	coal.stopSound(-1);
	EXPECT_FALSE(coal.soundPlaying(-1));
}

// A source's gain is the effects volume times the gain given at start, for example 0.8 × 0.5 =
// 0.4. A later setVolume does not change sources that are already playing. While muted, all three
// playSound forms return -1.
TEST_F(COALTest, GainIsEffectsVolumeTimesGainAtStart)
{
	unsigned int buffer = coal.loadSound(tone.c_str());
	coal.setVolume(0.8f);
	int loud = coal.playSound(buffer, 1.0f, 0.5f);
	ASSERT_NE(loud, -1);
	EXPECT_FLOAT_EQ(gainOf(loud), 0.4f);
	coal.setVolume(0.3f);
	int quiet = coal.playSound(buffer, 1.0f);
	EXPECT_FLOAT_EQ(gainOf(quiet), 0.3f);
	EXPECT_FLOAT_EQ(gainOf(loud), 0.4f);

	coal.setMuted(true);
	EXPECT_EQ(coal.playSound(buffer, 1.0f), -1);
	EXPECT_EQ(coal.playSound(buffer, false), -1);
	EXPECT_EQ(coal.playSound(buffer, 1.0f, 1.0f), -1);
}

// Only buffers loaded between startSession and endSession are deleted by clearSession, including
// one still attached to a stopped source. The name map still returns the deleted id, but playing
// it fails with -1.
TEST_F(COALTest, ClearSessionDeletesOnlyTheSessionsSounds)
{
	unsigned int kept = coal.loadSound(tone.c_str(), "kept");
	coal.startSession();
	unsigned int flight = coal.loadSound(tone.c_str(), "flight");
	unsigned int plain = coal.loadSound(tone.c_str());
	coal.endSession();
	unsigned int later = coal.loadSound(tone.c_str());
	// A session sound still held by an idle source is let go of too.
	int source = coal.playSound(plain, 1.0f);
	coal.stopSound(source);

	coal.clearSession();
	EXPECT_TRUE(alIsBuffer(kept));
	EXPECT_TRUE(alIsBuffer(later));
	EXPECT_FALSE(alIsBuffer(flight));
	EXPECT_FALSE(alIsBuffer(plain));
	EXPECT_EQ(coal.getNamedSound("flight"), flight);
	EXPECT_EQ(coal.playSound(coal.getNamedSound("flight"), 1.0f), -1);
}
