// ObjectBlobList.cpp
// Save files: a list of named records written to and read from disk.
#include "ObjectBlobList.h"

#include "KX/blobhelper.h"
#include "Support/filehelper.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace
{
size_t plainWrite(const void* data, size_t size, size_t count, std::FILE* file)
{
	return std::fwrite(data, size, count, file);
}

ObjectBlobList::FileWriter fileWriter = plainWrite;

// A save is written to "<folder>/.blobs-<process id>.partial" first.
const char* const TEMPORARY_PREFIX = ".blobs-";
const char* const TEMPORARY_SUFFIX = ".partial";

// The process id of a temporary file's name; -1 when the name is not one.
long temporaryOwner(const char* name)
{
	const size_t prefix = std::strlen(TEMPORARY_PREFIX);
	const size_t suffix = std::strlen(TEMPORARY_SUFFIX);
	const size_t length = std::strlen(name);
	if (length <= prefix + suffix || std::strncmp(name, TEMPORARY_PREFIX, prefix) != 0 ||
		std::strcmp(name + length - suffix, TEMPORARY_SUFFIX) != 0)
	{
		return -1;
	}
	long pid = 0;
	for (size_t i = prefix; i < length - suffix; i++)
	{
		if (name[i] < '0' || name[i] > '9' || pid > 100000000)
		{
			return -1;
		}
		pid = pid * 10 + (name[i] - '0');
	}
	return pid;
}

// The folder part of a path ("." when it has none).
std::string folderOf(const char* path)
{
	const char* slash = std::strrchr(path, '/');
	if (!slash)
	{
		return ".";
	}
	return slash == path ? std::string("/") : std::string(path, static_cast<size_t>(slash - path));
}

} // namespace

void ObjectBlobList::setFileWriter(FileWriter writer)
{
	fileWriter = writer ? writer : plainWrite;
}

int ObjectBlobList::findBlob(const char* name) const
{
	if (name)
	{
		for (size_t i = 0; i < blobs.size(); ++i)
		{
			if (blobs[i].name == name)
			{
				return static_cast<int>(i);
			}
		}
	}
	return -1;
}

ObjectBlob* ObjectBlobList::addBlob(const char* name)
{
	if (!name || findBlob(name) >= 0)
	{
		return nullptr;
	}
	std::printf("Adding Blob: %s\n", name);
	blobs.push_back({name, std::make_unique<ObjectBlob>()});
	return blobs.back().blob.get();
}

const char* ObjectBlobList::getBlobName(int index) const
{
	return index < 0 || index >= getNumBlobs() ? nullptr : blobs[static_cast<size_t>(index)].name.c_str();
}

ObjectBlob* ObjectBlobList::getBlob(int index) const
{
	if (index < 0 || index >= getNumBlobs())
	{
		return nullptr;
	}
	return blobs[static_cast<size_t>(index)].blob.get();
}

ObjectBlob* ObjectBlobList::getBlob(const char* name) const
{
	int index = getBlobIdx(name);
	return index < 0 ? nullptr : blobs[static_cast<size_t>(index)].blob.get();
}

int ObjectBlobList::getBlobIdx(const char* name) const
{
	int index = findBlob(name);
	if (index < 0)
	{
		std::printf("Object Blob List Error: Couldn't find data handle '%s'.\n", name ? name : "(null)");
	}
	return index;
}

int ObjectBlobList::removeUnfinishedSaves(const char* folder)
{
	DIR* dir = folder ? opendir(folder) : nullptr;
	if (!dir)
	{
		return 0;
	}
	std::vector<std::string> stale;
	while (const dirent* entry = readdir(dir))
	{
		// A game that is still running may be writing its own right now.
		const long pid = temporaryOwner(entry->d_name);
		if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
		{
			stale.push_back(std::string(folder) + "/" + entry->d_name);
		}
	}
	closedir(dir);
	int removed = 0;
	for (const std::string& path : stale)
	{
		if (std::remove(path.c_str()) == 0)
		{
			std::printf("Removed %s, a save that never finished\n", path.c_str());
			removed++;
		}
	}
	return removed;
}

