// fuzz_save.cpp
// Save files: the input is a save file, read as the save list and a load read
// it, and loaded as the game loads one (KXGameManager::loadGame: the check
// before anything changes, then every record handed to its manager's
// loadState) into a world made without a window. Every record must survive
// writing it out and reading it back unchanged; a load the check passes but
// that is then refused must leave the world as it was. After each load the
// new game is loaded again and must give the same world as ever, so that a
// load leaves nothing behind of the world before it, and every input starts
// from the same world.
//
// The mutator knows the save's layout: most mutations change the bytes or
// the element count of one item, perhaps of a record nested a few deep, and
// write the records out again with every size made to fit, so that the
// inputs keep getting past the check with values the game never writes
// (indices, ids, kinds, counts and flags in combinations of their own).
#include "FuzzScratch.h"
#include "FuzzWorld.h"
#include "KX/KXGameManager.h"
#include "KX/KXSaveCheck.h"
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"
#include "Support/rnghelper.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace
{
// The world's records as a save holds them, "MetaData" (which holds the
// time of saving) left out.
std::vector<std::vector<char>> worldRecords(KXGameManager& game)
{
	const std::string path = FuzzScratch::folder() + "/world.sav";
	ObjectBlobList list;
	if (!game.saveGame(path.c_str()) || !list.load(path.c_str()))
	{
		std::fprintf(stderr, "fuzz_save: the world could not be saved\n");
		std::abort();
	}
	std::vector<std::vector<char>> records;
	for (int i = 0; i < list.getNumBlobs(); i++)
	{
		if (std::string(list.getBlobName(i)) != KXGameManager::META_DATA_RECORD)
		{
			records.push_back(list.getBlob(i)->saveBlob());
		}
	}
	return records;
}

struct Start
{
	std::unique_ptr<FuzzWorld> world;
	// A new game an hour in, saved and loaded once: the world after loading
	// it is the one every input meets. (A mission board refreshed at minute
	// 0 counts as never refreshed, and refreshes again on every load, with
	// destinations drawn within the jump range of whatever ship the world
	// held before; an hour in, the board stays as saved.)
	std::string save;
	std::vector<std::vector<char>> records;
};

// The same draws for every input.
void reseed()
{
	seedRNG(5489);
	std::srand(1);
}

// Made once and kept for the whole run (libFuzzer leaves by exit, and the
// world's teardown is the seed writer's to run).
Start& start()
{
	static Start* s = []
	{
		auto made = new Start;
		made->world = std::make_unique<FuzzWorld>();
		made->world->game().process(60.0f * 1000.0f);
		made->world->enterStartSystem();
		made->save = FuzzScratch::folder() + "/start.sav";
		reseed();
		KXGameManager& game = made->world->game();
		if (!game.saveGame(made->save.c_str()) || !game.loadGame(made->save.c_str()))
		{
			std::fprintf(stderr, "fuzz_save: a new game does not load\n");
			std::abort();
		}
		made->records = worldRecords(game);
		return made;
	}();
	return *s;
}

// ---------------------------------------------------------------- mutator

struct Record
{
	std::string name;
	std::vector<char> image;
};

int32_t readInt(const uint8_t* at)
{
	int32_t v;
	std::memcpy(&v, at, 4);
	return v;
}

void appendInt(std::vector<uint8_t>& out, int32_t v)
{
	const auto* bytes = reinterpret_cast<const uint8_t*>(&v);
	out.insert(out.end(), bytes, bytes + 4);
}

// The save file's records (ObjectBlobList's layout: the record count, then
// per record the name's length with its NUL, the name, the image's size and
// the image); false for anything else.
bool splitSave(const uint8_t* data, size_t size, std::vector<Record>& out)
{
	if (size < 4)
	{
		return false;
	}
	const int32_t count = readInt(data);
	size_t at = 4;
	for (int32_t i = 0; i < count; i++)
	{
		if (size - at < 4)
		{
			return false;
		}
		const int32_t nameLength = readInt(data + at);
		at += 4;
		if (nameLength < 1 || static_cast<size_t>(nameLength) > size - at || data[at + nameLength - 1] != 0)
		{
			return false;
		}
		Record record;
		record.name.assign(reinterpret_cast<const char*>(data + at), static_cast<size_t>(nameLength) - 1);
		at += static_cast<size_t>(nameLength);
		if (size - at < 4)
		{
			return false;
		}
		const int32_t imageSize = readInt(data + at);
		at += 4;
		if (imageSize < 0 || static_cast<size_t>(imageSize) > size - at)
		{
			return false;
		}
		record.image.assign(data + at, data + at + imageSize);
		at += static_cast<size_t>(imageSize);
		out.push_back(std::move(record));
	}
	return at == size;
}

std::vector<uint8_t> joinSave(const std::vector<Record>& records)
{
	std::vector<uint8_t> out;
	appendInt(out, static_cast<int32_t>(records.size()));
	for (const Record& r : records)
	{
		appendInt(out, static_cast<int32_t>(r.name.size() + 1));
		out.insert(out.end(), r.name.begin(), r.name.end());
		out.push_back(0);
		appendInt(out, static_cast<int32_t>(r.image.size()));
		out.insert(out.end(), r.image.begin(), r.image.end());
	}
	return out;
}

bool mutateImage(std::vector<char>& image, std::mt19937& rng, int depth);

// Changes one item's bytes, keeping its element size: inside it when it is a
// nested record, otherwise its bytes in place or, now and then, its count.
void mutateItem(std::vector<char>& bytes, int& count, int type, std::mt19937& rng, int depth)
{
	if (type == D_CHAR && depth < 4 && rng() % 4 != 0 && mutateImage(bytes, rng, depth + 1))
	{
		count = static_cast<int>(bytes.size());
		return;
	}
	const size_t element = static_cast<size_t>(ObjectBlob::getTypeSize(type));
	if (element == 0)
	{
		return;
	}
	if (rng() % 8 == 0)
	{
		// One element more or fewer, or none at all.
		const int next = rng() % 3 == 0 ? 0 : count + (rng() % 2 ? 1 : -1);
		count = next < 0 ? 0 : next;
		bytes.resize(static_cast<size_t>(count) * element);
		return;
	}
	if (bytes.empty())
	{
		return;
	}
	std::vector<uint8_t> changed(bytes.begin(), bytes.end());
	const size_t kept = LLVMFuzzerMutate(changed.data(), changed.size(), changed.size());
	std::memcpy(bytes.data(), changed.data(), kept);
}

// Mutates one item of a whole record image; false when the image is not one.
bool mutateImage(std::vector<char>& image, std::mt19937& rng, int depth)
{
	ObjectBlob record;
	if (!record.readWholeImage(image.data(), image.size()) || record.getNumItems() == 0)
	{
		return false;
	}
	const int pick = static_cast<int>(rng() % static_cast<unsigned int>(record.getNumItems()));
	ObjectBlob changed;
	for (int i = 0; i < record.getNumItems(); i++)
	{
		const int type = record.getItemType(i);
		int count = record.getItemLength(i);
		std::vector<char> bytes(record.getItemData(i), record.getItemData(i) + record.getItemBytes(i));
		if (i == pick)
		{
			mutateItem(bytes, count, type, rng, depth);
		}
		changed.addData(record.getItemName(i), bytes.data(), type, count);
	}
	image = changed.saveBlob();
	return true;
}

} // namespace

