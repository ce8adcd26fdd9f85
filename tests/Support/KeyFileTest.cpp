// KeyFileTest.cpp
#include "Support/KeyFile.h"

#include "Support/KeyDB.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// A fresh temporary folder holding one file with the given text.
class KeyFileFixture : public testing::Test
{
protected:
	// Writes the text into a file under the test's own temporary folder and returns its path for
	// load. A write failure marks the test failed but lets it go on. Calls with the same name
	// overwrite one another.
	std::string write(const std::string& text, const char* name = "test.txt")
	{
		std::string path = home.root() + "/" + name;
		EXPECT_TRUE(writeTextFile(path, text));
		return path;
	}

	// Each test gets a fresh folder, and root() is its path. The entry count in the save test
	// relies on this folder holding only the files that test created.
	TempConfigHome home;
};

using KeyFileFormat = KeyFileFixture;
using KeyDBFormat = KeyFileFixture;
} // namespace

TEST_F(KeyFileFormat, LinesAreTrimmedSplitAtFirstEqualsAndCommentsSkipped)
{
	KeyFile file;
	// Expected parse: "name" gets "Viper Mk 2" with spaces, tab and CR trimmed. "formula" splits
	// at the first '=', so its value keeps "a=b+c". The "#" line, the blank line and the line
	// without '=' give nothing. That leaves 4 pairs: name, formula, empty, spaced key.
	ASSERT_TRUE(file.load(write("  name \t=  Viper Mk 2 \r\n"
								"formula=a=b+c\n"
								"#hidden=1\n"
								"\n"
								"no equals here\n"
								"empty=\n"
								"\tspaced key = v \n")
							  .c_str()));
	EXPECT_STREQ(file.getValue("name"), "Viper Mk 2");
	EXPECT_STREQ(file.getValue("formula"), "a=b+c");
	EXPECT_FALSE(file.keyExists("#hidden"));
	EXPECT_STREQ(file.getValue("empty"), "");
	EXPECT_STREQ(file.getValue("spaced key"), "v");
	EXPECT_EQ(file.getValue("Name"), nullptr) << "keys compare case-sensitively";
	EXPECT_EQ(file.getNumKeyValuePairs(), 4) << "lines without '=' carry no pair";
}

TEST_F(KeyFileFormat, FirstValueWinsInFileAndAgainstExistingPairs)
{
	KeyFile file;
	// This pair exists before loading, so the file's "kept=new" must not replace it.
	file.setKeyValuePair("kept", "old");
	ASSERT_TRUE(file.load(write("x=1\nkept=new\nx=2\n").c_str()));
	EXPECT_STREQ(file.getValue("x"), "1");
	EXPECT_STREQ(file.getValue("kept"), "old");

	std::string out = home.root() + "/out.txt";
	ASSERT_TRUE(file.save(out.c_str()));
	// Save writes pairs in the order they were first added: "kept" came before the load, then x
	// appears once.
	EXPECT_EQ(readTextFile(out), "kept=old\nx=1\n");
}

TEST_F(KeyFileFormat, SetReplacesInPlaceAddKeepsFirst)
{
	KeyFile file;
	ASSERT_TRUE(file.load(write("a=1\nx=2\nb=3\n").c_str()));
	// Setting an existing key changes its value where it stands. Adding an existing key ("a") is
	// ignored. Adding a new key ("c") appends it at the end.
	file.setKeyValuePair("x", "5");
	file.addKeyValuePair("a", "9");
	file.addKeyValuePair("c", "4");
	std::string out = home.root() + "/out.txt";
	ASSERT_TRUE(file.save(out.c_str()));
	EXPECT_EQ(readTextFile(out), "a=1\nx=5\nb=3\nc=4\n");

	// Loading the saved file back must give the same four pairs.
	KeyFile again;
	ASSERT_TRUE(again.load(out.c_str()));
	EXPECT_EQ(again.getNumKeyValuePairs(), 4);
	EXPECT_STREQ(again.getValue("x"), "5");
}

TEST_F(KeyFileFormat, LongLineIsReadWhole)
{
	// A value longer than any fixed read buffer must not spill into a second
	// line that would parse as a pair of its own.
	std::string longValue(5000, 'v');
	// The count of 2 below fails if any piece of this line is taken as its own pair.
	longValue.replace(2047, 9, "evil=trap");
	KeyFile file;
	ASSERT_TRUE(file.load(write("long=" + longValue + "\nafter=1\n").c_str()));
	EXPECT_EQ(std::string(file.getValue("long")), longValue);
	EXPECT_STREQ(file.getValue("after"), "1");
	EXPECT_EQ(file.getNumKeyValuePairs(), 2);
}

