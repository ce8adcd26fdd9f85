// AudioFiles.cpp
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// Little-endian, low byte first. For example, 0x1234 is written as 0x34 then 0x12.
void putU16(std::string& out, uint16_t v)
{
	out += static_cast<char>(v & 0xff);
	out += static_cast<char>(v >> 8);
}

void putU32(std::string& out, uint32_t v)
{
	putU16(out, static_cast<uint16_t>(v & 0xffff));
	putU16(out, static_cast<uint16_t>(v >> 16));
}

// The caller must make sure four bytes exist at `at`. findChunk checks at + 8 and readWavFormat
// checks at + 16 before any call.
uint32_t getU32(const std::string& in, size_t at)
{
	const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data() + at);
	// The top byte is widened to 32 bits before its shift, so a byte of 0x80 or more is not
	// shifted into an int's sign bit.
	return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string readFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the chunk of that id starts in a RIFF WAV file; npos when it has none.
size_t findChunk(const std::string& file, const char* id)
{
	// The first 12 bytes are "RIFF", the RIFF size and the form type, so the first chunk header is
	// at 12. The form type itself is not compared.
	if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0)
	{
		return std::string::npos;
	}
	size_t at = 12;
	while (at + 8 <= file.size())
	{
		if (file.compare(at, 4, id) == 0)
		{
			return at;
		}
		const uint32_t size = getU32(file, at + 4);
		// A chunk of odd size is followed by one pad byte. For example, a 5-byte chunk at 12 puts
		// the next header at 12 + 8 + 5 + 1 = 26.
		at += 8 + size + (size & 1);
	}
	return std::string::npos;
}

// Half amplitude, so after scaling by 32767 the samples stay within about ±16383.
float toneAt(int i, float hz, int rate)
{
	return 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
}
} // namespace

bool writeToneWav(const std::string& path, float seconds, float hz, int rate, int channels)
{
	// The frame count is truncated. For example, 0.5 s at 44100 Hz gives 22050 frames.
	int frames = static_cast<int>(seconds * static_cast<float>(rate));
	std::string samples;
	for (int i = 0; i < frames; i++)
	{
		for (int c = 0; c < channels; c++)
		{
			// The same sample goes to every channel, interleaved frame by frame.
			putU16(samples, static_cast<uint16_t>(static_cast<int16_t>(toneAt(i, hz, rate) * 32767.0f)));
		}
	}
	std::string file = "RIFF";
	// 36 covers "WAVE" (4 bytes), the format chunk's header and body (8 + 16) and the data chunk's
	// header (8).
	putU32(file, static_cast<uint32_t>(36 + samples.size()));
	file += "WAVEfmt ";
	putU32(file, 16);
	// Format tag 1, integer PCM, followed by the channels, the sample rate, the bytes per second,
	// the bytes per frame and 16 bits per sample.
	putU16(file, 1);
	putU16(file, static_cast<uint16_t>(channels));
	putU32(file, static_cast<uint32_t>(rate));
	putU32(file, static_cast<uint32_t>(rate * channels * 2));
	putU16(file, static_cast<uint16_t>(channels * 2));
	putU16(file, 16);
	file += "data";
	putU32(file, static_cast<uint32_t>(samples.size()));
	file += samples;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << file;
	return static_cast<bool>(out);
}

bool writeToneOgg(const std::string& path, float seconds, float hz, int rate, int channels)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	vorbis_info info;
	vorbis_info_init(&info);
	if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
	{
		vorbis_info_clear(&info);
		return false;
	}
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_dsp_state dsp;
	vorbis_analysis_init(&dsp, &info);
	vorbis_block block;
	vorbis_block_init(&dsp, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, 1);
	ogg_packet header, headerComment, headerCode;
	vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &headerComment);
	ogg_stream_packetin(&stream, &headerCode);
	ogg_page page;
	// The three header packets are flushed onto pages of their own before any audio packet goes
	// into the stream.
	while (ogg_stream_flush(&stream, &page) != 0)
	{
		out.write(reinterpret_cast<char*>(page.header), page.header_len);
		out.write(reinterpret_cast<char*>(page.body), page.body_len);
	}

	int frames = static_cast<int>(seconds * static_cast<float>(rate));
	const int chunk = 4096;
	// The loop runs one pass past the last frames. For example, with 10000 frames, n is 4096,
	// 4096, 1808, then -2288. That last pass reports 0 written, so the encoder drains its
	// remaining blocks before the break.
	for (int start = 0;; start += chunk)
	{
		int n = std::min(chunk, frames - start);
		if (n > 0)
		{
			float** buffer = vorbis_analysis_buffer(&dsp, n);
			for (int i = 0; i < n; i++)
			{
				for (int c = 0; c < channels; c++)
				{
					buffer[c][i] = toneAt(start + i, hz, rate);
				}
			}
		}
		// A count of 0 marks the end of the stream.
		vorbis_analysis_wrote(&dsp, std::max(n, 0));
		while (vorbis_analysis_blockout(&dsp, &block) == 1)
		{
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			ogg_packet packet;
			while (vorbis_bitrate_flushpacket(&dsp, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				while (ogg_stream_pageout(&stream, &page) != 0)
				{
					out.write(reinterpret_cast<char*>(page.header), page.header_len);
					out.write(reinterpret_cast<char*>(page.body), page.body_len);
				}
			}
		}
		if (n <= 0)
		{
			break;
		}
	}
	// The last packets may not fill a page, so they are forced out here.
	while (ogg_stream_flush(&stream, &page) != 0)
	{
		out.write(reinterpret_cast<char*>(page.header), page.header_len);
		out.write(reinterpret_cast<char*>(page.body), page.body_len);
	}
	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	// Only the file stream's state decides the result.
	return static_cast<bool>(out);
}

std::vector<short> readWavSamples(const std::string& path)
{
	const std::string file = readFile(path);
	std::vector<short> samples;
	const size_t at = findChunk(file, "data");
	if (at == std::string::npos)
	{
		return samples;
	}
	// The wave backend may leave the size unset while it still writes.
	const uint32_t size = getU32(file, at + 4);
	// A size that runs past the end of the file is cut back to what the file holds.
	size_t end = std::min(file.size(), at + 8 + static_cast<size_t>(size));
	if (size == 0 || size == 0xffffffffu)
	{
		end = file.size();
	}
	// An odd trailing byte is left out, since a sample needs both of its bytes.
	for (size_t i = at + 8; i + 1 < end; i += 2)
	{
		samples.push_back(
			static_cast<short>(static_cast<unsigned char>(file[i]) | (static_cast<unsigned char>(file[i + 1]) << 8)));
	}
	return samples;
}

bool readWavFormat(const std::string& path, int* channels, int* rate)
{
	const std::string file = readFile(path);
	const size_t at = findChunk(file, "fmt ");
	if (at == std::string::npos || at + 16 > file.size())
	{
		return false;
	}
	*channels = static_cast<unsigned char>(file[at + 10]) | (static_cast<unsigned char>(file[at + 11]) << 8);
	*rate = static_cast<int>(getU32(file, at + 12));
	return true;
}

int peakOf(const std::vector<short>& samples)
{
	int peak = 0;
	for (short s : samples)
	{
		// The absolute value is taken in int, so -32768 gives 32768 without overflowing a short.
		peak = std::max(peak, std::abs(static_cast<int>(s)));
	}
	return peak;
}
