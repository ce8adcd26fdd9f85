// dsp.cpp
#include "dsp.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace dsp
{
namespace
{
// Returns a correction that rounds off the jump a wave makes when its phase wraps from 1 back to
// 0; t is the phase in [0, 1) and dt the phase step per sample. Within dt after the wrap it rises
// from -1 to 0, and within dt before the wrap it rises from 0 to 1; elsewhere it is 0. For dt =
// 0.1 and t = 0.05, t becomes 0.5 and the result is 1 - 0.25 - 1 = -0.25.
float polyBlep(float t, float dt)
{
	if (t < dt)
	{
		t /= dt;
		return t + t - t * t - 1.0f;
	}
	if (t > 1.0f - dt)
	{
		t = (t - 1.0f) / dt;
		return t * t + t + t + 1.0f;
	}
	return 0.0f;
}

// Writes the low byte first, so the value is stored little-endian.
void putU16(std::string& out, uint16_t v)
{
	out += static_cast<char>(v & 0xff);
	out += static_cast<char>(v >> 8);
}

// Writes the low half before the high half, so the whole 32-bit value is little-endian, as the WAV
// header needs.
void putU32(std::string& out, uint32_t v)
{
	putU16(out, static_cast<uint16_t>(v & 0xffff));
	putU16(out, static_cast<uint16_t>(v >> 16));
}

// With flush set, pages are forced out even when only partly filled, which is used after the
// headers and at the end. Without it, only full pages are written.
void writePages(std::ofstream& out, ogg_stream_state& stream, bool flush)
{
	ogg_page page;
	while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0)
	{
		out.write(reinterpret_cast<const char*>(page.header), page.header_len);
		out.write(reinterpret_cast<const char*>(page.body), page.body_len);
	}
}
} // namespace

