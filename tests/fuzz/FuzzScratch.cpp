// FuzzScratch.cpp
#include "FuzzScratch.h"

#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string scratchAsset;
std::string scratchPath;
std::string userPath;
std::string memoryPath;

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
	return remove(path);
}

void removeTree(const std::string& path)
{
	nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

void FuzzScratch::init()
{
	if (!scratchPath.empty())
	{
		return;
	}
	// The files live in memory where it can (every run writes several, and
	// the preferences and key maps are written through fsync); the scratch
	// folder beside the executable links to them.
	const char* tmp =
		access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
	std::string pattern = std::string(tmp) + "/vantrel-fuzz-XXXXXX";
	if (!mkdtemp(&pattern[0]))
	{
		std::perror(pattern.c_str());
		std::abort();
	}
	memoryPath = pattern;
	std::atexit([] { removeTree(memoryPath); });
	scratchAsset = "/fuzz-scratch/" + std::to_string(getpid());
	std::string base = loadFromHomeDir("/fuzz-scratch");
	mkdir(base.c_str(), 0755);
	scratchPath = loadFromHomeDir(scratchAsset.c_str());
	unlink(scratchPath.c_str());
	if (symlink(memoryPath.c_str(), scratchPath.c_str()) != 0)
	{
		std::perror(scratchPath.c_str());
		std::abort();
	}
	std::atexit([] { unlink(scratchPath.c_str()); });
	std::string config = scratchPath + "/config";
	mkdir(config.c_str(), 0755);
	setenv("XDG_CONFIG_HOME", config.c_str(), 1);
	userPath = config + "/Vantrel";
	mkdir(userPath.c_str(), 0755);
}

const std::string& FuzzScratch::assetFolder()
{
	return scratchAsset;
}

const std::string& FuzzScratch::folder()
{
	return scratchPath;
}

const std::string& FuzzScratch::userFolder()
{
	return userPath;
}

void FuzzScratch::makeFolder(const std::string& name)
{
	mkdir((scratchPath + "/" + name).c_str(), 0755);
}

std::string FuzzScratch::write(const std::string& name, const uint8_t* data, size_t size)
{
	std::string path = scratchPath + "/" + name;
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		std::perror(path.c_str());
		std::abort();
	}
	if (size > 0 && std::fwrite(data, 1, size, f) != size)
	{
		std::perror(path.c_str());
		std::abort();
	}
	std::fclose(f);
	return path;
}

std::string FuzzScratch::write(const std::string& name, const std::string& text)
{
	return write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
