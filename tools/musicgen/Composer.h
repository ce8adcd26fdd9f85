// Composer.h
// The game's songs: each is a chord progression, a tempo and a style, and the
// composer arranges pads, bass, drums, arpeggios and a melody over it.
#pragma once

#include "Mix.h"

#include <string>
#include <vector>

enum class SongKind
{
	Station,
	Space,
	Action,
	Battle
};

struct Chord
{
	int root;                   // MIDI note of the root in the bass register
	std::vector<int> intervals; // semitones above the root
};

struct Song
{
	const char* stem;  // the file name without ".ogg"
	const char* title; // the title in the song list
	SongKind kind;
	float bpm;
	int key;                 // pitch class of the tonic
	std::vector<int> scale;  // semitones of the scale above the tonic
	std::vector<Chord> bars; // one chord per bar; the song is this many bars long
	uint32_t seed;
};

// Every song of the game.
const std::vector<Song>& allSongs();
// The song with that stem, or null.
const Song* findSong(const std::string& stem);
// Renders a song as a seamless loop.
dsp::Stereo composeSong(const Song& song);
