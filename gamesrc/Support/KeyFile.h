// KeyFile.h
// One key=value text file as an ordered list of pairs: the preferences, the
// key and pad maps, and the ship, station and mission files are all read with
// it. The owner of a KeyFile owns every key and value text in it.
//
// File format: one "key=value" per line. Lines are trimmed; a line starting
// with '#' is a comment; a line is split at its first '=' (the value may hold
// more) and key and value are trimmed again; a line without '=' carries no
// pair. The first value of a key wins, also against pairs already in the list.
#pragma once

#include "Support/KeyStore.h"

class KeyFile : public KeyStore
{
public:
	KeyFile() = default;

	// Adds the pairs of the file. False, with the list unchanged and a message
	// printed, when the file cannot be read.
	bool load(const char* filename);
	// Replaces the file with one "%s=%s\n" line per pair in list order. The new
	// text is written beside it and renamed over it, so the file is always
	// either the old one or the complete new one. False, with a message, when
	// it cannot be written.
	bool save(const char* filename) const;
};
