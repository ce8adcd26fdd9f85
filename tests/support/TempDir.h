// TempDir.h
// A fresh temporary folder for one test's files, removed with everything in
// it when the test ends.
#pragma once

#include <string>

class TempDir
{
public:
	TempDir();
	~TempDir();
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;

	// The path of a file in the folder.
	std::string path(const std::string& name) const { return root + "/" + name; }

private:
	std::string root;
};