// Note 69 gives 440 Hz, and each 12 notes double the pitch, so note 81 gives 880 Hz.
float midiToHz(float note)
{
	return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// -6 dB gives about 0.501 and 0 dB gives 1.
float dbToGain(float db)
{
	return std::pow(10.0f, db / 20.0f);
}

float clampf(float v, float lo, float hi)
{
	return std::min(hi, std::max(lo, v));
}

float softClip(float x)
{
	return std::tanh(x);
}

uint32_t Rng::next()
{
	state ^= state << 13;
	state ^= state >> 17;
	state ^= state << 5;
	return state;
}

// Uses the top 24 bits of next() over 2^24, which gives [0, 1) in steps a float holds exactly.
float Rng::uniform()
{
	return static_cast<float>(next() >> 8) / 16777216.0f;
}

// Both ends are included: range(1, 6) gives 1 + next() % 6.
int Rng::range(int lo, int hi)
{
	return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
}

// Returns the sample at the current phase and then advances it. The dt cap of 0.49 keeps the two
// polyBlep windows (t < dt and t > 1 - dt) from overlapping.
float Osc::next(Wave wave, float hz, float pulseWidth)
{
	float dt = clampf(hz / static_cast<float>(RATE), 0.0f, 0.49f);
	float v = 0.0f;
	switch (wave)
	{
	case Wave::Sine:
		v = std::sin(TWO_PI * phase);
		break;
	case Wave::Triangle:
		// Phase 0 gives -1, phase 0.5 gives 1.
		v = 1.0f - 4.0f * std::fabs(phase - 0.5f);
		break;
	case Wave::Saw:
		v = 2.0f * phase - 1.0f - polyBlep(phase, dt);
		break;
	case Wave::Square:
	{
		// A pulse has two edges, a rise at phase 0 and a fall at pulseWidth. The shifted phase
		// moves the fall to 0 so polyBlep can round it too: with pulseWidth 0.25, phase 0.25 gives
		// shifted 1.0, which wraps to 0.
		v = phase < pulseWidth ? 1.0f : -1.0f;
		v += polyBlep(phase, dt);
		float shifted = phase + 1.0f - pulseWidth;
		v -= polyBlep(shifted - std::floor(shifted), dt);
		break;
	}
	}
	phase += dt;
	if (phase >= 1.0f)
	{
		phase -= 1.0f;
	}
	return v;
}

// t is the time since note-on and gate is how long the note is held. The attack is a smoothstep
// from 0 to 1. After it, the level falls exponentially toward sustain, reaching e^-5 of the gap
// after decay seconds. Past the gate, the level held at the gate fades with a square curve to 0
// over release seconds.
float ADSR::at(float t, float gate) const
{
	auto held = [this](float u)
	{
		if (u < attack)
		{
			float x = u / attack;
			return x * x * (3.0f - 2.0f * x);
		}
		return sustain + (1.0f - sustain) * std::exp(-5.0f * (u - attack) / std::max(decay, 0.001f));
	};
	if (t < 0.0f)
	{
		return 0.0f;
	}
	if (t < gate)
	{
		return held(t);
	}
	float x = (t - gate) / std::max(release, 0.001f);
	if (x >= 1.0f)
	{
		return 0.0f;
	}
	return held(gate) * (1.0f - x) * (1.0f - x);
}

// The cutoff stays below 0.45 of the rate so tan stays finite. The floor of q at 0.05 caps the
// damping k at 20.
void SVF::set(float cutoffHz, float q)
{
	float fc = clampf(cutoffHz, 10.0f, 0.45f * static_cast<float>(RATE));
	g = std::tan(PI * fc / static_cast<float>(RATE));
	k = 1.0f / std::max(q, 0.05f);
}

// ic1 and ic2 are the states of two trapezoidal integrators. Each call leaves the low, band and
// high outputs in members, and high is what is left of x after the other two.
void SVF::process(float x)
{
	float a1 = 1.0f / (1.0f + g * (g + k));
	float a2 = g * a1;
	float a3 = g * a2;
	float v3 = x - ic2;
	float v1 = a1 * ic1 + a2 * v3;
	float v2 = ic2 + a2 * ic1 + a3 * v3;
	ic1 = 2.0f * v1 - ic1;
	ic2 = 2.0f * v2 - ic2;
	low = v2;
	band = v1;
	high = x - k * v1 - v2;
}

// The coefficient a lies between 0 and 1, and each sample moves z that fraction of the way toward
// x. A higher cutoff gives a larger a.
void OnePole::set(float cutoffHz)
{
	a = 1.0f - std::exp(-TWO_PI * cutoffHz / static_cast<float>(RATE));
}

float OnePole::process(float x)
{
	z += a * (x - z);
	return z;
}

// Each channel sums eight parallel combs and then runs the result through four all-passes in
// series. The right delay lines are 23 samples longer so the channels differ. A roomSize from 0 to
// 1 sets feedback from 0.28 to 0.98.
Reverb::Reverb(float roomSize, float damping)
	: feedback(0.28f + 0.7f * roomSize)
	, damp(0.4f * damping)
{
	const int combSizes[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
	const int allPassSizes[] = {556, 441, 341, 225};
	const int spread = 23;
	for (int size : combSizes)
	{
		Comb left;
		left.buf.assign(static_cast<size_t>(size), 0.0f);
		combsL.push_back(left);
		Comb right;
		right.buf.assign(static_cast<size_t>(size + spread), 0.0f);
		combsR.push_back(right);
	}
	for (int size : allPassSizes)
	{
		AllPass left;
		left.buf.assign(static_cast<size_t>(size), 0.0f);
		allPassL.push_back(left);
		AllPass right;
		right.buf.assign(static_cast<size_t>(size + spread), 0.0f);
		allPassR.push_back(right);
	}
}

// store low-passes the signal inside the feedback loop, so a higher damp loses more treble on each
// pass.
float Reverb::combStep(Comb& c, float x)
{
	float out = c.buf[c.pos];
	c.store = out * (1.0f - damp) + c.store * damp;
	c.buf[c.pos] = x + c.store * feedback;
	c.pos = (c.pos + 1) % c.buf.size();
	return out;
}

float Reverb::allPassStep(AllPass& a, float x)
{
	float delayed = a.buf[a.pos];
	float out = delayed - x;
	a.buf[a.pos] = x + delayed * 0.5f;
	a.pos = (a.pos + 1) % a.buf.size();
	return out;
}

// Both inputs are summed to one quiet mono feed. The wet signal is added into outL and outR, so
// the caller must load them first, for example with the dry signal.
void Reverb::process(float inL, float inR, float& outL, float& outR)
{
	float input = (inL + inR) * 0.015f;
	float l = 0.0f;
	float r = 0.0f;
	for (size_t i = 0; i < combsL.size(); i++)
	{
		l += combStep(combsL[i], input);
		r += combStep(combsR[i], input);
	}
	for (size_t i = 0; i < allPassL.size(); i++)
	{
		l = allPassStep(allPassL[i], l);
		r = allPassStep(allPassR[i], r);
	}
	outL += l;
	outR += r;
}

void normalise(std::vector<float>& samples, float peak)
{
	float most = 0.0f;
	for (float s : samples)
	{
		most = std::max(most, std::fabs(s));
	}
	if (most > 0.0f)
	{
		for (float& s : samples)
		{
			s *= peak / most;
		}
	}
}

// One factor is taken over both channels so the balance between them stays the same; silence is
// left unchanged.
void normalise(Stereo& s, float peak)
{
	float most = 0.0f;
	for (size_t i = 0; i < s.frames(); i++)
	{
		most = std::max(most, std::max(std::fabs(s.left[i]), std::fabs(s.right[i])));
	}
	if (most > 0.0f)
	{
		for (size_t i = 0; i < s.frames(); i++)
		{
			s.left[i] *= peak / most;
			s.right[i] *= peak / most;
		}
	}
}

// Each sample is clamped and rounded to 16 bits. The 44-byte header gives a RIFF size of 36 plus
// the data size, a byte rate of rate * 2 and a frame size of 2 bytes for mono.
bool writeWav16(const std::string& path, const std::vector<float>& samples, int rate)
{
	std::string data;
	data.reserve(samples.size() * 2);
	for (float s : samples)
	{
		long v = std::lrint(clampf(s, -1.0f, 1.0f) * 32767.0f);
		putU16(data, static_cast<uint16_t>(static_cast<int16_t>(v)));
	}
	std::string file = "RIFF";
	putU32(file, static_cast<uint32_t>(36 + data.size()));
	file += "WAVEfmt ";
	putU32(file, 16);
	putU16(file, 1); // PCM
	putU16(file, 1); // mono
	putU32(file, static_cast<uint32_t>(rate));
	putU32(file, static_cast<uint32_t>(rate * 2));
	putU16(file, 2);
	putU16(file, 16);
	file += "data";
	putU32(file, static_cast<uint32_t>(data.size()));
	file += data;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(file.data(), static_cast<std::streamsize>(file.size()));
	if (!out)
	{
		std::fprintf(stderr, "Could not write %s\n", path.c_str());
		return false;
	}
	return true;
}

bool writeOgg(const std::string& path, const Stereo& s, int rate, float quality, const std::string& title)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	if (!out)
	{
		std::fprintf(stderr, "Could not write %s\n", path.c_str());
		return false;
	}
	vorbis_info info;
	vorbis_info_init(&info);
	if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0)
	{
		std::fprintf(stderr, "Vorbis encoder refused the settings for %s\n", path.c_str());
		vorbis_info_clear(&info);
		return false;
	}
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
	vorbis_dsp_state state;
	vorbis_analysis_init(&state, &info);
	vorbis_block block;
	vorbis_block_init(&state, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, 0x56414e54);

	ogg_packet header, headerComment, headerCode;
	vorbis_analysis_headerout(&state, &comment, &header, &headerComment, &headerCode);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &headerComment);
	ogg_stream_packetin(&stream, &headerCode);
	writePages(out, stream, true);

	// Frames go to the encoder in chunks, and one extra pass with n = 0 ends the stream. For 10000
	// frames the passes are 4096, 4096, 1808 and then 0.
	const size_t chunk = 4096;
	for (size_t start = 0;; start += chunk)
	{
		size_t n = start < s.frames() ? std::min(chunk, s.frames() - start) : 0;
		if (n > 0)
		{
			float** buffer = vorbis_analysis_buffer(&state, static_cast<int>(n));
			std::copy(s.left.begin() + static_cast<long>(start), s.left.begin() + static_cast<long>(start + n),
					  buffer[0]);
			std::copy(s.right.begin() + static_cast<long>(start), s.right.begin() + static_cast<long>(start + n),
					  buffer[1]);
		}
		// A count of 0 ends the stream.
		vorbis_analysis_wrote(&state, static_cast<int>(n));
		while (vorbis_analysis_blockout(&state, &block) == 1)
		{
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			ogg_packet packet;
			while (vorbis_bitrate_flushpacket(&state, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				writePages(out, stream, false);
			}
		}
		if (n == 0)
		{
			break;
		}
	}
	// Forces out the last partly filled page.
	writePages(out, stream, true);

	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&state);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	if (!out)
	{
		std::fprintf(stderr, "Could not write %s\n", path.c_str());
		return false;
	}
	return true;
}
} // namespace dsp
