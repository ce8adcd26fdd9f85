// coalhelper.cpp
// The WAV reader: a strict little-endian walk over the RIFF header, the format
// fields and the chunks before the samples.
#include "coalhelper.h"

#include "Support/filehelper.h"

#include <AL/al.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
bool readBytes(FILE* f, void* out, size_t n)
{
	// True only when all n bytes arrived; a short read at end of file and a read error both count
	// as failure.
	return std::fread(out, 1, n, f) == n;
}

bool readU16(FILE* f, uint16_t& value)
{
	unsigned char b[2];
	if (!readBytes(f, b, 2))
	{
		return false;
	}
	// Little-endian, first byte low: the bytes 0x10 0x00 give 16.
	value = static_cast<uint16_t>(b[0] | (b[1] << 8));
	return true;
}

bool readU32(FILE* f, uint32_t& value)
{
	unsigned char b[4];
	if (!readBytes(f, b, 4))
	{
		return false;
	}
	value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
			(static_cast<uint32_t>(b[3]) << 24);
	return true;
}

bool readTag(FILE* f, const char* expected)
{
	char tag[4];
	// A short read ends the check before the comparison; exactly four bytes are compared, so no
	// terminator is needed.
	return readBytes(f, tag, 4) && std::memcmp(tag, expected, 4) == 0;
}

// Bytes left between the read position and the end of the file.
long bytesLeft(FILE* f)
{
	long here = std::ftell(f);
	// Found by seeking to the end and back; 0 when the position cannot be read or the seek fails,
	// so any later nonzero skip fails too.
	if (here < 0 || std::fseek(f, 0, SEEK_END) != 0)
	{
		return 0;
	}
	long end = std::ftell(f);
	std::fseek(f, here, SEEK_SET);
	return end - here;
}

// Skips n bytes that must lie inside the file.
bool skipBytes(FILE* f, long n)
{
	// Checked against bytesLeft first because fseek itself may succeed past the end and would hide
	// a truncated chunk.
	return n <= bytesLeft(f) && std::fseek(f, n, SEEK_CUR) == 0;
}

struct WavFormat
{
	uint16_t audioFormat = 0;
	uint16_t channels = 0;
	uint32_t sampleRate = 0;
	uint32_t byteRate = 0;
	uint16_t blockAlign = 0;
	uint16_t bitsPerSample = 0;
};

bool readFormat(FILE* f, WavFormat& fmt)
{
	uint32_t subChunkSize = 0;
	// The chunk's own size is read only to step over it; the fields follow in file order and the
	// first short read stops the chain.
	return readU32(f, subChunkSize) && readU16(f, fmt.audioFormat) && readU16(f, fmt.channels) &&
		   readU32(f, fmt.sampleRate) && readU32(f, fmt.byteRate) && readU16(f, fmt.blockAlign) &&
		   readU16(f, fmt.bitsPerSample);
}

// A non-PCM format chunk carries a signed count of extra bytes.
bool skipExtraParams(FILE* f, const char* filename)
{
	uint16_t raw = 0;
	if (!readU16(f, raw))
	{
		std::printf("Truncated WAV format in %s\n", filename);
		return false;
	}
	// Read unsigned, then taken as signed, so 0xFFFF becomes -1 and is refused instead of turning
	// into a huge skip.
	int16_t extraParams = static_cast<int16_t>(raw);
	if (extraParams < 0 || !skipBytes(f, extraParams))
	{
		std::printf("Bad WAV extra format size %i in %s\n", extraParams, filename);
		return false;
	}
	return true;
}

// Skips "FLLR" and "JUNK" chunks (and their pad byte when the size is odd) and
// leaves the file just after the size of the "data" chunk.
bool findDataChunk(FILE* f, const char* filename, uint32_t& dataChunkSize)
{
	for (;;)
	{
		// The fifth byte stays 0, so the four bytes read form a terminated string for strcmp and
		// the messages.
		char chunkID[5] = {0, 0, 0, 0, 0};
		uint32_t chunkSize = 0;
		if (!readBytes(f, chunkID, 4) || !readU32(f, chunkSize))
		{
			std::printf("Truncated WAV chunk in %s\n", filename);
			return false;
		}
		if (std::strcmp(chunkID, "data") == 0)
		{
			dataChunkSize = chunkSize;
			return true;
		}
		if (std::strcmp(chunkID, "FLLR") != 0 && std::strcmp(chunkID, "JUNK") != 0)
		{
			std::printf("Invalid Chunk ID = %s\n", chunkID);
			std::printf("Invalid WAV file!\n");
			return false;
		}
		// Chunk bodies are padded to an even length: a JUNK chunk of size 5 takes 6 bytes.
		long fillerChunkSize = static_cast<long>(chunkSize) + (chunkSize & 1);
		if (!skipBytes(f, fillerChunkSize))
		{
			std::printf("WAV chunk %s runs past the end of %s\n", chunkID, filename);
			return false;
		}
	}
}
} // namespace

std::unique_ptr<char[]> loadWAV(const char* filename, int* format, int* size, int* freq)
{
	FileOpen opened;
	FileHandle f = openRegularFile(filename, &opened);
	if (!f)
	{
		// Only a missing file is reported here; other refusals print nothing in this function.
		if (opened == FileOpen::MISSING)
		{
			std::printf("Could not open WAV file %s\n", filename);
		}
		return nullptr;
	}
	// The four bytes after RIFF, the declared file size, are skipped without being checked.
	if (!readTag(f.get(), "RIFF") || !skipBytes(f.get(), 4) || !readTag(f.get(), "WAVE") || !readTag(f.get(), "fmt "))
	{
		std::printf("Not a WAV file!\n");
		return nullptr;
	}
	WavFormat fmt;
	if (!readFormat(f.get(), fmt))
	{
		std::printf("Truncated WAV format in %s\n", filename);
		return nullptr;
	}
	// Format 1 is PCM, which carries no extra bytes.
	if (fmt.audioFormat != 1 && !skipExtraParams(f.get(), filename))
	{
		return nullptr;
	}
	if (fmt.channels != 1 && fmt.channels != 2)
	{
		std::printf("Unsupported WAV channel count %i in %s\n", fmt.channels, filename);
		return nullptr;
	}
	uint32_t dataChunkSize = 0;
	if (!findDataChunk(f.get(), filename, dataChunkSize))
	{
		return nullptr;
	}
	// The data must fit both in the rest of the file and in an int, since its size is handed back
	// as int.
	if (dataChunkSize > static_cast<unsigned long>(bytesLeft(f.get())) || dataChunkSize > 0x7fffffffu)
	{
		std::printf("WAV data runs past the end of %s\n", filename);
		return nullptr;
	}
	// At least one byte is allocated, so an empty data chunk still gives a non-null result, which
	// loadSound counts as success.
	std::unique_ptr<char[]> data = std::make_unique<char[]>(dataChunkSize > 0 ? dataChunkSize : 1);
	if (!readBytes(f.get(), data.get(), dataChunkSize))
	{
		std::printf("Could not read WAV data of %s\n", filename);
		return nullptr;
	}
	*format = fmt.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
	*size = static_cast<int>(dataChunkSize);
	*freq = static_cast<int>(fmt.sampleRate);
	// The format depends on the channel count alone and is always a 16-bit one; each failure above
	// returned before any out parameter was written.
	return data;
}
