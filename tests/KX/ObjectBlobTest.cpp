// ObjectBlobTest.cpp
// Save records and save files: the byte layouts, round trips of every type,
// damaged images and files refused, and a failed save keeping the old file.
#include "KX/ObjectBlob.h"

#include "KX/ObjectBlobList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Copies to unsigned bytes so comparisons with literal byte lists compare values from 0 to 255;
// where char is signed, a plain char vector would hold 0xff as -1 and never equal the literal.
Bytes toBytes(const std::vector<char>& v)
{
	return Bytes(v.begin(), v.end());
}

// Little-endian 32-bit integer.
void put32(Bytes& b, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
	{
		// Lowest byte first: 26 becomes 26, 0, 0, 0, and 0xffffffff becomes four 0xff bytes, which
		// a loader reading signed 32-bit values sees as -1.
		b.push_back(static_cast<unsigned char>(v >> (8 * i)));
	}
}

// The names in the folder of a file, sorted.
std::vector<std::string> namesIn(const std::string& file)
{
	std::vector<std::string> names;
	// Lists the folder that holds the file, not the file itself, so a stray temporary beside it
	// shows up in the result.
	for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
	{
		names.push_back(entry.path().filename().string());
	}
	// directory_iterator gives no set order, so the names are sorted to make the vector comparable
	// with an expected list.
	std::sort(names.begin(), names.end());
	return names;
}

void putText(Bytes& b, const char* s)
{
	// Copies strlen + 1 bytes so the terminating NUL is written too: "hi" puts 'h', 'i', 0.
	b.insert(b.end(), s, s + std::strlen(s) + 1);
}

// One item as it stands in an image.
Bytes item(const char* name, std::int32_t type, std::int32_t size, std::int32_t count, const Bytes& elements)
{
	Bytes b;
	// The stored name length counts the NUL, so "a" is written as 2 followed by 'a', 0, as in the
	// hand-written "a = 7" bytes.
	put32(b, static_cast<std::uint32_t>(std::strlen(name) + 1));
	putText(b, name);
	// Type, element size and element count follow the name as three 32-bit values; the raw element
	// bytes come last, with no padding.
	put32(b, static_cast<std::uint32_t>(type));
	put32(b, static_cast<std::uint32_t>(size));
	put32(b, static_cast<std::uint32_t>(count));
	b.insert(b.end(), elements.begin(), elements.end());
	return b;
}

// The count is passed apart from the items, so a test can write a count that disagrees with what
// follows, as image(2, {good}) does.
Bytes image(std::int32_t count, const std::vector<Bytes>& items)
{
	Bytes b;
	put32(b, static_cast<std::uint32_t>(count));
	for (const Bytes& i : items)
	{
		b.insert(b.end(), i.begin(), i.end());
	}
	return b;
}

