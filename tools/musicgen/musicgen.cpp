// musicgen.cpp
// Makes the game's songs and their list:
//   musicgen song <stem> <file.ogg>   renders one song as Ogg Vorbis
//   musicgen list <music.txt>         writes the song list
//   musicgen piece <stem> <file>      renders one of the arcade pieces, which
//                                     play once, as Ogg Vorbis
#include "ArcadeSongs.h"
#include "Composer.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
const char* const KIND_NAMES[] = {"SONG_TYPE_STATION", "SONG_TYPE_SPACE", "SONG_TYPE_ACTION", "SONG_TYPE_BATTLE"};
const char* const TECH_NAMES[] = {"TECH_LOW", "TECH_AGRARIAN", "TECH_MINING", "TECH_INDUSTRIAL", "TECH_HIGH"};

// Which song each kind plays at each tech type, in tech order.
const char* const SONG_TABLE[4][5] = {
	{"station_docking_lights", "station_docking_lights", "station_concourse", "station_concourse", "station_concourse"},
	{"space_far_lanterns", "space_long_drift", "space_far_lanterns", "space_quiet_orbit", "space_quiet_orbit"},
	{"action_pursuit", "action_hard_burn", "action_pursuit", "action_hard_burn", "action_pursuit"},
	{"battle_broadside", "battle_last_stand", "battle_broadside", "battle_last_stand", "battle_broadside"},
};

int writeList(const std::string& path)
{
	std::ofstream out(path, std::ios::trunc);
	for (int kind = 0; kind < 4; kind++)
	{
		for (int tech = 0; tech < 5; tech++)
		{
			const Song* song = findSong(SONG_TABLE[kind][tech]);
			if (!song)
			{
				std::fprintf(stderr, "No song %s\n", SONG_TABLE[kind][tech]);
				return 1;
			}
			out << song->title << ',' << song->stem << ',' << KIND_NAMES[kind] << ',' << TECH_NAMES[tech] << '\n';
		}
	}
	if (!out)
	{
		std::fprintf(stderr, "Could not write %s\n", path.c_str());
		return 1;
	}
	return 0;
}

int writeSong(const std::string& stem, const std::string& path)
{
	const Song* song = findSong(stem);
	if (!song)
	{
		std::fprintf(stderr, "No song %s\n", stem.c_str());
		return 1;
	}
	dsp::Stereo audio = composeSong(*song);
	return dsp::writeOgg(path, audio, dsp::RATE, 0.3f, song->title) ? 0 : 1;
}
int writePiece(const std::string& stem, const std::string& path)
{
	dsp::Stereo audio;
	std::string title;
	if (!composeArcadePiece(stem, audio, title))
	{
		std::fprintf(stderr, "No piece %s\n", stem.c_str());
		return 1;
	}
	return dsp::writeOgg(path, audio, dsp::RATE, 0.3f, title) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && std::string(argv[1]) == "song")
	{
		return writeSong(argv[2], argv[3]);
	}
	if (argc == 4 && std::string(argv[1]) == "piece")
	{
		return writePiece(argv[2], argv[3]);
	}
	if (argc == 3 && std::string(argv[1]) == "list")
	{
		return writeList(argv[2]);
	}
	std::fprintf(stderr,
				 "usage: musicgen song <stem> <file.ogg> | musicgen list <music.txt> | musicgen piece <stem> <file>\n");
	return 2;
}
