// KXSaveGameGLTest.cpp
// The save game on a new game in the start system, built by the flight
// manager: the records and their order, the meta data and the blank
// thumbnail, a save-load-save round trip, damaged files refused with the
// world unchanged, and a save cut short by a file-size limit keeping the old
// file.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Events/TQEventQueue.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXSaveManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlobList.h"
#include "KX/blobhelper.h"
#include "OpenAL/COAL.h"
#include "VYXGLImage.h"
#include "VYXObject.h"
#include "glsetup.h"
#include "linuxhelper.h"
#include "support/GLTestWindow.h"
#include "support/TempConfigHome.h"

#include <zlib.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<char>;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes readFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends v low byte first, four bytes, e.g. 3 becomes 03 00 00 00, the order recordsOf reads the
// count, name lengths and sizes in.
void put32(Bytes& b, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
	{
		b.push_back(static_cast<char>(v >> (8 * i)));
	}
}

// The records of a save file in file order: name and record image. Assumes
// a well-formed file (the game's own).
std::vector<std::pair<std::string, Bytes>> recordsOf(const Bytes& file)
{
	// Layout read here: a 32-bit record count, then per record a 32-bit name length, the NUL-ended
	// name, a 32-bit image size and the image.
	std::vector<std::pair<std::string, Bytes>> records;
	size_t at = 4;
	// The count is re-read from the first four bytes on each pass; there are no bounds checks, so
	// a damaged file reads past the end.
	for (int i = 0; i < getBlobInt32(file.data()); ++i)
	{
		const int nameLength = getBlobInt32(&file[at]);
		// The name stops at its NUL, while the cursor skips the stored length.
		std::string name(&file[at + 4]);
		at += 4 + static_cast<size_t>(nameLength);
		const size_t size = static_cast<size_t>(getBlobInt32(&file[at]));
		records.emplace_back(
			name, Bytes(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 4 + size)));
		at += 4 + size;
	}
	return records;
}

std::string joined(const std::vector<std::string>& names)
{
	std::string all;
	for (const std::string& n : names)
	{
		all += n + " ";
	}
	return all;
}

// The names of the records whose images differ between two saves.
std::vector<std::string> differingRecords(const Bytes& a, const Bytes& b)
{
	auto ra = recordsOf(a);
	auto rb = recordsOf(b);
	std::vector<std::string> names;
	// Records are paired by position, and the name reported is the one from a; records beyond the
	// shorter file are not compared.
	for (size_t i = 0; i < ra.size() && i < rb.size(); ++i)
	{
		if (ra[i].first != rb[i].first || ra[i].second != rb[i].second)
		{
			names.push_back(ra[i].first);
		}
	}
	return names;
}

class KXSaveGameGLTest : public testing::Test
{
protected:
	static constexpr int W = 1280;
	static constexpr int H = 720;

	// Built once for the whole suite: a temporary home, the GL window, audio, then a config
	// manager wired to them and installed globally before the flight manager is built, since the
	// game objects are created with it in place; stdout is captured so construction prints
	// nothing.
	static void SetUpTestSuite()
	{
		home = std::make_unique<TempConfigHome>();
		ASSERT_TRUE(openGLTestWindow(W, H));
		GL_Setup(W, H);
		coal = std::make_unique<COAL>();
		coal->init();
		previous = getConfigManager();
		config = std::make_unique<ConfigManager>();
		setConfigManager(config.get());
		config->setAudioManager(coal.get());
		config->loadSetup();
		config->initFonts();
		config->setEventQueue(&queue);
		config->setSpinLock(&lock);
		testing::internal::CaptureStdout();
		flight = std::make_unique<KXSpaceflightManager>(0, 0);
		testing::internal::GetCapturedStdout();
		folder = getSaveGameDir();
	}
	// Teardown runs in reverse: the flight manager goes first, then the earlier config manager is
	// restored before this one is freed.
	static void TearDownTestSuite()
	{
		flight.reset();
		setConfigManager(previous);
		config.reset();
		coal.reset();
		home.reset();
	}

	KXGameManager* game() const { return getGameManager(); }
	std::string path(const std::string& name) const { return folder + "/" + name; }

