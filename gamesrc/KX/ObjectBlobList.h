// ObjectBlobList.h
// A named list of save records; one list written to disk is one save file.
#pragma once

#include "KX/ObjectBlob.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The save game builds one list, has each manager fill its record, writes it
// and drops it; loading reads a file into a fresh list and hands the records
// to the managers by name. The list creates and owns every record it holds;
// callers never delete one. Main thread only.
//
// File layout (all integers 32-bit little-endian, no magic or checksum): the
// record count, then per record the name length counting its NUL, the name
// with its NUL, the size of the record's image and the image (ObjectBlob).
class ObjectBlobList
{
public:
	ObjectBlobList() = default;
	virtual ~ObjectBlobList() = default;
	ObjectBlobList(const ObjectBlobList&) = delete;
	ObjectBlobList& operator=(const ObjectBlobList&) = delete;

	// Appends a new empty record and returns it (owned by the list), printing
	// "Adding Blob: <name>"; null, adding nothing, when the name is taken.
	ObjectBlob* addBlob(const char* name);
	// The record at that position and its name; null outside 0 ..
	// getNumBlobs() - 1.
	ObjectBlob* getBlob(int index) const;
	const char* getBlobName(int index) const;
	// The record of that name; null after printing "Object Blob List Error:
	// Couldn't find data handle '<name>'.".
	ObjectBlob* getBlob(const char* name) const;
	// Its position, or -1 after printing the same line.
	int getBlobIdx(const char* name) const;
	int getNumBlobs() const { return static_cast<int>(blobs.size()); }
	// Whether a record of that name is in the list (printing nothing).
	bool hasBlob(const char* name) const { return findBlob(name) >= 0; }

	// Writes the list to path through a temporary file beside it that is
	// renamed over path once every byte is written; false when the file cannot
	// be written, and then the old file at path is kept as it was.
	bool save(const char* path) const;
	// Removes from folder the temporary files of saves that never finished
	// (their game was killed while writing), leaving those of a game that is
	// still running; prints one line per file removed. The number removed.
	static int removeUnfinishedSaves(const char* folder);
	// Appends the records of the file at path. False when the file cannot be
	// opened, when it names a record twice (the records before the repeat are
	// kept), or when it is damaged: a count or length running past the end, a
	// negative count, an empty name or one without its NUL, or a damaged record
	// image; a damaged file adds nothing and prints one line naming the fault.
	bool load(const char* path);

	// For tests: the function through which save writes its bytes, fwrite by
	// default (null restores fwrite).
	using FileWriter = size_t (*)(const void* data, size_t size, size_t count, std::FILE* file);
	static void setFileWriter(FileWriter writer);

private:
	struct Entry
	{
		std::string name;
		std::unique_ptr<ObjectBlob> blob;
	};

	// The position of a record without printing; -1 when absent.
	int findBlob(const char* name) const;
	bool readRecords(const std::vector<char>& file, const char* path);

	std::vector<Entry> blobs;
};