Bytes readFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	// istreambuf_iterator reads every byte without skipping whitespace; a file that cannot be
	// opened yields an empty vector.
	return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const Bytes& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool loadImage(ObjectBlob& blob, const Bytes& bytes)
{
	return blob.loadBlob(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// A list of three records as the game writes them: two plain, one nested.
void fillThreeRecords(ObjectBlobList& list)
{
	int credits = -250;
	// addBlob returns the new record, so the item is added to it straight away.
	list.addBlob("Player")->addData("credits", &credits, D_INT, 1);
	float xyz[3] = {1.5f, -2.0f, 3.25f};
	ObjectBlob* ships = list.addBlob("SystemShips");
	ships->addData("pos", xyz, D_POINT3DF, 1);
	ships->addData("name", "Osiwa", D_CHAR, 6);
	ObjectBlob inner;
	inner.addData("hull", &credits, D_INT, 1);
	// A nested record is stored as its saved image, one D_CHAR item whose count is the image's
	// byte length.
	std::vector<char> innerImage = inner.saveBlob();
	list.addBlob("Missiles")->addData("ship0", innerImage.data(), D_CHAR, static_cast<int>(innerImage.size()));
}
} // namespace

// The byte examples: what a record of given items saves as, and that the image
// loads back into the same record.
TEST(ObjectBlob, ImagesHaveTheDocumentedBytes)
{
	struct Case
	{
		const char* what;
		std::function<void(ObjectBlob&)> fill;
		Bytes expected;
	};
	int seven = 7;
	int twoInts[2] = {1, 2};
	// The "a = 7" bytes add up to 26: count 4, name length 4, "a\0" 2, type 4, size 4, count 4,
	// the int 4. The file test later expects that same 26 as the record's image size.
	const Case cases[] = {
		{"empty record", [](ObjectBlob&) {}, {0, 0, 0, 0}},
		{"a = 7", [&](ObjectBlob& b) { b.addData("a", &seven, D_INT, 1); }, {1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 2, 0, 0,
																			 0, 4, 0, 0, 0, 1, 0, 0, 0,   7, 0, 0, 0}},
		{"unknown type keeps name and count, no bytes", [&](ObjectBlob& b) { b.addData("u", &seven, 9, 3); },
		 image(1, {item("u", 9, 0, 3, {})})},
		{"repeated name written twice",
		 [&](ObjectBlob& b)
		 {
			 b.addData("x", &twoInts[0], D_INT, 1);
			 b.addData("x", &twoInts[1], D_INT, 1);
		 },
		 image(2, {item("x", D_INT, 4, 1, {1, 0, 0, 0}), item("x", D_INT, 4, 1, {2, 0, 0, 0})})},
		{"text with its NUL", [](ObjectBlob& b) { b.addData("t", "hi", D_CHAR, 3); },
		 image(1, {item("t", D_CHAR, 1, 3, {'h', 'i', 0})})},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ObjectBlob blob;
		c.fill(blob);
		Bytes saved = toBytes(blob.saveBlob());
		EXPECT_EQ(saved, c.expected);

		ObjectBlob reloaded;
		// Loading and saving again must reproduce the same bytes, which shows that loading keeps
		// item order, repeated names and unknown types with their counts.
		ASSERT_TRUE(loadImage(reloaded, saved));
		EXPECT_EQ(toBytes(reloaded.saveBlob()), c.expected);
	}
}

TEST(ObjectBlob, LookupsFindTheFirstItemOfAName)
{
	ObjectBlob blob;
	int first = 1, second = 2;
	blob.addData("x", &first, D_INT, 1);
	blob.addData("x", &second, D_INT, 1);
	blob.addData("u", &first, 9, 3);

	int out = 0;
	// With two items named "x", the getters act on the first one added, so out becomes 1, not 2.
	blob.getData("x", &out);
	EXPECT_EQ(out, 1);
	EXPECT_EQ(blob.getDataIdx("x"), 0);
	EXPECT_EQ(blob.getDataIdx("u"), 2);
	EXPECT_EQ(blob.getDataType("u"), 9);
	// The unknown type 9 keeps its count of 3, but its element size reads back as 0, matching the
	// image that carries no element bytes.
	EXPECT_EQ(blob.getDataSize("u"), 0);
	EXPECT_EQ(blob.getDataLength("u"), 3);
	EXPECT_NE(blob.getData("u"), nullptr);

	// Absent items: the not-found line, -1 or null, and the caller's value kept.
	testing::internal::CaptureStdout();
	out = 42;
	blob.getData("X", &out);
	EXPECT_EQ(blob.getDataIdx("missing"), -1);
	EXPECT_EQ(blob.getDataLength("missing"), -1);
	EXPECT_EQ(blob.getData("missing"), nullptr);
	std::string printed = testing::internal::GetCapturedStdout();
	// A failed getData leaves the caller's variable as it was.
	EXPECT_EQ(out, 42);
	EXPECT_NE(printed.find("Object Blob Error: Couldn't find data handle 'X'.\n"), std::string::npos);
	EXPECT_NE(printed.find("Object Blob Error: Couldn't find data handle 'missing'.\n"), std::string::npos);
}

// The sized copy refuses an item larger than the room; text needs its NUL.
TEST(ObjectBlob, SizedCopyAndTextAreChecked)
{
	ObjectBlob blob;
	int three[3] = {1, 2, 3};
	blob.addData("three", three, D_INT, 3);
	blob.addData("text", "abc", D_CHAR, 4);
	blob.addData("cut", "abc", D_CHAR, 3);
	blob.addData("none", "", D_CHAR, 0);

	int room[2] = {-1, -1};
	testing::internal::CaptureStdout();
	// Three ints need 12 bytes but the room is 8, so the copy is refused and room keeps both of
	// its -1 values.
	EXPECT_FALSE(blob.getData("three", room, sizeof(room)));
	// "cut" holds three chars with no NUL and "none" holds no chars at all, so neither can be
	// returned as text.
	EXPECT_EQ(blob.getText("cut"), nullptr);
	EXPECT_EQ(blob.getText("none"), nullptr);
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(room[0], -1);
	EXPECT_EQ(room[1], -1);
	EXPECT_NE(printed.find("'three'"), std::string::npos);

	int big[4] = {0, 0, 0, 9};
	// The room is larger than the item, so only 12 bytes are copied; big[3] keeps its 9.
	EXPECT_TRUE(blob.getData("three", big, sizeof(big)));
	EXPECT_EQ(big[2], 3);
	EXPECT_EQ(big[3], 9);
	EXPECT_STREQ(blob.getText("text"), "abc");
	EXPECT_STREQ(blob.getData("text"), "abc");
}

TEST(ObjectBlob, NestedRecordRoundTrips)
{
	ObjectBlob inner;
	double d = 0.125;
	inner.addData("d", &d, D_DOUBLE, 1);
	inner.addData("name", "Osiwa", D_CHAR, 6);
	std::vector<char> innerImage = inner.saveBlob();

	ObjectBlob outer;
	outer.addData("inner", innerImage.data(), D_CHAR, static_cast<int>(innerImage.size()));
	ObjectBlob outerCopy;
	std::vector<char> outerImage = outer.saveBlob();
	ASSERT_TRUE(outerCopy.loadBlob(outerImage.data(), static_cast<int>(outerImage.size())));

	ObjectBlob innerCopy;
	// The outer item's length can serve as the nested image's byte size because a D_CHAR element
	// is one byte.
	ASSERT_TRUE(innerCopy.loadBlob(outerCopy.getData("inner"), outerCopy.getDataLength("inner")));
	EXPECT_EQ(innerCopy.saveBlob(), innerImage);
}

// Every count and length is checked against the bytes present; a damaged
// image adds nothing.
TEST(ObjectBlob, DamagedImagesAreRefused)
{
	Bytes good = item("a", D_INT, 4, 1, {7, 0, 0, 0});
	Bytes noNul = good;
	// In an item named "a", bytes 0 to 3 are the name length, byte 4 is 'a' and byte 5 is its NUL.
	noNul[5] = 'b'; // the name's NUL
	const struct
	{
		const char* what;
		Bytes bytes;
	} cases[] = {
		{"shorter than the count", {1, 0}},
		{"negative item count", image(-1, {})},
		{"more items than present", image(2, {good})},
		{"huge item count", image(0x7fffffff, {good})},
		{"name length 0", image(1, {Bytes{0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}})},
		{"name past the end", image(1, {Bytes{0xff, 0xff, 0xff, 0xff, 'a', 0}})},
		{"name without its NUL", image(1, {noNul})},
		{"element size unlike the type's", image(1, {item("a", D_INT, 8, 1, {7, 0, 0, 0, 0, 0, 0, 0})})},
		{"unknown type with a size", image(1, {item("u", 9, 4, 1, {7, 0, 0, 0})})},
		{"negative element count", image(1, {item("a", D_INT, 4, -1, {})})},
		{"elements past the end", image(1, {item("a", D_INT, 4, 2, {7, 0, 0, 0})})},
		{"element count overflowing 32 bits", image(1, {item("p", D_POINT3DF, 12, 0x7fffffff, {1, 2, 3})})},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		ObjectBlob blob;
		int kept = 5;
		// The record already holds "kept", so the checks below show that a refused image neither
		// adds items nor removes this one.
		blob.addData("kept", &kept, D_INT, 1);
		const std::vector<char> before = blob.saveBlob();
		testing::internal::CaptureStdout();
		EXPECT_FALSE(loadImage(blob, c.bytes));
		std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_NE(printed.find("damaged record image"), std::string::npos) << printed;
		EXPECT_EQ(blob.saveBlob(), before) << "only the item held before";
	}
	// Every cut of a good image is refused too.
	Bytes whole = image(2, {good, item("t", D_CHAR, 1, 3, {'h', 'i', 0})});
	// Each proper prefix of a valid two-item image, from zero bytes up to one byte short, must
	// fail to load.
	for (size_t length = 0; length < whole.size(); ++length)
	{
		ObjectBlob blob;
		testing::internal::CaptureStdout();
		EXPECT_FALSE(blob.loadBlob(reinterpret_cast<const char*>(whole.data()), static_cast<int>(length))) << length;
		// The damage message is discarded; these cuts check only the return value.
		testing::internal::GetCapturedStdout();
	}
}

TEST(ObjectBlobList, EveryTypeRoundTripsThroughAFile)
{
	TempDir dir;
	bool bools[2] = {true, false};
	char chars[3] = {'x', 0, static_cast<char>(0xff)};
	int ints[3] = {-1, 0, 0x7fffffff};
	// -0.0f and the largest float test exact bit patterns; memcmp tells -0.0 from 0.0, which ==
	// would not.
	float floats[2] = {-0.0f, 3.4028235e38f};
	double doubles[2] = {1e-300, -2.5};
	float points[6] = {1, 2, 3, -4, -5, -6};
	const struct
	{
		const char* name;
		int type;
		const void* data;
		int count;
		size_t bytes;
	} items[] = {
		{"bools", D_BOOL, bools, 2, sizeof(bools)},
		{"chars", D_CHAR, chars, 3, sizeof(chars)},
		{"ints", D_INT, ints, 3, sizeof(ints)},
		{"floats", D_FLOAT, floats, 2, sizeof(floats)},
		{"doubles", D_DOUBLE, doubles, 2, sizeof(doubles)},
		{"points", D_POINT3DF, points, 2, sizeof(points)},
		{"empty", D_INT, nullptr, 0, 0},
	};
	{
		ObjectBlobList list;
		ObjectBlob* blob = list.addBlob("All");
		for (const auto& i : items)
		{
			// The "empty" item passes null data with a count of 0.
			blob->addData(i.name, i.data, i.type, i.count);
		}
		testing::internal::CaptureStdout();
		ASSERT_TRUE(list.save(dir.path("all.sav").c_str()));
		testing::internal::GetCapturedStdout();
	}
	ObjectBlobList loaded;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(loaded.load(dir.path("all.sav").c_str()));
	testing::internal::GetCapturedStdout();
	ObjectBlob* blob = loaded.getBlob("All");
	ASSERT_NE(blob, nullptr);
	for (const auto& i : items)
	{
		SCOPED_TRACE(i.name);
		EXPECT_EQ(blob->getDataType(i.name), i.type);
		EXPECT_EQ(blob->getDataSize(i.name), ObjectBlob::getTypeSize(i.type));
		EXPECT_EQ(blob->getDataLength(i.name), i.count);
		// memcmp needs valid pointers even for zero bytes, so "" stands in for the empty item's
		// null data.
		EXPECT_EQ(std::memcmp(blob->getData(i.name), i.data ? i.data : "", i.bytes), 0);
	}
}

// The exact lines of adding, writing and reading, and the file's bytes.
TEST(ObjectBlobList, WritesAndReadsTheDocumentedFile)
{
	TempDir dir;
	std::string path = dir.path("one.sav");
	ObjectBlobList list;
	testing::internal::CaptureStdout();
	int seven = 7;
	list.addBlob("R")->addData("a", &seven, D_INT, 1);
	ASSERT_TRUE(list.save(path.c_str()));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Adding Blob: R\nWriting out 1 blobs.\n");

	Bytes expected;
	// The file layout: the record count, then for each record its name length with NUL, the name,
	// the image size, and the image itself.
	put32(expected, 1);
	put32(expected, 2);
	putText(expected, "R");
	put32(expected, 26);
	Bytes record = image(1, {item("a", D_INT, 4, 1, {7, 0, 0, 0})});
	expected.insert(expected.end(), record.begin(), record.end());
	EXPECT_EQ(readFile(path), expected);
	// A successful save leaves only the target file in the folder.
	EXPECT_EQ(namesIn(path), std::vector<std::string>{"one.sav"}) << "no temporary is left";

	ObjectBlobList loaded;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(loaded.load(path.c_str()));
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
			  "Reading in 1 blobs.\nReading in blob name of length 2.\nBlob name temp = R\nAdding Blob: R\n");
	int out = 0;
	// Records can also be reached by position; index 0 is the first record read.
	loaded.getBlob(0)->getData("a", &out);
	EXPECT_EQ(out, 7);

	testing::internal::CaptureStdout();
	// Only the name lookups print; getBlob with an index out of range, 1 or -1, returns null
	// silently, so exactly two lines are expected.
	EXPECT_EQ(loaded.getBlob("S"), nullptr);
	EXPECT_EQ(loaded.getBlobIdx("S"), -1);
	EXPECT_EQ(loaded.getBlob(1), nullptr);
	EXPECT_EQ(loaded.getBlob(-1), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Object Blob List Error: Couldn't find data handle 'S'.\n"
													  "Object Blob List Error: Couldn't find data handle 'S'.\n");
}