	// Saves into the folder and returns what was printed.
	std::string save(const std::string& name, bool* ok = nullptr)
	{
		testing::internal::CaptureStdout();
		const bool saved = game()->saveGame(path(name).c_str());
		const std::string printed = testing::internal::GetCapturedStdout();
		if (ok)
		{
			*ok = saved;
		}
		// Fails only when the caller passed no ok pointer; a caller that asks for the result
		// checks it itself.
		EXPECT_TRUE(saved || ok) << printed;
		return printed;
	}
	std::string load(const std::string& name, bool* ok)
	{
		testing::internal::CaptureStdout();
		*ok = game()->loadGame(path(name).c_str());
		return testing::internal::GetCapturedStdout();
	}
	// The world's records as a save writes them (a scratch save, removed).
	Bytes worldNow()
	{
		// A snapshot of the world's state in save-file form; the scratch file is removed so it
		// never shows in the save list.
		save("scratch.world");
		Bytes bytes = readFile(path("scratch.world"));
		std::remove(path("scratch.world").c_str());
		return bytes;
	}

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<COAL> coal;
	static ConfigManager* previous;
	static std::unique_ptr<ConfigManager> config;
	static TQEventQueue queue;
	static std::mutex lock;
	static std::unique_ptr<KXSpaceflightManager> flight;
	static std::string folder;
};

// Out-of-class definitions for the suite's static members, which are not constexpr.
std::unique_ptr<TempConfigHome> KXSaveGameGLTest::home;
std::unique_ptr<COAL> KXSaveGameGLTest::coal;
ConfigManager* KXSaveGameGLTest::previous = nullptr;
std::unique_ptr<ConfigManager> KXSaveGameGLTest::config;
TQEventQueue KXSaveGameGLTest::queue;
std::mutex KXSaveGameGLTest::lock;
std::unique_ptr<KXSpaceflightManager> KXSaveGameGLTest::flight;
std::string KXSaveGameGLTest::folder;
} // namespace

TEST_F(KXSaveGameGLTest, ANewGameSavesItsRecordsInOrderWithABlackThumbnail)
{
	// Elapsed time 0 and no screenshot held, so the thumbnail must come out black.
	ASSERT_EQ(game()->getElapsedTime(), 0u);
	ASSERT_TRUE(game()->getCurrentScreenshotData().empty()) << "never paused";
	const std::string printed = save("VantrelSave-1.sav");
	EXPECT_NE(printed.find("Current System Name: Osiwa\n"), std::string::npos) << printed;
	EXPECT_NE(printed.find("Current Game Time: 6400-01-01 00:00\n"), std::string::npos);
	EXPECT_NE(printed.find("Current Save Date: "), std::string::npos);
	EXPECT_NE(printed.find("Writing out 16 blobs.\n"), std::string::npos);

	const Bytes file = readFile(path("VantrelSave-1.sav"));
	auto records = recordsOf(file);
	ASSERT_EQ(records.size(), static_cast<size_t>(KXGameManager::NUM_SAVE_RECORDS));
	for (size_t i = 0; i < records.size(); ++i)
	{
		EXPECT_EQ(records[i].first, KXGameManager::SAVE_RECORDS[i]);
	}

	ObjectBlobList list;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(list.load(path("VantrelSave-1.sav").c_str()));
	testing::internal::GetCapturedStdout();
	const ObjectBlob& meta = *list.getBlob("MetaData");
	EXPECT_STREQ(meta.getText("Version"), "0.2.2");
	EXPECT_STREQ(meta.getText("SystemName"), "Osiwa");
	EXPECT_STREQ(meta.getText("GameDate"), "6400-01-01 00:00");
	ASSERT_NE(meta.getText("SaveDate"), nullptr);
	// Only the length of the save date is checked, since its text depends on when the test runs.
	EXPECT_EQ(std::strlen(meta.getText("SaveDate")), 24u) << meta.getText("SaveDate");
	int w = 0, h = 0;
	std::vector<unsigned char> rgb = KXSaveManager::readThumbnail(list, &w, &h);
	EXPECT_EQ(w, 160);
	EXPECT_EQ(h, 90);
	// 160 × 90 pixels × 3 bytes of RGB = 43200, every byte zero.
	ASSERT_EQ(rgb.size(), 43200u);
	EXPECT_EQ(std::count(rgb.begin(), rgb.end(), 0), 43200);
	int minutes = -1;
	list.getBlob("GameState")->getData("elapsedTime", &minutes);
	EXPECT_EQ(minutes, 0);

	// The list shows it with its texts and thumbnail.
	KXSaveManager saves;
	testing::internal::CaptureStdout();
	saves.updateSaveList();
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(saves.getNumSaves(), 1);
	EXPECT_STREQ(saves.getSaveName(0), "VantrelSave-1.sav");
	EXPECT_STREQ(saves.getSaveSystem(0), "Osiwa");
	EXPECT_STREQ(saves.getGameDate(0), "6400-01-01 00:00");
	EXPECT_STREQ(saves.getSaveVersion(0), "0.2.2");
	ASSERT_NE(saves.getSaveImage(0), nullptr);
	EXPECT_EQ(saves.getSaveImage(0)->getWidth(), 160);
	EXPECT_EQ(saves.getSaveImage(0)->getHeight(), 90);
	std::remove(path("VantrelSave-1.sav").c_str());
}

