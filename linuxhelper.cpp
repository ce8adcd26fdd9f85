// linuxhelper.cpp
// User folders, the asset root and the global screen size.
#include "linuxhelper.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Freed memory at the top of the heap up to this size stays in the process.
const int HEAP_KEEP_BYTES = 256 << 20;
// Blocks below this size come from the heap, never from a mapping of their
// own, unless the allocator refuses it: it takes no more than half its
// largest heap (32 MiB on 64-bit systems, 512 KiB on 32-bit ones), so
// halves are tried down to that.
const int HEAP_MAPPED_FROM_BYTES = 256 << 20;
const int HEAP_MAPPED_FROM_LEAST = 512 << 10;

int cfg_screenWidth = 1280;
int cfg_screenHeight = 720;

// The home folder from the user database, falling back to $HOME.
std::string homeFolder()
{
	if (const passwd* pw = getpwuid(getuid()))
	{
		if (pw->pw_dir && pw->pw_dir[0])
		{
			return pw->pw_dir;
		}
	}
	const char* home = std::getenv("HOME");
	return home ? home : "";
}

// The user folder ("<root>/Vantrel"), created when missing; empty on failure.
std::string userFolder()
{
	std::string root = getLocalShare();
	if (root.empty())
	{
		return std::string();
	}
	std::string folder = root + "/Vantrel";
	if (!checkAndCreateDir(folder.c_str()))
	{
		std::printf("Could not create %s!\n", folder.c_str());
		return std::string();
	}
	return folder;
}

// A sub-folder of the user folder, created when missing; empty on failure.
std::string userSubFolder(const char* name)
{
	std::string folder = userFolder();
	if (folder.empty())
	{
		return std::string();
	}
	std::string sub = folder + "/" + name;
	if (!checkAndCreateDir(sub.c_str()))
	{
		std::printf("Could not create %s!\n", sub.c_str());
		return std::string();
	}
	return sub;
}

// The running executable's path, read whole however long it is.
std::string executablePath()
{
	std::vector<char> buffer(1024);
	for (;;)
	{
		ssize_t len = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (len < 0)
		{
			return std::string();
		}
		if (static_cast<size_t>(len) < buffer.size())
		{
			return std::string(buffer.data(), static_cast<size_t>(len));
		}
		buffer.resize(buffer.size() * 2);
	}
}
} // namespace

bool checkAndCreateDir(const char* dirname)
{
	struct stat st;
	if (stat(dirname, &st) == 0)
	{
		return S_ISDIR(st.st_mode);
	}
	return mkdir(dirname, 0755) == 0 || errno == EEXIST;
}

std::string getLocalShare()
{
	// An empty or relative XDG_CONFIG_HOME is invalid and counts as unset.
	const char* xdg = std::getenv("XDG_CONFIG_HOME");
	if (xdg && xdg[0] == '/')
	{
		return xdg;
	}
	std::string config = homeFolder() + "/.config";
	if (!checkAndCreateDir(config.c_str()))
	{
		std::printf("Could not create %s!\n", config.c_str());
		return std::string();
	}
	return config;
}

std::string loadFromLibraryDir(const char* file)
{
	std::string folder = userFolder();
	if (folder.empty())
	{
		return std::string();
	}
	return folder + file;
}

std::string loadFromDocumentsDir(const char* file)
{
	return loadFromLibraryDir(file);
}

std::string getSaveGameDir()
{
	return userSubFolder("Save");
}

std::string getScreenShotDir()
{
	return userSubFolder("Screenshots");
}

std::string loadFromHomeDir(const char* file)
{
	std::string exe = executablePath();
	size_t slash = exe.rfind('/');
	if (slash == std::string::npos)
	{
		std::printf("Could not read the executable's path: assets are looked up in the current folder\n");
		return std::string(".") + file;
	}
	return exe.substr(0, slash) + file;
}

std::string getHomeDir()
{
	return "./";
}

bool fileExists(const char* filename)
{
	// Asked without opening it: opening a pipe would wait for a writer.
	return filename && access(filename, R_OK) == 0;
}

std::string getHighResFilename(const char* filename)
{
	std::string name = filename;
	size_t dot = name.rfind('.');
	if (dot == std::string::npos)
	{
		return name + "@2x";
	}
	return name.substr(0, dot) + "@2x" + name.substr(dot);
}

bool highResExists(const char* filename)
{
	return fileExists(getHighResFilename(filename).c_str());
}

void openInstructions()
{
}

void keepHeapAcrossFrames()
{
#ifdef __GLIBC__
	if (!mallopt(M_TRIM_THRESHOLD, HEAP_KEEP_BYTES))
	{
		std::printf("keepHeapAcrossFrames: the allocator keeps no freed memory\n");
	}
	int mappedFrom = HEAP_MAPPED_FROM_BYTES;
	while (mappedFrom >= HEAP_MAPPED_FROM_LEAST && !mallopt(M_MMAP_THRESHOLD, mappedFrom))
	{
		mappedFrom /= 2;
	}
	if (mappedFrom < HEAP_MAPPED_FROM_LEAST)
	{
		std::printf("keepHeapAcrossFrames: the allocator maps large blocks as before\n");
	}
#else
	std::printf("keepHeapAcrossFrames: not the GNU C library; the allocator is left as it is\n");
#endif
}

void setScreenWidth(int w)
{
	cfg_screenWidth = w;
}

void setScreenHeight(int h)
{
	cfg_screenHeight = h;
}

int getScreenWidth()
{
	return cfg_screenWidth;
}

int getScreenHeight()
{
	return cfg_screenHeight;
}

int getScreenScale()
{
	return 1;
}
