// SaveEdit.cpp
// A test-only program: writes a copy of a save file with the first element
// of one item set to a value, for the end-to-end tests of saves the game
// never writes.
//   vantrel_saveedit <in> <out> <record/nested/.../item> int|float <value>
#include "KX/ObjectBlobList.h"
#include "support/SaveEdits.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
	if (argc != 6)
	{
		std::fprintf(stderr, "usage: vantrel_saveedit <in> <out> <record/.../item> int|float <value>\n");
		return 2;
	}
	std::vector<std::string> path;
	std::string rest = argv[3];
	for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
	{
		path.push_back(rest.substr(0, slash));
	}
	path.push_back(rest);
	const std::string kind = argv[4];
	const SaveItemEdit edit =
		kind == "int" ? setFirstInt(std::atoi(argv[5])) : setFirstFloat(std::strtof(argv[5], nullptr));

	ObjectBlobList in, out;
	std::fflush(stdout);
	if (!in.load(argv[1]) || !copySaveEdited(in, out, path, edit) || !out.save(argv[2]))
	{
		std::fprintf(stderr, "vantrel_saveedit: could not edit %s in %s\n", argv[3], argv[1]);
		return 1;
	}
	return 0;
}
