// blobhelper.h
// The 32-bit little-endian integers of record images and save files, the
// same in the x86-64 and the i386 build.
#pragma once

#include <cstdint>
#include <vector>

inline void putBlobInt32(std::vector<char>& out, std::uint32_t v)
{
	for (int shift = 0; shift < 32; shift += 8)
	{
		out.push_back(static_cast<char>((v >> shift) & 0xFF));
	}
}

inline std::uint32_t getBlobUInt32(const char* in)
{
	const auto* b = reinterpret_cast<const unsigned char*>(in);
	return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

inline std::int32_t getBlobInt32(const char* in)
{
	return static_cast<std::int32_t>(getBlobUInt32(in));
}
