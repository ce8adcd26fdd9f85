// TempDir.cpp
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

TempDir::TempDir()
{
	// mkdtemp fills in XXXXXX in the writable copy and creates a folder with a unique name.
	std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-files-XXXXXX").string();
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (mkdtemp(buffer.data()))
	{
		root = buffer.data();
	}
}

TempDir::~TempDir()
{
	std::error_code ignored;
	// The folder goes with everything in it, and any error is ignored.
	std::filesystem::remove_all(root, ignored);
}