TEST(ObjectBlobList, EmptyListAndRepeatedNames)
{
	TempDir dir;
	std::string path = dir.path("empty.sav");
	testing::internal::CaptureStdout();
	ObjectBlobList empty;
	ASSERT_TRUE(empty.save(path.c_str()));
	// A list with no records saves as a single zero count.
	EXPECT_EQ(readFile(path), (Bytes{0, 0, 0, 0}));
	ObjectBlobList loaded;
	EXPECT_TRUE(loaded.load(path.c_str()));
	EXPECT_EQ(loaded.getNumBlobs(), 0);

	// addBlob with a taken name adds nothing.
	ObjectBlobList list;
	ObjectBlob* a = list.addBlob("A");
	// A taken name makes addBlob return null and leaves the first record where it was.
	EXPECT_EQ(list.addBlob("A"), nullptr);
	EXPECT_EQ(list.getNumBlobs(), 1);
	EXPECT_EQ(list.getBlob("A"), a);

	// A file naming a record twice: false, the records before the repeat kept.
	Bytes twice;
	put32(twice, 3);
	for (const char* name : {"A", "B", "A"})
	{
		// Each entry has name length 2, the one-letter name with its NUL, image size 4, and a
		// four-byte image whose item count is 0.
		put32(twice, 2);
		putText(twice, name);
		put32(twice, 4);
		put32(twice, 0);
	}
	writeFile(path, twice);
	ObjectBlobList repeated;
	EXPECT_FALSE(repeated.load(path.c_str()));
	testing::internal::GetCapturedStdout();
	// Loading stops at the second "A" but keeps "A" and "B" read before it; a damaged file, by
	// contrast, leaves nothing loaded.
	EXPECT_EQ(repeated.getNumBlobs(), 2);
	EXPECT_NE(repeated.getBlob(1), nullptr);

	EXPECT_FALSE(repeated.load(dir.path("missing.sav").c_str()));
}

