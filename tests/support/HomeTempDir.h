// HomeTempDir.h
// A fresh folder below the program's own folder, for data files that the
// game reads by paths relative to that folder (loadFromHomeDir); removed
// with everything in it when the test ends.
#pragma once

#include <string>

class HomeTempDir
{
public:
	HomeTempDir();
	~HomeTempDir();
	HomeTempDir(const HomeTempDir&) = delete;
	HomeTempDir& operator=(const HomeTempDir&) = delete;

	// The file's path relative to the program's folder ("/test-home-.../name").
	std::string rel(const std::string& name) const { return relRoot + "/" + name; }
	// Writes text to the file (folders below the temporary one included);
	// false when it cannot be written.
	bool write(const std::string& name, const std::string& text) const;

private:
	std::string relRoot;
	std::string root;
};
