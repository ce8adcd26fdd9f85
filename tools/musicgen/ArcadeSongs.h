// ArcadeSongs.h
// The arcade survival mode's two pieces. Unlike the game's songs they do not
// loop: each plays once, so each is written out bar by bar with a beginning
// and an ending, and rings out into silence.
#pragma once

#include "dsp.h"

#include <string>

// "Long Road Ahead" (slow and reflective, under the credits) and "Epic Unease"
// (tense, between rounds), by the file stems "long_road_ahead" and
// "epic_unease". False for another stem.
bool composeArcadePiece(const std::string& stem, dsp::Stereo& out, std::string& title);
