// filehelperTest.cpp
// Readers take regular files only, up to a size cap.
#include "Support/filehelper.h"

#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

TEST(FileHelper, OnlyRegularFilesWithinTheCapAreRead)
{
	TempDir dir;
	const std::string file = dir.path("data.txt");
	ASSERT_TRUE(writeTextFile(file, "0123456789"));
	const std::string folder = dir.path("folder");
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	// A pipe without a writer: opening it for reading the usual way waits for ever.
	const std::string pipe = dir.path("pipe");
	ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);

	struct Case
	{
		std::string path;
		size_t cap;
		FileOpen expected;
	};
	const Case cases[] = {
		{file, 10, FileOpen::OK},
		{file, 9, FileOpen::REFUSED},
		{folder, MAX_READ_FILE_BYTES, FileOpen::REFUSED},
		{pipe, MAX_READ_FILE_BYTES, FileOpen::REFUSED},
		{"/dev/zero", MAX_READ_FILE_BYTES, FileOpen::REFUSED},
		{dir.path("missing"), MAX_READ_FILE_BYTES, FileOpen::MISSING},
	};
	for (const Case& c : cases)
	{
		std::string text = "old";
		testing::internal::CaptureStdout();
		EXPECT_EQ(readRegularFile(c.path.c_str(), text, c.cap), c.expected) << c.path;
		std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(text, c.expected == FileOpen::OK ? "0123456789" : "") << c.path;
		// A refusal is one line naming the path; a missing file is left to the caller.
		EXPECT_EQ(printed.empty(), c.expected != FileOpen::REFUSED) << printed;
		EXPECT_EQ(printed.find(c.path) != std::string::npos, c.expected == FileOpen::REFUSED) << printed;
	}
}