TEST_F(KXSaveGameGLTest, SaveLoadAndSaveAgainGiveTheSameRecords)
{
	// Five game minutes pass first, so that what a load stamps is stamped
	// after the start.
	game()->process(5500.0f);
	ASSERT_EQ(game()->getElapsedTime(), 5u);
	save("first.sav");
	bool ok = false;
	const std::string printed = load("first.sav", &ok);
	ASSERT_TRUE(ok) << printed;
	EXPECT_NE(printed.find("Loading save game from " + path("first.sav") + "\n"), std::string::npos);
	save("second.sav");
	// The load must both succeed and print something.
	ASSERT_TRUE(load("second.sav", &ok).size() > 0 && ok);
	save("third.sav");

	// The shops of a new game are stamped at minute 0 and restock when the
	// save is loaded (stamped at minute 5), so the first save's shops differ
	// from a loaded game's; every other record comes back byte for byte, and
	// a loaded game's save loads and saves again unchanged.
	const Bytes first = readFile(path("first.sav"));
	const Bytes second = readFile(path("second.sav"));
	const Bytes third = readFile(path("third.sav"));
	std::vector<std::string> changed = differingRecords(first, second);
	// MetaData is dropped from each comparison because its SaveDate text can differ from one save
	// to the next.
	changed.erase(std::remove(changed.begin(), changed.end(), "MetaData"), changed.end());
	changed.erase(std::remove(changed.begin(), changed.end(), "StationEquipmentMarkets"), changed.end());
	EXPECT_TRUE(changed.empty()) << joined(changed);
	changed = differingRecords(second, third);
	changed.erase(std::remove(changed.begin(), changed.end(), "MetaData"), changed.end());
	EXPECT_TRUE(changed.empty()) << joined(changed);
	for (const char* name : {"first.sav", "second.sav", "third.sav"})
	{
		std::remove(path(name).c_str());
	}
}

namespace
{
// A save file made from a good one with records left out or replaced
// (a null replacement leaves the record out).
Bytes rebuilt(const std::string& goodPath, const std::map<std::string, ObjectBlob*>& replace)
{
	// The result of loading the good file is not checked; stdout stays captured until the rebuilt
	// file is saved.
	ObjectBlobList good;
	testing::internal::CaptureStdout();
	good.load(goodPath.c_str());
	ObjectBlobList changed;
	// Records are written in SAVE_RECORDS order; a name with a null replacement, or absent from
	// the good file, is left out.
	for (const char* name : KXGameManager::SAVE_RECORDS)
	{
		auto r = replace.find(name);
		const ObjectBlob* from = r == replace.end() ? good.getBlob(name) : r->second;
		if (from)
		{
			std::vector<char> image = from->saveBlob();
			changed.addBlob(name)->loadBlob(image.data(), static_cast<int>(image.size()));
		}
	}
	const std::string scratch = goodPath + ".rebuilt";
	changed.save(scratch.c_str());
	testing::internal::GetCapturedStdout();
	Bytes bytes = readFile(scratch);
	std::remove(scratch.c_str());
	return bytes;
}
} // namespace

