// FuzzScratch.cpp
#include "FuzzScratch.h"

#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string scratchAsset;
std::string scratchPath;
std::string userPath;
} // namespace

void FuzzScratch::init()
{
	if (!scratchPath.empty())
	{
		return;
	}
	scratchAsset = "/fuzz-scratch/" + std::to_string(getpid());
	std::string base = loadFromHomeDir("/fuzz-scratch");
	mkdir(base.c_str(), 0755);
	scratchPath = loadFromHomeDir(scratchAsset.c_str());
	mkdir(scratchPath.c_str(), 0755);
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
