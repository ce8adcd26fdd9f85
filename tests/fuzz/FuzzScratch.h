// FuzzScratch.h
// Files for the fuzz targets: the game's readers take paths, so each input is
// written to a scratch folder of this process beside the executable (where
// asset paths resolve), and the user folder is a scratch folder too. The
// folder is a link to a temporary folder in memory, removed at exit; the
// next run removes those of runs that ended without exiting (a crash, a
// time-out, a kill).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzScratch
{
public:
	// Makes "<executable folder>/fuzz-scratch/<pid>" and points XDG_CONFIG_HOME
	// at a "config" folder inside it. Each target calls it first.
	static void init();
	// The scratch folder as an asset path ("/fuzz-scratch/<pid>"), for readers
	// that look their files up beside the executable.
	static const std::string& assetFolder();
	// The same folder as a file-system path.
	static const std::string& folder();
	// The user folder ("<config>/Vantrel"), created.
	static const std::string& userFolder();
	// Makes a folder of that name in the scratch folder.
	static void makeFolder(const std::string& name);
	// Writes size bytes to name in the scratch folder; returns the file-system path.
	static std::string write(const std::string& name, const uint8_t* data, size_t size);
	static std::string write(const std::string& name, const std::string& text);
};
