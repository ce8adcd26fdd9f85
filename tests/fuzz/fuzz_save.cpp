// fuzz_save.cpp
// Save files: the input is a save file, read as the save list and a load read
// it, and checked as a load checks it before anything changes, against the
// catalogues of a game manager made without a window. Every record must
// survive writing it out and reading it back unchanged.
#include "FuzzScratch.h"
#include "KX/KXGameManager.h"
#include "KX/KXSaveCheck.h"
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
// The galaxy the game generates.
const int NUM_STARS = 20000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	// The catalogues are read once, from the assets beside the executable.
	static std::unique_ptr<KXGameManager> game = std::make_unique<KXGameManager>(nullptr);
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
	KXSaveLimits limits = game->getSaveLimits();
	limits.numStars = NUM_STARS;
	std::string why;
	KXSaveCheck::check(save, limits, &why);
	return 0;
}
