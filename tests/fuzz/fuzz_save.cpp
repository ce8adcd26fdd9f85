// fuzz_save.cpp
// Save files: the input is a save file, read as the save list and a load read
// it, checked as a load checks it before anything changes; every record it
// holds must survive writing it out and reading it back unchanged.
#include "FuzzScratch.h"
#include "KX/KXGameManager.h"
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// The galaxy the game generates.
const int NUM_STARS = 20000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.sav", data, size);
	ObjectBlobList save;
	if (!save.load(path.c_str()))
	{
		return 0;
	}
	for (int i = 0; i < save.getNumBlobs(); i++)
	{
		std::vector<char> image = save.getBlob(i)->saveBlob();
		ObjectBlob again;
		if (!again.loadBlob(image.data(), static_cast<int>(image.size())) || again.saveBlob() != image)
		{
			std::abort();
		}
	}
	std::string why;
	KXGameManager::checkSaveGame(save, NUM_STARS, &why);
	return 0;
}