// The world is made before the first input, so that its making (seconds
// under the sanitizers) never counts against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	FuzzScratch::init();
	start();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	Start& s = start();
	KXGameManager& game = s.world->game();
	std::string path = FuzzScratch::write("input.sav", data, size);
	ObjectBlobList save;
	if (!save.load(path.c_str()))
	{
		return 0;
	}
	for (int i = 0; i < save.getNumBlobs(); i++)
	{
		std::vector<char> image = save.getBlob(i)->saveBlob();
		ObjectBlob again;
		if (!again.loadBlob(image.data(), static_cast<int>(image.size())) || again.saveBlob() != image)
		{
			std::abort();
		}
	}
	// Whether the load gets past its check, so that a refusal later on must
	// have put the world back.
	std::string why;
	const bool checked = KXGameManager::checkSaveGame(save, FuzzWorld::NUM_STARS, &why) &&
						 KXSaveCheck::check(save, game.getSaveLimits(), &why);
	reseed();
	const bool loaded = game.loadGame(path.c_str());
	if (loaded && !checked)
	{
		std::fprintf(stderr, "fuzz_save: a save the check refuses was loaded\n");
		std::abort();
	}
	if (!checked)
	{
		return 0;
	}
	if (!loaded)
	{
		if (worldRecords(game) != s.records)
		{
			std::fprintf(stderr, "fuzz_save: a refused load changed the world\n");
			std::abort();
		}
		return 0;
	}
	reseed();
	if (!game.loadGame(s.save.c_str()))
	{
		std::fprintf(stderr, "fuzz_save: the new game does not load again after the input\n");
		std::abort();
	}
	// A load leaves nothing behind of the world it replaced.
	if (worldRecords(game) != s.records)
	{
		std::fprintf(stderr, "fuzz_save: the new game loads otherwise after the input\n");
		std::abort();
	}
	return 0;
}

// Four mutations in five change one item of one record; the rest, and any
// input that is not a save list, go to libFuzzer's own byte mutations.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
	std::mt19937 rng(seed);
	std::vector<Record> records;
	if (rng() % 5 == 0 || !splitSave(data, size, records) || records.empty())
	{
		return LLVMFuzzerMutate(data, size, maxSize);
	}
	Record& record = records[rng() % records.size()];
	if (!mutateImage(record.image, rng, 0))
	{
		return LLVMFuzzerMutate(data, size, maxSize);
	}
	const std::vector<uint8_t> out = joinSave(records);
	if (out.size() > maxSize)
	{
		return LLVMFuzzerMutate(data, size, maxSize);
	}
	std::memcpy(data, out.data(), out.size());
	return out.size();
}
