// TempConfigHome.cpp
#include "TempConfigHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

TempConfigHome::TempConfigHome()
{
	// mkdtemp replaces the trailing XXXXXX in place, so the pattern is copied into a writable,
	// NUL-ended buffer.
	std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (mkdtemp(buffer.data()))
	{
		// If mkdtemp fails, rootPath stays empty.
		rootPath = buffer.data();
	}
	// Whether the variable was set is kept apart from its value, so the destructor can tell unset
	// from empty.
	if (const char* old = std::getenv("XDG_CONFIG_HOME"))
	{
		oldValue = old;
		hadOldValue = true;
	}
	setenv("XDG_CONFIG_HOME", rootPath.c_str(), 1);
}

TempConfigHome::~TempConfigHome()
{
	if (hadOldValue)
	{
		setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1);
	}
	else
	{
		unsetenv("XDG_CONFIG_HOME");
	}
	std::error_code ignored;
	// Errors while removing the folder are ignored.
	std::filesystem::remove_all(rootPath, ignored);
}

bool writeTextFile(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	// The stream's state after the write: false if opening or writing failed.
	return static_cast<bool>(out);
}

std::string readTextFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream content;
	content << in.rdbuf();
	return content.str();
}