// Damaged files are refused as a whole: every cut of a good three-record file
// and a table of broken counts and lengths.
TEST(ObjectBlobList, DamagedFilesAreRefused)
{
	TempDir dir;
	std::string path = dir.path("three.sav");
	testing::internal::CaptureStdout();
	ObjectBlobList three;
	fillThreeRecords(three);
	ASSERT_TRUE(three.save(path.c_str()));
	testing::internal::GetCapturedStdout();
	const Bytes good = readFile(path);

	auto refused = [&](const Bytes& bytes, const std::string& what)
	{
		writeFile(path, bytes);
		ObjectBlobList list;
		testing::internal::CaptureStdout();
		bool loaded = list.load(path.c_str());
		std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_FALSE(loaded) << what;
		// A damaged file must leave the list empty, even when the damage lies past records that
		// read correctly.
		EXPECT_EQ(list.getNumBlobs(), 0) << what;
		EXPECT_NE(printed.find("is damaged"), std::string::npos) << what << ": " << printed;
	};
	for (size_t length = 0; length < good.size(); ++length)
	{
		// Every prefix shorter than the whole file is tried, from zero bytes upward.
		refused(Bytes(good.begin(), good.begin() + static_cast<long>(length)), "cut at " + std::to_string(length));
	}

	// The first record's entry: name length at 4, name "Player\0" at 8, image
	// size at 15, image at 19.
	auto patched = [&](size_t at, std::uint32_t v)
	{
		// Overwrites four bytes at the given offset with v, lowest byte first, in a copy of the
		// good file.
		Bytes b = good;
		for (int i = 0; i < 4; ++i)
		{
			b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
		}
		return b;
	};
	Bytes noNul = good;
	// Offset 14 is the NUL after "Player" (bytes 8 to 13 hold the name).
	noNul[14] = '!';
	// 0xffffffff read as a signed count is -1.
	refused(patched(0, 0xffffffffu), "negative record count");
	refused(patched(0, 4), "more records than present");
	refused(patched(4, 0), "name length 0");
	refused(patched(4, 0x7fffffffu), "name past the end");
	refused(noNul, "name without its NUL");
	refused(patched(15, 0xfffffff0u), "image past the end");
	refused(patched(19, 0xffffffffu), "negative item count in an image");
	// Player's image holds only the credits item, so a count of 2 asks for one item more than the
	// bytes contain.
	refused(patched(19, 2), "more items than the image holds");

	// The good file still loads whole.
	writeFile(path, good);
	ObjectBlobList list;
	testing::internal::CaptureStdout();
	EXPECT_TRUE(list.load(path.c_str()));
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(list.getNumBlobs(), 3);
}

