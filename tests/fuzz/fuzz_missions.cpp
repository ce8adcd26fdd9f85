// fuzz_missions.cpp
// Mission templates: the input is read as the mission list and as a template
// file that list names, through the template catalogue as at start-up.
#include "FuzzScratch.h"
#include "KX/KXMissionTemplateManager.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	FuzzScratch::makeFolder("missions");
	FuzzScratch::write("missions/missions.txt", "template.txt\n");
	FuzzScratch::write("missions/template.txt", data, size);
	{
		KXMissionTemplateManager templates(FuzzScratch::assetFolder() + "/missions/");
		for (int type = 0; type < templates.getNumMissionTypes(); type++)
		{
			templates.getMissionTemplateByType(type, templates.getNumMissionTemplatesByType(type) - 1);
		}
	}
	FuzzScratch::write("missions/missions.txt", data, size);
	KXMissionTemplateManager list(FuzzScratch::assetFolder() + "/missions/");
	return 0;
}
