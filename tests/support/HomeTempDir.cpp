// HomeTempDir.cpp
#include "HomeTempDir.h"

#include "support/TempConfigHome.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

HomeTempDir::HomeTempDir()
{
	// mkdtemp replaces the XXXXXX in place, so it needs a writable, nul-terminated copy.
	std::string pattern = std::string(VANTREL_BINARY_DIR) + "/test-home-XXXXXX";
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	// On failure root and relRoot stay empty, and the destructor removes nothing.
	if (mkdtemp(buffer.data()))
	{
		root = buffer.data();
		// "<binary dir>/test-home-ab12cd" becomes "/test-home-ab12cd".
		relRoot = root.substr(std::string(VANTREL_BINARY_DIR).size());
	}
}

HomeTempDir::~HomeTempDir()
{
	std::error_code ignored;
	if (!root.empty())
	{
		std::filesystem::remove_all(root, ignored);
	}
}

bool HomeTempDir::write(const std::string& name, const std::string& text) const
{
	std::filesystem::path path = std::filesystem::path(root) / name;
	std::error_code ignored;
	// Parent folders are made first, so names like "equipment/engines.db" can be written.
	std::filesystem::create_directories(path.parent_path(), ignored);
	return writeTextFile(path.string(), text);
}