TEST_F(KeyFileFormat, UnreadableFileLeavesListUnchangedAndSaysSo)
{
	KeyFile file;
	file.setKeyValuePair("a", "1");
	testing::internal::CaptureStdout();
	// Both a missing path and a folder fail. The printed message names the file, and the pair
	// already set stays the only one.
	EXPECT_FALSE(file.load((home.root() + "/missing.txt").c_str()));
	EXPECT_FALSE(file.load(home.root().c_str())) << "a folder is not a key file";
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("missing.txt"), std::string::npos);
	EXPECT_EQ(file.getNumKeyValuePairs(), 1);

	testing::internal::CaptureStdout();
	// Saving into folders that do not exist fails and names the file.
	EXPECT_FALSE(file.save((home.root() + "/no/such/dir/out.txt").c_str()));
	EXPECT_NE(testing::internal::GetCapturedStdout().find("out.txt"), std::string::npos);
}

TEST_F(KeyFileFormat, SaveReplacesWholeFileAndLeavesNoTemporary)
{
	std::string path = write("old=1\nolder=2\nlots=of text that must disappear\n");
	KeyFile file;
	file.setKeyValuePair("new", "3");
	// Saving over an existing file replaces its text rather than merging with it.
	ASSERT_TRUE(file.save(path.c_str()));
	EXPECT_EQ(readTextFile(path), "new=3\n");
	// Only test.txt may remain, so a leftover helper file from save would make this 2.
	int entries = 0;
	for (const auto& entry : std::filesystem::directory_iterator(home.root()))
	{
		(void)entry;
		++entries;
	}
	EXPECT_EQ(entries, 1);
}

TEST_F(KeyFileFormat, FailedSaveKeepsTheOldFileWhole)
{
	std::string path = write("keep=1\n");
	// The new text cannot be written beside the file: the old one must survive.
	std::filesystem::create_directory(path + ".tmp");
	KeyFile file;
	file.setKeyValuePair("new", "2");
	testing::internal::CaptureStdout();
	// The folder blocks the save, so it must fail and leave the old text as it was.
	EXPECT_FALSE(file.save(path.c_str()));
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(readTextFile(path), "keep=1\n");
}

TEST(KeyStore, LookupsOnEmptyAndNullKeys)
{
	KeyStore store;
	EXPECT_EQ(store.getValue("x"), nullptr);
	// A null key counts as absent.
	EXPECT_FALSE(store.keyExists(nullptr));
	// A null value is stored as an empty string.
	store.setKeyValuePair("x", nullptr);
	EXPECT_STREQ(store.getValue("x"), "");
	store.setKeyValuePair("x", "2");
	EXPECT_STREQ(store.getValue("x"), "2");
	EXPECT_EQ(store.getNumKeyValuePairs(), 1);
}

TEST_F(KeyDBFormat, RecordsWithBadLineReported)
{
	std::string path = write("start\na = 1\nb\nend\n");
	KeyDB db;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(db.load(path.c_str()));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "KeyDB error in file " + path + ": \n\tNo key/value pair on line 3.\n");
	ASSERT_EQ(db.getNumObjects(), 1);
	KeyStore* record = db.getObject(0);
	ASSERT_NE(record, nullptr);
	EXPECT_EQ(record->getNumKeyValuePairs(), 1);
	EXPECT_STREQ(record->getValue("a"), "1");
}

TEST_F(KeyDBFormat, OutsideTextIgnoredCommentsWithEqualsAreKeysUnterminatedDropped)
{
	std::string path = write("# equipment\n"
							 "end\n"
							 "stray=1\n"
							 "  start  \n"
							 "name=Laser\n"
							 "name=Other\n"
							 "#cost=5\n"
							 "end\n"
							 "between records\n"
							 "start\n"
							 "name=Second\n"
							 "\n"
							 "end\n"
							 "start\n"
							 "name=Unfinished\n");
	KeyDB db;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(db.load(path.c_str()));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "KeyDB error in file " + path + ": \n\tNo key/value pair on line 12.\n");
	ASSERT_EQ(db.getNumObjects(), 2);
	EXPECT_STREQ(db.getObject(0)->getValue("name"), "Laser");
	EXPECT_STREQ(db.getObject(0)->getValue("#cost"), "5");
	EXPECT_STREQ(db.getObject(1)->getValue("name"), "Second");
	// Indices outside 0..count-1 give null.
	EXPECT_EQ(db.getObject(-1), nullptr);
	EXPECT_EQ(db.getObject(2), nullptr);
}

TEST_F(KeyDBFormat, LoadAppendsAndMissingFileAddsNothing)
{
	std::string path = write("start\nx=1\nend\n");
	KeyDB db;
	// The pre-added record checks that a failed load adds nothing. Each later successful load
	// appends its one record, giving 3.
	db.addObject(new KeyStore());
	testing::internal::CaptureStdout();
	EXPECT_FALSE(db.load((home.root() + "/missing.db").c_str()));
	EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.db"), std::string::npos);
	EXPECT_EQ(db.getNumObjects(), 1);
	ASSERT_TRUE(db.load(path.c_str()));
	ASSERT_TRUE(db.load(path.c_str()));
	EXPECT_EQ(db.getNumObjects(), 3);
	EXPECT_STREQ(db.getObject(2)->getValue("x"), "1");
}
