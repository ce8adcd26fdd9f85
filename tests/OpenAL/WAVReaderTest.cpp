// WAVReaderTest.cpp
#include "OpenAL/coalhelper.h"
#include "linuxhelper.h"
#include "support/TempConfigHome.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::string;

// Little-endian order, low byte first: 0x1234 becomes 0x34 then 0x12.
Bytes u16(uint16_t v)
{
	return Bytes{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

Bytes u32(uint32_t v)
{
	return u16(static_cast<uint16_t>(v & 0xffff)) + u16(static_cast<uint16_t>(v >> 16));
}

// The size field counts only the payload. An odd payload gets one zero byte after it, so the next
// chunk starts on an even offset.
Bytes chunk(const char* id, const Bytes& payload)
{
	Bytes c = Bytes(id, 4) + u32(static_cast<uint32_t>(payload.size())) + payload;
	if (payload.size() % 2 == 1)
	{
		c += '\0'; // RIFF pad byte
	}
	return c;
}

// The declared fmt size is always 16, even when extra bytes follow. For non-PCM formats the reader
// takes the first two extra bytes as a count, as the "extra format size" cases expect. Byte rate
// and block align assume 16-bit samples.
Bytes fmtChunk(uint16_t audioFormat, uint16_t channels, uint32_t rate, const Bytes& extra = "")
{
	return Bytes("fmt ", 4) + u32(16) + u16(audioFormat) + u16(channels) + u32(rate) + u32(rate * channels * 2) +
		   u16(static_cast<uint16_t>(channels * 2)) + u16(16) + extra;
}

// The RIFF size covers the "WAVE" tag plus the body, so it is 4 + body.size().
Bytes riff(const Bytes& body)
{
	return Bytes("RIFF", 4) + u32(static_cast<uint32_t>(4 + body.size())) + Bytes("WAVE", 4) + body;
}

// Eight bytes, four 16-bit samples, including 0x8000, so the data must come back byte for byte
// with nothing altered.
const Bytes SAMPLES = u16(0x1234) + u16(0xfedc) + u16(0x0001) + u16(0x8000);

// format and rate are checked only when loads is true. message is a substring that must appear in
// the printed output when the load fails.
struct WavCase
{
	const char* name;
	Bytes file;
	bool loads;
	int format;
	int rate;
	const char* message; // printed text expected, or empty
};

std::vector<WavCase> wavCases()
{
	// In the bad cases, 0xfff0 read as a signed 16-bit count is -16, and sizes of 0xfffffff0 or
	// 0x7ffffff0 must be caught as running past the end rather than wrapping. LIST is refused,
	// while JUNK and FLLR are skipped.
	return {
		{"mono with JUNK", riff(fmtChunk(1, 1, 22050) + chunk("JUNK", Bytes(6, 'j')) + chunk("data", SAMPLES)), true,
		 AL_FORMAT_MONO16, 22050, ""},
		{"stereo with odd FLLR and pad byte",
		 riff(fmtChunk(1, 2, 44100) + chunk("FLLR", Bytes(3, 'f')) + chunk("data", SAMPLES)), true, AL_FORMAT_STEREO16,
		 44100, ""},
		{"non-PCM with extra bytes", riff(fmtChunk(3, 1, 8000, u16(2) + "xx") + chunk("data", SAMPLES)), true,
		 AL_FORMAT_MONO16, 8000, ""},
		{"LIST before data", riff(fmtChunk(1, 1, 22050) + chunk("LIST", Bytes(4, 'l')) + chunk("data", SAMPLES)), false,
		 0, 0, "Invalid Chunk ID = LIST\nInvalid WAV file!\n"},
		{"not RIFF", Bytes("RIFX", 4) + riff("").substr(4), false, 0, 0, "Not a WAV file!\n"},
		{"no fmt", riff(chunk("data", SAMPLES)), false, 0, 0, "Not a WAV file!\n"},
		{"empty file", "", false, 0, 0, "Not a WAV file!\n"},
		{"truncated header", riff(fmtChunk(1, 1, 22050)).substr(0, 30), false, 0, 0, "Truncated WAV format"},
		{"data size past the end", riff(fmtChunk(1, 1, 22050) + Bytes("data", 4) + u32(4096) + SAMPLES), false, 0, 0,
		 "runs past the end"},
		{"data size near 4 GiB", riff(fmtChunk(1, 1, 22050) + Bytes("data", 4) + u32(0xfffffff0u) + SAMPLES), false, 0,
		 0, "runs past the end"},
		{"JUNK size past the end", riff(fmtChunk(1, 1, 22050) + Bytes("JUNK", 4) + u32(0x7ffffff0u) + SAMPLES), false,
		 0, 0, "runs past the end"},
		{"negative extra count", riff(fmtChunk(3, 1, 8000, u16(0xfff0)) + chunk("data", SAMPLES)), false, 0, 0,
		 "extra format size -16"},
		{"extra count past the end", riff(fmtChunk(3, 1, 8000, u16(300))), false, 0, 0, "extra format size 300"},
		{"no chunk after fmt", riff(fmtChunk(1, 1, 22050)), false, 0, 0, "Truncated WAV chunk"},
		{"six channels", riff(fmtChunk(1, 6, 22050) + chunk("data", SAMPLES)), false, 0, 0, "channel count 6"},
	};
}
} // namespace

TEST(WAVReader, ReadsGoodFilesAndRefusesBrokenOnes)
{
	TempConfigHome temp;
	for (const WavCase& c : wavCases())
	{
		SCOPED_TRACE(c.name);
		std::string path = temp.root() + "/case.wav";
		{
			// Every case reuses one path, and trunc keeps a longer earlier file from leaving stray
			// bytes after a shorter one.
			std::ofstream out(path, std::ios::binary | std::ios::trunc);
			out << c.file;
		}
		// The -7 values show whether loadWAV wrote to the outputs; on failure format must still
		// read -7.
		int format = -7;
		int size = -7;
		int freq = -7;
		testing::internal::CaptureStdout();
		std::unique_ptr<char[]> data = loadWAV(path.c_str(), &format, &size, &freq);
		std::string printed = testing::internal::GetCapturedStdout();
		if (c.loads)
		{
			ASSERT_NE(data, nullptr) << printed;
			EXPECT_EQ(format, c.format);
			EXPECT_EQ(freq, c.rate);
			// size is the data chunk's own length, eight bytes here, and the following check
			// compares the bytes themselves.
			ASSERT_EQ(size, static_cast<int>(SAMPLES.size()));
			EXPECT_EQ(Bytes(data.get(), size), SAMPLES);
			EXPECT_EQ(printed, "");
		}
		else
		{
			EXPECT_EQ(data, nullptr);
			EXPECT_EQ(format, -7);
			EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
		}
	}
}

TEST(WAVReader, MissingFileIsRefused)
{
	int format = 0;
	int size = 0;
	int freq = 0;
	testing::internal::CaptureStdout();
	EXPECT_EQ(loadWAV("/no/such/file.wav", &format, &size, &freq), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open WAV file /no/such/file.wav\n");
}

// Every shipped game sound must be mono 16-bit at 44100 Hz and hold more than 2000 bytes of data.
// The paths resolve beside the executable through loadFromHomeDir.
TEST(WAVReader, EveryGameSoundLoads)
{
	const char* const sounds[] = {
		"/assets/sounds/ui/buttondown.wav", "/assets/sounds/ui/buttonup.wav",  "/assets/sounds/shieldcharge.wav",
		"/assets/sounds/alarm.wav",         "/assets/sounds/warp.wav",         "/assets/sounds/warpin.wav",
		"/assets/sounds/speed-up.wav",      "/assets/sounds/speed-down.wav",   "/assets/sounds/enemy-select.wav",
		"/assets/sounds/shieldhit.wav",     "/assets/sounds/hullhit.wav",      "/assets/sounds/powerup.wav",
		"/assets/sounds/crash.wav",         "/assets/sounds/missile_lock.wav", "/assets/sounds/repair.wav",
		"/assets/sounds/redpulse.wav",      "/assets/sounds/pulse_old.wav",    "/assets/sounds/energy-pickup.wav"};
	for (const char* sound : sounds)
	{
		SCOPED_TRACE(sound);
		int format = 0;
		int size = 0;
		int freq = 0;
		std::unique_ptr<char[]> data = loadWAV(loadFromHomeDir(sound).c_str(), &format, &size, &freq);
		ASSERT_NE(data, nullptr);
		EXPECT_EQ(format, AL_FORMAT_MONO16);
		EXPECT_EQ(freq, 44100);
		EXPECT_GT(size, 2000);
	}
}
