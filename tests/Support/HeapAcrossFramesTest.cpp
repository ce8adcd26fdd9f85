// HeapAcrossFramesTest.cpp
// The allocator as start-up sets it: memory a frame frees stays for the next.
#include "linuxhelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

// The renderer's per-frame blocks (64 KiB each), freed at the end of the
// frame, are not handed back to the system, and a block of some MiB comes
// from the heap rather than from a mapping of its own.
TEST(HeapAcrossFrames, FreedFrameBlocksStayAndLargeBlocksComeFromTheHeap)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#elif defined(__GLIBC__)
	keepHeapAcrossFrames();
	std::vector<void*> blocks;
	for (int i = 0; i < 64; i++)
	{
		blocks.push_back(std::malloc(65552));
		ASSERT_NE(blocks.back(), nullptr);
		std::memset(blocks.back(), i, 65552);
	}
	const size_t grown = mallinfo2().arena;
	for (void* b : blocks)
	{
		std::free(b);
	}
	EXPECT_EQ(mallinfo2().arena, grown);

	const size_t mapped = mallinfo2().hblkhd;
	void* large = std::malloc(size_t{4} << 20);
	ASSERT_NE(large, nullptr);
	EXPECT_EQ(mallinfo2().hblkhd, mapped);
	std::free(large);
#endif
}
