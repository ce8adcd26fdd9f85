// KXMailManagerTest.cpp
// The mail store: order, deletion, range checks and its saved record.
#include "KX/KXMailManager.h"

#include "KX/KXGameManager.h"
#include "KX/ObjectBlob.h"
#include "support/MemoryLimit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Three messages arriving at game minutes 0, 1 and 2.
void addThree(KXMailManager& mail, KXGameManager& gm)
{
	// The 1001 ms step and the 1000 ms step after it move the game clock far enough that the next
	// two messages read back times 1 and 2.
	mail.addMessage("Guild", "Welcome", "Fly safe.");
	gm.process(1001.0f);
	mail.addMessage("Bank", "Loan", "");
	gm.process(1000.0f);
	mail.addMessage("Navy", "Bounty", "Pirates near Osiwa.");
}
} // namespace

TEST(KXMailManager, KeepsOrderAndChecksRanges)
{
	// The store is built without the game manager, yet its times follow gm.process, so the clock
	// it stamps from is shared.
	KXGameManager gm(nullptr);
	KXMailManager mail;
	addThree(mail, gm);
	ASSERT_EQ(mail.getNumMessages(), 3);
	EXPECT_EQ(mail.getMessageTime(1), 1u);
	EXPECT_EQ(mail.getMessageTime(2), 2u);
	EXPECT_FALSE(mail.isMessageRead(0));
	// Each getter treats an index below 0 or at or past the count as absent: texts give nullptr,
	// the read flag false and the time 0; index 3 is already out with three messages.
	EXPECT_EQ(mail.getSender(5), nullptr);
	EXPECT_EQ(mail.getSubject(3), nullptr);
	EXPECT_EQ(mail.getMessage(-1), nullptr);
	EXPECT_FALSE(mail.isMessageRead(-1));
	EXPECT_EQ(mail.getMessageTime(3), 0u);

	// Deleting index 0 shifts the rest down, while the out-of-range 7 is ignored, leaving Bank and
	// Navy at 0 and 1.
	mail.delMessage(0);
	mail.delMessage(7);
	ASSERT_EQ(mail.getNumMessages(), 2);
	EXPECT_STREQ(mail.getSender(0), "Bank");
	EXPECT_STREQ(mail.getSender(1), "Navy");
	mail.clear();
	EXPECT_EQ(mail.getNumMessages(), 0);
}

TEST(KXMailManager, RoundTripsThroughItsRecord)
{
	KXGameManager gm(nullptr);
	KXMailManager mail;
	addThree(mail, gm);
	ObjectBlob record;
	mail.saveState(&record);
	// The count and the two arrays come first, then three texts per message, so message2 sits at 3
	// + 3 * 2 + 2 = 11.
	EXPECT_EQ(record.getDataIdx("numMessages"), 0);
	EXPECT_EQ(record.getDataIdx("read"), 1);
	EXPECT_EQ(record.getDataIdx("messageTime"), 2);
	EXPECT_EQ(record.getDataIdx("sender0"), 3);
	EXPECT_EQ(record.getDataIdx("message2"), 11);

	// Through the record's image, as a nested record would go.
	std::vector<char> image = record.saveBlob();
	ObjectBlob copy;
	ASSERT_TRUE(copy.loadBlob(image.data(), static_cast<int>(image.size())));
	KXMailManager loaded;
	// Loading replaces this message rather than appending to it, which is why the count is 3 and
	// not 4.
	loaded.addMessage("old", "old", "old");
	loaded.loadState(&copy);
	ASSERT_EQ(loaded.getNumMessages(), 3);
	for (int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_STREQ(loaded.getSender(i), mail.getSender(i));
		EXPECT_STREQ(loaded.getSubject(i), mail.getSubject(i));
		EXPECT_STREQ(loaded.getMessage(i), mail.getMessage(i));
		EXPECT_EQ(loaded.getMessageTime(i), mail.getMessageTime(i));
		// The read flags come back false because none was set before saving.
		EXPECT_FALSE(loaded.isMessageRead(i));
	}

	// An empty store saves a count of 0 and two empty arrays, and loads empty.
	KXMailManager empty;
	ObjectBlob emptyRecord;
	empty.saveState(&emptyRecord);
	EXPECT_EQ(emptyRecord.getDataLength("read"), 0);
	EXPECT_EQ(emptyRecord.getDataLength("messageTime"), 0);
	loaded.loadState(&emptyRecord);
	EXPECT_EQ(loaded.getNumMessages(), 0);
}

// Counts that disagree leave the store empty; a missing text reads "".
TEST(KXMailManager, DamagedRecordsLoadSafely)
{
	// Each case below clears a store that already held one message and prints a line containing
	// "disagree".
	int two = 2, one = 1, big = 1000000;
	char flags[2] = {1, 0};
	unsigned int times[2] = {5, 6};
	const struct
	{
		const char* what;
		int* count;
		int flagCount;
		int flagType;
	} disagreeing[] = {
		{"more messages than flags", &big, 2, D_BOOL},
		{"fewer messages than flags", &one, 2, D_BOOL},
		{"flags stored as ints", &two, 2, D_INT},
	};
	for (const auto& c : disagreeing)
	{
		SCOPED_TRACE(c.what);
		ObjectBlob record;
		record.addData("numMessages", c.count, D_INT, 1);
		// For the int case the time array stands in as the flag data, since its element type
		// matches D_INT.
		record.addData("read", c.flagType == D_INT ? static_cast<void*>(times) : flags, c.flagType, c.flagCount);
		record.addData("messageTime", times, D_INT, 2);
		KXMailManager mail;
		mail.addMessage("a", "b", "c");
		testing::internal::CaptureStdout();
		mail.loadState(&record);
		std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(mail.getNumMessages(), 0);
		EXPECT_NE(printed.find("disagree"), std::string::npos) << printed;
	}

	// Items of an unknown type hold no bytes, whatever count they claim:
	// nothing is allocated for them (in a child limited to 1 GiB).
	EXPECT_TRUE(passesUnderMemoryLimit(
		[]
		{
			// Type 9 is unknown, so each INT_MAX-long array holds no bytes and the load must not
			// size anything from the claimed count.
			int huge = INT_MAX;
			ObjectBlob record;
			record.addData("numMessages", &huge, D_INT, 1);
			record.addData("read", nullptr, 9, huge);
			record.addData("messageTime", nullptr, 9, huge);
			KXMailManager mail;
			testing::internal::CaptureStdout();
			mail.loadState(&record);
			testing::internal::GetCapturedStdout();
			return mail.getNumMessages() == 0;
		}));

	ObjectBlob record;
	record.addData("numMessages", &two, D_INT, 1);
	record.addData("read", flags, D_BOOL, 2);
	record.addData("messageTime", times, D_INT, 2);
	// The 6 bytes of "Guild" include its terminator, while "no NUL" fills all 6 without one, so
	// that subject loads as "".
	record.addData("sender0", "Guild", D_CHAR, 6);
	record.addData("subject0", "no NUL", D_CHAR, 6);
	KXMailManager mail;
	testing::internal::CaptureStdout();
	mail.loadState(&record);
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(mail.getNumMessages(), 2);
	EXPECT_STREQ(mail.getSender(0), "Guild");
	EXPECT_STREQ(mail.getSubject(0), "");
	// Message 1 has no stored texts at all and reads "", while its flag and time still come from
	// the arrays.
	EXPECT_STREQ(mail.getSender(1), "");
	EXPECT_TRUE(mail.isMessageRead(0));
	EXPECT_EQ(mail.getMessageTime(1), 6u);
}