// A save whose writing fails keeps the old file and leaves no temporary.
TEST(ObjectBlobList, FailedSaveKeepsTheOldFile)
{
	TempDir dir;
	std::string path = dir.path("slot.sav");
	testing::internal::CaptureStdout();
	ObjectBlobList old;
	fillThreeRecords(old);
	ASSERT_TRUE(old.save(path.c_str()));
	const Bytes before = readFile(path);

	// Writes fail once 20 bytes have gone out. The folder is looked at while
	// the temporary file is being written: a save list shows every name
	// containing ".sav", so the temporary's must not.
	static size_t budget;
	// The writer lambda captures nothing, so everything it uses lives in statics and is reset
	// before each use.
	static std::string folder;
	static std::vector<std::string> whileWriting;
	budget = 20;
	folder = path;
	whileWriting.clear();
	ObjectBlobList::setFileWriter(
		[](const void* data, size_t size, size_t count, std::FILE* file) -> size_t
		{
			// The folder is listed on the first write only, when the temporary file already exists
			// beside the old save.
			if (whileWriting.empty())
			{
				whileWriting = namesIn(folder);
			}
			size_t bytes = size * count;
			// A call larger than the remaining budget writes nothing and returns 0, so the save
			// fails before all of its bytes have gone out.
			if (bytes > budget)
			{
				return 0;
			}
			budget -= bytes;
			return std::fwrite(data, size, count, file);
		});
	ObjectBlobList changed;
	int credits = 1;
	changed.addBlob("Player")->addData("credits", &credits, D_INT, 1);
	bool saved = changed.save(path.c_str());
	// Restores the normal writer so later saves are not cut short.
	ObjectBlobList::setFileWriter(nullptr);
	std::string printed = testing::internal::GetCapturedStdout();

	EXPECT_FALSE(saved);
	EXPECT_NE(printed.find("couldn't write"), std::string::npos) << printed;
	EXPECT_EQ(readFile(path), before);
	// While writing, the folder holds exactly the old save and one temporary.
	ASSERT_EQ(whileWriting.size(), 2u);
	for (const std::string& name : whileWriting)
	{
		EXPECT_TRUE(name == "slot.sav" || name.find(".sav") == std::string::npos) << name;
	}
	EXPECT_EQ(namesIn(path), std::vector<std::string>{"slot.sav"}) << "no temporary is left";

	// A folder that does not exist cannot be written at all.
	EXPECT_FALSE(changed.save(dir.path("no/such/folder.sav").c_str()));
}

