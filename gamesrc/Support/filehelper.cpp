// filehelper.cpp
#include "filehelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
template <typename Buffer> FileOpen readInto(const char* path, Buffer& out, size_t maxBytes)
{
	out.clear();
	FileOpen status;
	FileHandle file = openRegularFile(path, &status, maxBytes);
	if (!file)
	{
		return status;
	}
	struct stat info;
	fstat(fileno(file.get()), &info);
	// The size is a hint: a file that grows while being read is cut at the cap.
	out.resize(static_cast<size_t>(info.st_size));
	size_t got = std::fread(out.data(), 1, out.size(), file.get());
	out.resize(got);
	char more[4096];
	size_t n;
	while (out.size() <= maxBytes && (n = std::fread(more, 1, sizeof more, file.get())) > 0)
	{
		out.insert(out.end(), more, more + n);
	}
	if (std::ferror(file.get()) || out.size() > maxBytes)
	{
		std::printf("Could not read %s\n", path);
		out.clear();
		return FileOpen::REFUSED;
	}
	return FileOpen::OK;
}
} // namespace

FileHandle openRegularFile(const char* path, FileOpen* status, size_t maxBytes)
{
	FileOpen dummy;
	FileOpen& result = status ? *status : dummy;
	result = FileOpen::MISSING;
	if (!path)
	{
		return nullptr;
	}
	// Opened without blocking, so a pipe with no writer cannot stall the game,
	// and checked on the open file, so the path cannot change in between.
	int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
	{
		return nullptr;
	}
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
	{
		close(fd);
		std::printf("%s is not a regular file; not read\n", path);
		result = FileOpen::REFUSED;
		return nullptr;
	}
	FileHandle file(fdopen(fd, "rb"));
	if (!file)
	{
		close(fd);
		return nullptr;
	}
	if (static_cast<unsigned long long>(info.st_size) > maxBytes)
	{
		std::printf("%s is %lld bytes, more than the %zu a file may hold; not read\n", path,
					static_cast<long long>(info.st_size), maxBytes);
		result = FileOpen::REFUSED;
		return nullptr;
	}
	result = FileOpen::OK;
	return file;
}

FileOpen readRegularFile(const char* path, std::vector<unsigned char>& bytes, size_t maxBytes)
{
	return readInto(path, bytes, maxBytes);
}

FileOpen readRegularFile(const char* path, std::vector<char>& bytes, size_t maxBytes)
{
	return readInto(path, bytes, maxBytes);
}

FileOpen readRegularFile(const char* path, std::string& text, size_t maxBytes)
{
	return readInto(path, text, maxBytes);
}
