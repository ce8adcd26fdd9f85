// fuzz_font.cpp
// Bitmap font files (.cft) through the font file reader.
#include "CFont/CFontFile.h"
#include "FuzzScratch.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.cft", data, size);
	CFontFile font;
	if (font.load(path.c_str()))
	{
		font.save((FuzzScratch::folder() + "/saved.cft").c_str());
	}
	return 0;
}
