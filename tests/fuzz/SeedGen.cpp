// SeedGen.cpp
// Writes the binary fuzz seeds that no asset holds, with the game's own
// writers: a three-star galaxy cache, a save holding every record a load
// reads, and a 24-bit TGA; and the small model and texture that the ship seeds
// name. Usage: fuzz_seedgen <seeds folder> <fuzz-assets folder>
#include "KX/KXGameManager.h"
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
void putInt(std::string& out, int32_t v)
{
	out.append(reinterpret_cast<const char*>(&v), 4);
}

void putFloat(std::string& out, float v)
{
	out.append(reinterpret_cast<const char*>(&v), 4);
}

bool writeFile(const std::string& path, const std::string& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	ok = f && std::fclose(f) == 0 && ok;
	if (!ok)
	{
		std::fprintf(stderr, "fuzz_seedgen: could not write %s\n", path.c_str());
	}
	return ok;
}

// Three stars in the cache layout: version, count, positions, colours, types,
// safety ratings, names.
bool writeGalaxy(const std::string& path)
{
	const char* names[] = {"Osiwa", "Bexar", "Tolun"};
	std::string out;
	putInt(out, 0);
	putInt(out, 3);
	for (int i = 0; i < 3; i++)
	{
		putFloat(out, 0.05f * i);
		putFloat(out, 0.0f);
		putFloat(out, -0.03f * i);
	}
	for (int i = 0; i < 3 * 4; i++)
	{
		putFloat(out, 0.5f);
	}
	out.append("\1\2\3");
	for (int i = 0; i < 3; i++)
	{
		putFloat(out, 0.3f * i);
	}
	for (const char* name : names)
	{
		out.push_back(static_cast<char>(std::strlen(name)));
		out.append(name);
	}
	return writeFile(path, out);
}

bool writeSave(const std::string& path)
{
	ObjectBlobList save;
	ObjectBlob* meta = save.addBlob(KXGameManager::META_DATA_RECORD);
	meta->addData("Version", "0.2.2", 1, 6);
	meta->addData("SystemName", "Osiwa", 1, 6);
	int one = 1;
	int index = 7056;
	for (const char* name : KXGameManager::SAVE_RECORDS)
	{
		ObjectBlob* record = save.addBlob(name);
		if (!record)
		{
			continue;
		}
		record->addData("elapsedTime", &one, 2, 1);
		record->addData("systemIndex", &index, 2, 1);
		ObjectBlob nested;
		nested.addData("credits", &one, 2, 1);
		std::vector<char> image = nested.saveBlob();
		record->addData("nested", image.data(), 1, static_cast<int>(image.size()));
	}
	return save.save(path.c_str());
}

bool writeModel(const std::string& path)
{
	VYXModel model;
	model.addPoint({0, 0, 1});
	model.addPoint({1, 0, -1});
	model.addPoint({-1, 0, -1});
	auto tri = std::make_unique<VYXTriangle>();
	tri->setPoints(0, 1, 2);
	model.addTriangle(tri.release());
	return VYXFileLoader::saveVYX(path.c_str(), &model);
}

bool writeTGA(const std::string& path, int bpp)
{
	std::vector<unsigned char> pixels(2 * 2 * bpp);
	for (size_t i = 0; i < pixels.size(); i++)
	{
		pixels[i] = static_cast<unsigned char>(40 * i);
	}
	return VYXFileLoader::saveTGA(path.c_str(), 2, 2, bpp, pixels.data());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::printf("usage: fuzz_seedgen <seeds folder> <fuzz-assets folder>\n");
		return 2;
	}
	// The writers report every record; only failures matter here.
	std::freopen("/dev/null", "w", stdout);
	const std::string seeds = argv[1];
	const std::string assets = argv[2];
	for (const std::string& dir : {seeds, seeds + "/galaxy", seeds + "/save", seeds + "/tga", assets})
	{
		mkdir(dir.c_str(), 0755);
	}
	bool ok = writeGalaxy(seeds + "/galaxy/three-stars.dat") && writeSave(seeds + "/save/every-record.sav") &&
			  writeTGA(seeds + "/tga/small24.tga", 3) && writeModel(assets + "/ship.vyx") &&
			  writeTGA(assets + "/ship.tga", 4);
	return ok ? 0 : 1;
}