bool ObjectBlobList::save(const char* path) const
{
	if (!path)
	{
		return false;
	}
	// Written beside the old file and renamed over it only once complete, so a
	// failed save never costs the player the save that was there. The
	// temporary name holds nothing of the file's own (a save list that shows
	// every name containing ".sav" must not show it) and the process id, so
	// that two games never write into one temporary file.
	const std::string folder = folderOf(path);
	const std::string temporary = folder + "/" + TEMPORARY_PREFIX + std::to_string(getpid()) + TEMPORARY_SUFFIX;
	std::FILE* file = std::fopen(temporary.c_str(), "wb");
	if (!file)
	{
		return false;
	}
	std::printf("Writing out %i blobs.\n", getNumBlobs());

	bool written = true;
	auto write = [&](const void* data, size_t bytes)
	{ written = written && (bytes == 0 || fileWriter(data, 1, bytes, file) == bytes); };
	auto writeInt = [&](std::uint32_t v)
	{
		std::vector<char> bytes;
		putBlobInt32(bytes, v);
		write(bytes.data(), bytes.size());
	};
	writeInt(static_cast<std::uint32_t>(blobs.size()));
	for (const Entry& entry : blobs)
	{
		writeInt(static_cast<std::uint32_t>(entry.name.size() + 1));
		write(entry.name.c_str(), entry.name.size() + 1);
		std::vector<char> image = entry.blob->saveBlob();
		if (image.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
		{
			written = false;
		}
		writeInt(static_cast<std::uint32_t>(image.size()));
		write(image.data(), image.size());
	}
	written = std::fflush(file) == 0 && written;
	written = fsync(fileno(file)) == 0 && written;
	written = std::fclose(file) == 0 && written;
	if (!written || std::rename(temporary.c_str(), path) != 0)
	{
		std::printf("Object Blob List Error: couldn't write '%s'.\n", path);
		std::remove(temporary.c_str());
		return false;
	}
	// The rename itself reaches the disk with the folder.
	int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
	if (dir >= 0)
	{
		fsync(dir);
		close(dir);
	}
	return true;
}

bool ObjectBlobList::load(const char* path)
{
	std::vector<char> bytes;
	if (readRegularFile(path, bytes) != FileOpen::OK)
	{
		return false;
	}
	return readRecords(bytes, path);
}

bool ObjectBlobList::readRecords(const std::vector<char>& file, const char* path)
{
	const size_t size = file.size();
	const char* bytes = file.data();
	const size_t keptBefore = blobs.size();
	// A damaged file is refused as a whole: the records it added go again.
	auto damaged = [&](const std::string& why)
	{
		std::printf("Object Blob List Error: '%s' is damaged: %s.\n", path, why.c_str());
		blobs.resize(keptBefore);
		return false;
	};

	if (size < 4)
	{
		return damaged("no record count");
	}
	std::int32_t numRecords = getBlobInt32(bytes);
	std::printf("Reading in %i blobs.\n", numRecords);
	if (numRecords < 0)
	{
		return damaged("negative record count");
	}
	size_t pos = 4;
	for (std::int32_t i = 0; i < numRecords; ++i)
	{
		if (size - pos < 4)
		{
			return damaged("record " + std::to_string(i) + " is cut off before its name length");
		}
		std::uint32_t nameLength = getBlobUInt32(bytes + pos);
		pos += 4;
		std::printf("Reading in blob name of length %i.\n", static_cast<int>(nameLength));
		if (nameLength == 0 || nameLength > size - pos)
		{
			return damaged("record " + std::to_string(i) + " has an empty name or one running past the end");
		}
		const char* name = bytes + pos;
		if (name[nameLength - 1] != '\0')
		{
			return damaged("record " + std::to_string(i) + " has a name without its NUL");
		}
		pos += nameLength;
		std::printf("Blob name temp = %s\n", name);
		ObjectBlob* blob = addBlob(name);
		if (!blob)
		{
			std::printf("Object Blob List Error: '%s' names record '%s' twice.\n", path, name);
			return false;
		}
		if (size - pos < 4)
		{
			return damaged("record '" + std::string(name) + "' is cut off before its size");
		}
		std::uint32_t imageSize = getBlobUInt32(bytes + pos);
		pos += 4;
		if (imageSize > size - pos)
		{
			return damaged("record '" + std::string(name) + "' runs past the end");
		}
		std::string why;
		if (!blob->appendImage(bytes + pos, imageSize, why))
		{
			return damaged("record '" + std::string(name) + "': " + why);
		}
		pos += imageSize;
	}
	return true;
}
