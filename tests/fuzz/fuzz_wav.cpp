// fuzz_wav.cpp
// WAV sounds through the reader the sound effects load them with.
#include "FuzzScratch.h"
#include "OpenAL/coalhelper.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.wav", data, size);
	int format = 0;
	int bytes = 0;
	int rate = 0;
	std::unique_ptr<char[]> samples = loadWAV(path.c_str(), &format, &bytes, &rate);
	if (samples && bytes > 0)
	{
		// Every byte the reader claims must be there.
		volatile char last = samples[bytes - 1];
		(void)last;
	}
	return 0;
}
