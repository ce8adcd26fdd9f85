// fuzz_galaxy.cpp
// The galaxy cache: the input is the cache file in the user folder, read and
// applied as at start-up (the star octree built over it), then a course
// plotted and neighbours drawn as the star map does.
#include "FuzzScratch.h"
#include "KX/KXStarMapManager.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// A one-star cache holding the start system, so that making the map does not
// generate the whole galaxy.
std::string oneStarCache()
{
	std::string bytes(8 + 12 + 16 + 1 + 4, '\0');
	bytes[4] = 1;
	const float one = 1.0f;
	std::memcpy(&bytes[8 + 12], &one, 4);
	std::memcpy(&bytes[8 + 12 + 12], &one, 4);
	return bytes + '\5' + "Osiwa";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	static std::unique_ptr<KXStarMapManager> map;
	if (!map)
	{
		FuzzScratch::write("config/Vantrel/starmap.dat", oneStarCache());
		map = std::make_unique<KXStarMapManager>(nullptr);
	}
	FuzzScratch::write("config/Vantrel/starmap.dat", data, size);
	// Zero stars to generate when the cache is refused keeps each run short.
	map->init(0, 0);
	int stars = map->getNumStars();
	if (stars > 0)
	{
		map->setCurrentSystem(map->findSystem("Osiwa"));
		map->setSelectedSystem(stars - 1);
		map->plotCourseToSelectedStar();
		map->plotCourse(7.0f);
		map->getRandomNearbySystem(3, 7.0f);
	}
	return 0;
}
