// spacegen.cpp
// Build-time tool: paints the game's space imagery with the game's own
// procedural texture code and writes it below the asset folder.
//
//   vantrel_spacegen <out> <recipe> [<values>...]
//
// Recipes:
//   nebula <seed>        a 512 x 512 RGB nebula: the generator seeded with
//                        <seed>, then the game's nebulatex(512, 512, 0)
//   list <name>...       a text file of the names, one a line (LF)
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "VYXFileLoader.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using Args = std::vector<std::string>;

struct Recipe
{
	// Number of values the recipe takes; -1 for one or more.
	int values;
	std::function<bool(const char* out, const Args& values)> make;
};

bool parseSeed(const std::string& text, unsigned int& seed)
{
	char* end = nullptr;
	unsigned long v = std::strtoul(text.c_str(), &end, 10);
	if (text.empty() || *end != '\0' || v > 0xFFFFFFFFul)
	{
		std::fprintf(stderr, "spacegen: \"%s\" is not a seed\n", text.c_str());
		return false;
	}
	seed = static_cast<unsigned int>(v);
	return true;
}

bool makeNebula(const char* out, const Args& values)
{
	unsigned int seed = 0;
	if (!parseSeed(values[0], seed))
	{
		return false;
	}
	seedRNG(seed);
	std::vector<unsigned char> rgb = nebulatex(512, 512, 0);
	return !rgb.empty() && VYXFileLoader::saveTGA(out, 512, 512, 3, rgb.data());
}

bool makeList(const char* out, const Args& values)
{
	FILE* file = std::fopen(out, "wb");
	if (!file)
	{
		std::fprintf(stderr, "spacegen: could not write %s\n", out);
		return false;
	}
	for (const std::string& name : values)
	{
		std::fprintf(file, "%s\n", name.c_str());
	}
	return std::fclose(file) == 0;
}

const std::map<std::string, Recipe>& recipes()
{
	static const std::map<std::string, Recipe> table = {
		{"nebula", {1, makeNebula}},
		{"list", {-1, makeList}},
	};
	return table;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || recipes().count(argv[2]) == 0)
	{
		std::fprintf(stderr, "usage: %s <out> <nebula|list> [<values>...]\n", argv[0]);
		return 2;
	}
	const Recipe& recipe = recipes().at(argv[2]);
	Args values(argv + 3, argv + argc);
	if (recipe.values >= 0 ? static_cast<int>(values.size()) != recipe.values : values.empty())
	{
		std::fprintf(stderr, "spacegen: %s takes %s\n", argv[2],
					 recipe.values >= 0 ? std::to_string(recipe.values).c_str() : "one or more values");
		return 2;
	}
	return recipe.make(argv[1], values) ? 0 : 1;
}
