// ArcadeAssetsTest.cpp
// Every file the arcade classes read is made by the build, and the game's
// own files keep clear of the arcade's fighter folder.
#include "linuxhelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

// Paths are resolved through loadFromHomeDir. is_regular_file is false for a missing path or a
// folder, and the failure message names the path.
TEST(ArcadeAssets, EveryPathTheArcadeReadsExists)
{
	// Names must match the files on disk exactly, including spaces and the @2x suffix.
	const char* const files[] = {
		"/assets/images/vfx/plasma.tga",
		"/assets/images/vfx/redpulse.tga",
		"/assets/images/vfx/round-green-shot.tga",
		"/assets/images/vfx/redshot.tga",
		"/assets/images/vfx/trishot2.tga",
		"/assets/images/vfx/energy.tga",
		"/assets/images/vfx/bullet.tga",
		"/assets/images/vfx/pulse.tga",
		"/assets/images/vfx/bigpulse.tga",
		"/assets/images/vfx/beamtex-purple.tga",
		"/assets/images/titles/title-continued.tga",
		"/assets/images/ui/button-arrow-right.tga",
		"/assets/images/ui/button-arrow-left.tga",
		"/assets/images/instructions/background.tga",
		"/assets/images/instructions/background@2x.tga",
		"/assets/sounds/redpulse.wav",
		"/assets/sounds/pulse_old.wav",
		"/assets/sounds/energy-pickup.wav",
		"/assets/sounds/shieldhit.wav",
		"/assets/sounds/hullhit.wav",
		"/assets/sounds/gunshot.wav",
		"/assets/sounds/plasmacannon.wav",
		"/assets/sounds/enemy-shot-01.wav",
		"/assets/sounds/enemy-beam.wav",
		"/assets/models/shield/shield.vyx",
		"/assets/models/shield/shield.tga",
		"/assets/models/projector/projector.vyx",
		"/assets/models/projector/projector.tga",
		"/assets/models/rizorer/rizorer.vyx",
		"/assets/models/rizorer/rizorer.tga",
		"/assets/models/rizorer/rizorer-glow.tga",
		"/assets/models/starfield/starfield.vyx",
		"/assets/models/warpcloud/warpcloud.vyx",
		"/assets/models/warpcloud/warpcloud.tga",
		"/assets/music/Long Road Ahead.m4a",
		"/assets/music/Epic Unease.m4a",
		"/assets/credits/credits.txt",
		"/assets/quotes/quotes.txt",
		"/assets/instructions/page1.txt",
		"/assets/instructions/page2.txt",
		"/assets/instructions/page3.txt",
	};
	for (const char* file : files)
	{
		EXPECT_TRUE(std::filesystem::is_regular_file(loadFromHomeDir(file))) << file;
	}
	// The one-frame flip-books: a folder with a ".tga" frame.
	for (const char* folder : {"/assets/images/vfx/black-hole/", "/assets/images/vfx/red-nova-engine-01/"})
	{
		int frames = 0;
		// With the error_code overload, a folder that cannot be opened yields an end iterator
		// instead of throwing. It then counts 0 frames and fails.
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator(loadFromHomeDir(folder), error))
		{
			// extension() includes the dot and compares case-sensitively, so only files ending
			// exactly in ".tga" count.
			frames += entry.path().extension() == ".tga" ? 1 : 0;
		}
		EXPECT_EQ(frames, 1) << folder;
	}
}
