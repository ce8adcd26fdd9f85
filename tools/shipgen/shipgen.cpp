// shipgen.cpp
// Build-time tool: makes every ship type's hull model, texture, glow map and
// engine flame from the ship files, with the engine's own writers.
//
//   shipgen <ships folder> <asset output folder>
//       Reads ships.txt and each ship file of the folder; builds the hull of
//       the recipe named by the model's file stem, adds gun barrels, missile
//       racks and nozzles at the file's mounts, and writes the model, the
//       texture, the glow map and, per engine folder, its flame "flame.tga"
//       to the paths the file names (below "/assets"). A mount that is not on
//       the hull stops the run with a message.
//   shipgen --ship <ship file> <asset output folder>
//       The same for one ship file outside the list (the arcade fighters'
//       ".ship" files, which name no glow map).
//   shipgen --model <recipe> <out.vyx> <out.tga> <out-glow.tga>
//       One recipe without mounts, for models that are not ship types.
#include "HullRecipes.h"
#include "Support/KeyFile.h"
#include "Support/texthelper.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// How far a mount may lie from the bare hull, model units.
const float MOUNT_TOLERANCE = 0.06f;
const char* ASSET_PREFIX = "/assets";

std::string outputPath(const std::string& outRoot, const std::string& assetPath)
{
	std::string rest = assetPath;
	if (rest.compare(0, std::char_traits<char>::length(ASSET_PREFIX), ASSET_PREFIX) == 0)
	{
		rest = rest.substr(std::char_traits<char>::length(ASSET_PREFIX));
	}
	return outRoot + rest;
}

bool writeTGA(const std::string& path, int w, int h, int bpp, std::vector<unsigned char>& px)
{
	std::filesystem::create_directories(std::filesystem::path(path).parent_path());
	return VYXFileLoader::saveTGA(path.c_str(), w, h, bpp, px.data());
}

// Builds, paints and writes one hull. mounts may be empty.
bool makeHull(const HullRecipe& recipe, const HullMounts& mounts, const std::string& name, const std::string& modelPath,
			  const std::string& texturePath, const std::string& glowPath)
{
	HullMesh mesh;
	recipe.build(mesh);
	const int hullParts = mesh.partCount();
	// Every mount must sit on the bare hull, or its hardware would float.
	auto check = [&](const std::vector<point3df>& list, const char* kind)
	{
		for (size_t i = 0; i < list.size(); i++)
		{
			float d = mesh.distanceToSurface(list[i], 0, hullParts - 1);
			if (d > MOUNT_TOLERANCE)
			{
				std::fprintf(stderr, "shipgen: %s: %s mount %zu (%g, %g, %g) lies %.3f units off the hull\n",
							 name.c_str(), kind, i, list[i].x, list[i].y, list[i].z, d);
				return false;
			}
		}
		return true;
	};
	if (!check(mounts.guns, "gun") || !check(mounts.launchers, "launcher") || !check(mounts.engines, "engine"))
	{
		return false;
	}
	addMountHardware(mesh, mounts, recipe.hardwareScale);

	const int size = recipe.textureSize;
	const int glowSize = size / 2;
	mesh.layoutCharts(size, 4);
	std::vector<unsigned char> texture, glow;
	paintHull(mesh, recipe.livery(), size, texture, glowSize, glow);

	std::unique_ptr<VYXModel> model(mesh.toModel(size));
	std::filesystem::create_directories(std::filesystem::path(modelPath).parent_path());
	if (!VYXFileLoader::saveVYX(modelPath.c_str(), model.get()))
	{
		return false;
	}
	if (!writeTGA(texturePath, size, size, 3, texture))
	{
		return false;
	}
	return glowPath.empty() || writeTGA(glowPath, glowSize, glowSize, 3, glow);
}

// One point of a single-point key, or the fallback.
point3df onePoint(const KeyFile& file, const char* key, point3df fallback)
{
	std::vector<point3df> pts;
	const char* v = file.getValue(key);
	if (v && loadPoint3DList(v, pts) && pts.size() == 1)
	{
		return pts[0];
	}
	return fallback;
}

std::vector<point3df> pointList(const KeyFile& file, const char* key, point3df divisor)
{
	std::vector<point3df> pts;
	const char* v = file.getValue(key);
	if (v)
	{
		loadPoint3DList(v, pts);
	}
	for (point3df& p : pts)
	{
		p = {p.x / divisor.x, p.y / divisor.y, p.z / divisor.z};
	}
	return pts;
}