// Only the temporary files of games that have ended are removed; a running
// game's own and every other file stay.
TEST(ObjectBlobList, UnfinishedSavesOfEndedGamesAreRemoved)
{
	TempDir dir;
	// The child exits at once; once waitpid returns, the child's pid is that of a process that has
	// ended.
	const pid_t child = fork();
	if (child == 0)
	{
		_exit(0);
	}
	waitpid(child, nullptr, 0);
	// Temporaries are named .blobs-<pid>.partial, so the pid tells whose save it was.
	const std::string ended = dir.path(".blobs-" + std::to_string(child) + ".partial");
	const std::string running = dir.path(".blobs-" + std::to_string(getpid()) + ".partial");
	// Four files: an ended game's temporary, this process's own, an ordinary save, and one whose
	// pid part is not a number.
	for (const std::string& name : {ended, running, dir.path("VantrelSave-1.sav"), dir.path(".blobs-x.partial")})
	{
		std::ofstream(name) << "x";
	}
	testing::internal::CaptureStdout();
	// The return value is the number of files removed: only the ended game's temporary.
	EXPECT_EQ(ObjectBlobList::removeUnfinishedSaves(dir.path("").c_str()), 1);
	const std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_NE(printed.find("a save that never finished"), std::string::npos) << printed;
	EXPECT_FALSE(std::filesystem::exists(ended));
	EXPECT_TRUE(std::filesystem::exists(running));
	EXPECT_TRUE(std::filesystem::exists(dir.path("VantrelSave-1.sav")));
	EXPECT_TRUE(std::filesystem::exists(dir.path(".blobs-x.partial")));
}
