// filehelper.h
// Opening and reading files named by assets, data lists, saves and the user
// folder. Only regular files of a sane size are read: a path that names a
// folder, a device or a pipe, or a file larger than any the game writes or
// ships, is refused with one line instead of being read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The largest file the game reads whole: ten times its largest asset.
const size_t MAX_READ_FILE_BYTES = 64u * 1024 * 1024;

struct FileCloser
{
	void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class FileOpen
{
	OK,
	// Missing or not readable; nothing printed, so the caller's own message stands.
	MISSING,
	// A folder, device or pipe, or too large; one line printed naming the path.
	REFUSED,
};

// Opens path for binary reading when it is a regular file of at most maxBytes.
// status (when given) tells a missing file from a refused one.
FileHandle openRegularFile(const char* path, FileOpen* status = nullptr, size_t maxBytes = MAX_READ_FILE_BYTES);

// The whole of a regular file of at most maxBytes; a read error counts as
// refused and is printed.
FileOpen readRegularFile(const char* path, std::vector<unsigned char>& bytes, size_t maxBytes = MAX_READ_FILE_BYTES);
FileOpen readRegularFile(const char* path, std::vector<char>& bytes, size_t maxBytes = MAX_READ_FILE_BYTES);
FileOpen readRegularFile(const char* path, std::string& text, size_t maxBytes = MAX_READ_FILE_BYTES);