std::string stemOf(const std::string& path)
{
	return std::filesystem::path(path).stem().string();
}

// Builds the hull, texture, glow map (when the file names one) and the flame
// of one ship file; a flame folder in flamesDone is not painted again.
bool makeShip(const std::string& path, const std::string& label, const std::string& outRoot,
			  std::map<std::string, bool>& flamesDone)
{
	KeyFile file;
	if (!file.load(path.c_str()))
	{
		std::fprintf(stderr, "shipgen: cannot read ship file %s\n", path.c_str());
		return false;
	}
	const char* model = file.getValue("model");
	const char* texture = file.getValue("texture");
	const char* glow = file.getValue("glowtexture");
	const char* flames = file.getValue("enginetexture");
	if (!model || !texture || !flames)
	{
		std::fprintf(stderr, "shipgen: %s lacks model, texture or enginetexture\n", path.c_str());
		return false;
	}
	const HullRecipe* recipe = findHullRecipe(stemOf(model));
	if (!recipe)
	{
		std::fprintf(stderr, "shipgen: no hull recipe for %s\n", model);
		return false;
	}
	point3df scale = onePoint(file, "scale", {1, 1, 1});
	if (scale.x == 0 || scale.y == 0 || scale.z == 0)
	{
		std::fprintf(stderr, "shipgen: %s has a zero scale\n", path.c_str());
		return false;
	}
	HullMounts mounts;
	mounts.guns = pointList(file, "gunpos", scale);
	mounts.launchers = pointList(file, "launcherpos", scale);
	mounts.engines = pointList(file, "enginepos", scale);
	point3df flameSize = onePoint(file, "enginescale", {0.4f, 1, 1});
	mounts.nozzleRadius = 0.5f * flameSize.x / scale.x;
	if (!makeHull(*recipe, mounts, label, outputPath(outRoot, model), outputPath(outRoot, texture),
				  glow ? outputPath(outRoot, glow) : std::string()))
	{
		return false;
	}

	// One flame per engine folder, in the colour of its first ship.
	std::string folder = flames;
	if (!flamesDone[folder])
	{
		flamesDone[folder] = true;
		point3df c = onePoint(file, "enginecolor", {1, 0.6f, 0.2f});
		std::vector<unsigned char> px = paintFlame(rgb(c.x, c.y, c.z), 64, 256);
		if (!writeTGA(outputPath(outRoot, folder) + "/flame.tga", 64, 256, 4, px))
		{
			return false;
		}
	}
	return true;
}

int makeShips(const std::string& shipsDir, const std::string& outRoot)
{
	std::FILE* list = std::fopen((shipsDir + "/ships.txt").c_str(), "rb");
	if (!list)
	{
		std::fprintf(stderr, "shipgen: cannot read %s/ships.txt\n", shipsDir.c_str());
		return 1;
	}
	std::string text;
	char buf[4096];
	size_t n;
	while ((n = std::fread(buf, 1, sizeof buf, list)) > 0)
	{
		text.append(buf, n);
	}
	std::fclose(list);

	std::map<std::string, bool> flamesDone;
	for (const std::string& entry : splitString(text.c_str(), "\n"))
	{
		if (!makeShip(shipsDir + "/" + entry, entry, outRoot, flamesDone))
		{
			return 1;
		}
	}
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 6 && std::string(argv[1]) == "--model")
	{
		const HullRecipe* recipe = findHullRecipe(argv[2]);
		if (!recipe)
		{
			std::fprintf(stderr, "shipgen: no hull recipe named %s\n", argv[2]);
			return 1;
		}
		return makeHull(*recipe, HullMounts(), argv[2], argv[3], argv[4], argv[5]) ? 0 : 1;
	}
	if (argc == 4 && std::string(argv[1]) == "--ship")
	{
		std::map<std::string, bool> flamesDone;
		return makeShip(argv[2], stemOf(argv[2]), argv[3], flamesDone) ? 0 : 1;
	}
	if (argc != 3)
	{
		std::fprintf(stderr,
					 "usage: %s <ships folder> <asset folder>\n       %s --ship <file> <asset folder>\n"
					 "       %s --model <recipe> <out.vyx> <out.tga> <out-glow.tga>\n",
					 argv[0], argv[0], argv[0]);
		return 2;
	}
	return makeShips(argv[1], argv[2]);
}