TEST_F(KXSaveGameGLTest, DamagedFilesAreRefusedAndTheWorldStays)
{
	save("good.sav");
	const Bytes good = readFile(path("good.sav"));
	ASSERT_GT(good.size(), 100u);

	// A list claiming one record whose name length is 3 and whose three bytes carry no NUL,
	// followed by an image size of 0.
	Bytes noNul;
	put32(noNul, 1);
	put32(noNul, 3);
	noNul.insert(noNul.end(), {'a', 'b', 'c'});
	put32(noNul, 0);
	Bytes countPastTheEnd = good;
	// The count's low byte becomes 200, far more records than the file holds.
	countPastTheEnd[0] = static_cast<char>(200);
	ObjectBlob textTime;
	// elapsedTime stored as two chars of text, where the game writes a number.
	textTime.addData("elapsedTime", "0", D_CHAR, 2);
	ObjectBlob farStar;
	// 1 << 30 = 1073741824, a system index no galaxy reaches.
	int index = 1 << 30;
	farStar.addData("systemIndex", &index, D_INT, 1);
	Bytes emptyList;
	put32(emptyList, 0);
	// Two real files that are not save files: the user's star map cache and an image asset.
	const Bytes galaxy = readFile(home->userFolder() + "/starmap.dat");
	const Bytes picture = readFile(loadFromHomeDir("/assets/images/vfx/warpcharge.tga"));
	ASSERT_FALSE(galaxy.empty());
	ASSERT_FALSE(picture.empty());

	struct Case
	{
		const char* what;
		Bytes bytes;
	};
	const Case cases[] = {
		{"empty", {}},
		{"the empty list", emptyList},
		{"cut after 3 bytes", Bytes(good.begin(), good.begin() + 3)},
		{"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
		{"one byte short", Bytes(good.begin(), good.end() - 1)},
		{"a name without its NUL", noNul},
		{"a record count past the end", countPastTheEnd},
		{"the galaxy cache", galaxy},
		{"a picture", picture},
		{"no NPCs", rebuilt(path("good.sav"), {{"NPCs", nullptr}})},
		{"elapsedTime as text", rebuilt(path("good.sav"), {{"GameState", &textTime}})},
		{"a star outside the galaxy", rebuilt(path("good.sav"), {{"SystemManager", &farStar}})},
	};
	// good.sav is removed first so the only file in the folder is broken.sav, which the save list
	// must never show.
	std::remove(path("good.sav").c_str());
	// The world before any failed load; afterwards every record except MetaData must match it.
	const Bytes before = worldNow();
	const int credits = game()->getPlayerManager()->getCredits();
	for (const Case& c : cases)
	{
		writeFile(path("broken.sav"), c.bytes);
		bool ok = true;
		const std::string printed = load("broken.sav", &ok);
		EXPECT_FALSE(ok) << c.what;
		EXPECT_NE(printed.find("Save game " + path("broken.sav") + " was not loaded: "), std::string::npos)
			<< c.what << "\n"
			<< printed;
		KXSaveManager saves;
		testing::internal::CaptureStdout();
		saves.updateSaveList();
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(saves.getNumSaves(), 0) << c.what;
	}
	std::remove(path("broken.sav").c_str());
	EXPECT_EQ(game()->getPlayerManager()->getCredits(), credits);
	std::vector<std::string> changed = differingRecords(before, worldNow());
	changed.erase(std::remove(changed.begin(), changed.end(), "MetaData"), changed.end());
	EXPECT_TRUE(changed.empty()) << joined(changed);
}

// A save killed part-way by the file-size limit in a child process reports
// its failure and leaves the slot's previous save as it was.
TEST_F(KXSaveGameGLTest, ASaveCutShortKeepsTheOldSave)
{
	save("VantrelSave-4.sav");
	const Bytes old = readFile(path("VantrelSave-4.sav"));
	// The added credits make the new save differ from the old file; they are subtracted again at
	// the end.
	game()->getPlayerManager()->addCredits(1234);

	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		// With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing
		// the child, so saveGame can report it.
		std::signal(SIGXFSZ, SIG_IGN);
		// The limit is half the old file's size, so the save stops part-way.
		rlimit limit = {static_cast<rlim_t>(old.size() / 2), static_cast<rlim_t>(old.size() / 2)};
		setrlimit(RLIMIT_FSIZE, &limit);
		testing::internal::CaptureStdout();
		const bool saved = getGameManager()->saveGame(path("VantrelSave-4.sav").c_str());
		const std::string printed = testing::internal::GetCapturedStdout();
		const bool reported =
			printed.find("Could not write save game " + path("VantrelSave-4.sav")) != std::string::npos;
		// _exit skips atexit handlers and static destructors, so the child does not tear down the
		// suite's shared state; 0 means the save failed and said so.
		_exit(!saved && reported ? 0 : 1);
	}
	int status = -1;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	// A normal exit is required, since a signal death carries no status to read.
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not reported";
	// The slot's file must be byte for byte the save made before the credits changed.
	EXPECT_EQ(readFile(path("VantrelSave-4.sav")), old);
	KXSaveManager saves;
	testing::internal::CaptureStdout();
	saves.updateSaveList();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(saves.getNumSaves(), 1) << "no temporary file is listed";
	game()->getPlayerManager()->subtractCredits(1234);
	std::remove(path("VantrelSave-4.sav").c_str());
}
