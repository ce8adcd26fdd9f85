// FuzzScratch.cpp
#include "FuzzScratch.h"

#include "linuxhelper.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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

const char* const MEMORY_PREFIX = "vantrel-fuzz-";

// The links of base ("<pid>" to a folder in memory) whose process has ended
// without its exit handlers (a crash, a time-out, a kill), with the folders
// they point to: each would otherwise hold its megabyte of memory until the
// machine restarts.
void removeStaleScratch(const std::string& base)
{
	DIR* dir = opendir(base.c_str());
	if (!dir)
	{
		return;
	}
	while (const dirent* entry = readdir(dir))
	{
		char* end = nullptr;
		const long pid = std::strtol(entry->d_name, &end, 10);
		if (end == entry->d_name || *end != '\0' || pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)
		{
			continue;
		}
		const std::string link = base + "/" + entry->d_name;
		char target[4096];
		const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
		if (length > 0)
		{
			target[length] = '\0';
			const char* slash = std::strrchr(target, '/');
			if (slash && std::strncmp(slash + 1, MEMORY_PREFIX, std::strlen(MEMORY_PREFIX)) == 0)
			{
				removeTree(target);
			}
		}
		unlink(link.c_str());
	}
	closedir(dir);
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
	std::string pattern = std::string(tmp) + "/" + MEMORY_PREFIX + "XXXXXX";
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
	removeStaleScratch(base);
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
