// ObjectBlobBench.cpp
// The cost of save records: a record of many items to its image and back, and
// a save file of 16 records written and read. Target: each under 10 ms for
// 10,000 items or 1 MiB, growing linearly with size.
#include "KX/ObjectBlob.h"
#include "KX/ObjectBlobList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Sends the list's progress lines to /dev/null while a benchmark loop runs.
class QuietStdout
{
public:
	QuietStdout()
	{
		std::fflush(stdout);
		saved = dup(1);
		int devNull = open("/dev/null", O_WRONLY);
		dup2(devNull, 1);
		close(devNull);
	}
	~QuietStdout()
	{
		std::fflush(stdout);
		dup2(saved, 1);
		close(saved);
	}

private:
	int saved;
};

// A private folder for the save file of one benchmark, under parent.
class BenchFolder
{
public:
	explicit BenchFolder(const char* parent)
	{
		std::string pattern = std::string(parent) + "/vantrel-bench-XXXXXX";
		if (mkdtemp(pattern.data()))
		{
			root = pattern;
		}
	}
	~BenchFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(root, ignored);
	}
	std::string path(const char* name) const { return root + "/" + name; }

private:
	std::string root;
};

// A record of n items of mixed types and names like a manager's fields.
void fillRecord(ObjectBlob& blob, int n)
{
	float xyz[3] = {1.0f, 2.0f, 3.0f};
	for (int i = 0; i < n; ++i)
	{
		std::string name = "field" + std::to_string(i);
		switch (i % 3)
		{
		case 0:
			blob.addData(name.c_str(), &i, D_INT, 1);
			break;
		case 1:
			blob.addData(name.c_str(), xyz, D_POINT3DF, 1);
			break;
		default:
			blob.addData(name.c_str(), "a station name", D_CHAR, 15);
			break;
		}
	}
}

void BM_RecordImageRoundTrip(benchmark::State& state)
{
	ObjectBlob record;
	fillRecord(record, static_cast<int>(state.range(0)));
	for (auto _ : state)
	{
		std::vector<char> image = record.saveBlob();
		ObjectBlob copy;
		bool loaded = copy.loadBlob(image.data(), static_cast<int>(image.size()));
		benchmark::DoNotOptimize(loaded);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordImageRoundTrip)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 16 records sharing the total bytes, each holding one large byte array (the
// way nested records are stored) and a field, saved in a folder under parent.
void saveFileWriteAndRead(benchmark::State& state, const char* parent)
{
	BenchFolder folder(parent);
	QuietStdout quiet;
	std::string path = folder.path("bench.sav");
	const size_t perRecord = static_cast<size_t>(state.range(0)) / 16;
	std::vector<char> bytes(perRecord, 'x');
	ObjectBlobList list;
	for (int r = 0; r < 16; ++r)
	{
		ObjectBlob* blob = list.addBlob(("Record" + std::to_string(r)).c_str());
		blob->addData("image", bytes.data(), D_CHAR, static_cast<int>(bytes.size()));
		blob->addData("index", &r, D_INT, 1);
	}
	for (auto _ : state)
	{
		if (!list.save(path.c_str()))
		{
			state.SkipWithError("the save file could not be written");
			break;
		}
		ObjectBlobList loaded;
		if (!loaded.load(path.c_str()))
		{
			state.SkipWithError("the save file could not be read");
			break;
		}
	}
	state.SetBytesProcessed(state.iterations() * state.range(0));
}

// In a memory-backed folder: the list's own work, without the device.
void BM_SaveFileWriteAndRead(benchmark::State& state)
{
	saveFileWriteAndRead(state, std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
}
BENCHMARK(BM_SaveFileWriteAndRead)->Arg(256 << 10)->Arg(512 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// On the disk under /tmp, the save's flush to the device included.
void BM_SaveFileWriteAndReadOnDisk(benchmark::State& state)
{
	saveFileWriteAndRead(state, "/tmp");
}
BENCHMARK(BM_SaveFileWriteAndReadOnDisk)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
} // namespace
