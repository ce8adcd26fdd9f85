// fuzz_tga.cpp
// TGA images: read into plain pixels, then resampled as the save-game
// thumbnail is.
#include "FuzzScratch.h"
#include "VYXFileLoader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.tga", data, size);
	VYXImageData image;
	if (VYXFileLoader::readTGA(path.c_str(), image))
	{
		VYXFileLoader::resampleBilinear(image.pixels.data(), image.width, image.height, 16, 9, image.bpp);
	}
	return 0;
}
