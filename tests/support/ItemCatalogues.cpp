// ItemCatalogues.cpp
#include "ItemCatalogues.h"

#include "VYXGLImage.h"

#include <gtest/gtest.h>

// The lambda holds the pointer, so the vector must outlive every catalogue using this loader.
KXIconLoader recordingIconLoader(std::vector<std::string>* paths)
{
	return [paths](const std::string& path)
	{
		paths->push_back(path);
		// The image has no texture, so no GL context is needed.
		return std::make_unique<VYXGLImage>();
	};
}

ItemCatalogues::ItemCatalogues()
{
	// This tail completes each goods line after its name and two numbers; "Water;10;20" plus it
	// makes one full record.
	const char* goodsLine = ";word;no;no;1.0;1.0;1.0;1.0;1.0;1.0;1.0;1.0;crate.tga;A good.\n";
	EXPECT_TRUE(dir.write("market.txt", std::string("Water;10;20") + goodsLine + "Grain;5;8" + goodsLine +
											"Antimatter;1;50" + goodsLine));
	// Each ore line has a name, three numbers, an icon file and a description.
	EXPECT_TRUE(dir.write("ore.txt", "Iron Ore;20;30;0.5;ore.tga;Iron.\n"
									 "Gold Ore;30;200;0.3;ore.tga;Gold.\n"
									 "Ice;15;10;0.2;ore.tga;Ice.\n"));
	EXPECT_TRUE(dir.write("special.txt", "Sealed Pouch;Papers.;2;pouch.tga\n"));
	// Each .db record runs from "start" to "end". "Twin" appears among both engines and weapons,
	// with different uids.
	EXPECT_TRUE(dir.write("equipment/engines.db",
						  "start\nuid=1\nname=Ion Drive\nweight=50\nprice=100\nicon=engine\nattributes=\nend\n"
						  "start\nuid=2\nname=Twin\nweight=60\nprice=200\nicon=engine\nattributes=\nend\n"));
	EXPECT_TRUE(dir.write("equipment/weapons.db",
						  "start\nuid=7\nname=Pulse Laser\nweight=40\nprice=100\nicon=gun\nattributes=\nend\n"
						  "start\nuid=9\nname=Twin\nweight=45\nprice=100\nicon=gun\nattributes=\nend\n"));
	EXPECT_TRUE(dir.write("equipment/ammo.db", "start\nuid=100\nname=Seeker Missile\nweight=8\nprice=10\nicon=ammo\n"
											   "ammotype=1\nnumshots=1\nattributes=\nend\n"));
	// One loader is copied into all four catalogues, so iconPaths collects the icons of every
	// catalogue.
	KXIconLoader icons = recordingIconLoader(&iconPaths);
	// The catalogues' own output ("Adding: ...", the databases left out) is
	// not part of what the tests look at.
	testing::internal::CaptureStdout();
	// Paths go through dir.rel because the catalogues read relative to the program's folder.
	market = std::make_unique<KXMarketManager>(dir.rel("market.txt").c_str(), icons);
	ore = std::make_unique<KXOreManager>(dir.rel("ore.txt").c_str(), icons);
	specialItems = std::make_unique<KXSpecialItemManager>(dir.rel("special.txt").c_str(), icons);
	// Equipment gets the folder, not a single file.
	equipment = std::make_unique<KXShipEquipmentManager>(dir.rel("equipment").c_str(), icons);
	// The captured text is discarded. This call must follow CaptureStdout before any assertion can
	// leave the constructor.
	testing::internal::GetCapturedStdout();
}
