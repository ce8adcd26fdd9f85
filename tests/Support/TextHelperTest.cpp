// TextHelperTest.cpp
#include "Support/rnghelper.h"
#include "Support/texthelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Each input goes through both trimStr overloads, the in-place char buffer one and the std::string
// one, and both must give the same text; inputs of only whitespace, or empty ones, end as empty
// strings.
TEST(TextHelper, TrimStr)
{
	struct Case
	{
		const char* in;
		const char* out;
	};
	const Case cases[] = {{"   ", ""}, {"", ""}, {" \t key = v \r\n", "key = v"}, {"x", "x"}};
	for (const Case& c : cases)
	{
		// 64 bytes must hold the longest case plus its terminator, since strcpy does no bounds
		// check.
		char buffer[64];
		std::strcpy(buffer, c.in);
		trimStr(buffer);
		EXPECT_STREQ(buffer, c.out) << "input '" << c.in << "'";
		std::string s = c.in;
		trimStr(s);
		EXPECT_EQ(s, c.out);
	}
}

TEST(TextHelper, SplitStringDropsEmptyPieces)
{
	EXPECT_EQ(splitString(",word,", ","), std::vector<std::string>{"word"});
	// The delimiter argument is a set of single characters, so both ';' and ' ' split, and the
	// empty piece between ";;" is dropped.
	EXPECT_EQ(splitString("a;;b c", "; "), (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_TRUE(splitString(",,,", ",").empty());
}

TEST(TextHelper, GetNumberPart)
{
	EXPECT_EQ(getNumberPart("VantrelSave-7.sav"), 7);
	// Digits end at the first non-digit, so "12x" gives 12; a name with no digits gives 0.
	EXPECT_EQ(getNumberPart("slot-12x"), 12);
	EXPECT_EQ(getNumberPart("text"), 0);
}

TEST(TextHelper, Point3DList)
{
	std::vector<point3df> pts;
	// Groups are separated by ';' and coordinates by ','; the trailing ';' adds no point.
	ASSERT_TRUE(loadPoint3DList("1,2,3;4.5,-5,6;", pts));
	ASSERT_EQ(pts.size(), 2u);
	EXPECT_FLOAT_EQ(pts[1].x, 4.5f);
	EXPECT_FLOAT_EQ(pts[1].y, -5.0f);
	EXPECT_FLOAT_EQ(pts[1].z, 6.0f);

	// A short group is refused instead of read past.
	EXPECT_FALSE(loadPoint3DList("1,2,3;4,5", pts));
	// A failed parse leaves the list empty: neither the two earlier points nor the complete first
	// group survive.
	EXPECT_TRUE(pts.empty());
}

TEST(TextHelper, TagsAndReplacement)
{
	const char* text = "a{c1,0,0}bc{c0,1,0}d";
	int start = -1, end = -1;
	// start and end are inclusive indices of the braces: '{' at 1 and '}' at 8.
	EXPECT_EQ(getNextTag(text, 0, &start, &end), "{c1,0,0}");
	EXPECT_EQ(start, 1);
	EXPECT_EQ(end, 8);
	// The search resumes just past the previous '}'; with no further '{', or with a '{' that has
	// no '}', an empty string comes back.
	EXPECT_EQ(getNextTag(text, end + 1, &start, &end), "{c0,1,0}");
	EXPECT_EQ(start, 11);
	EXPECT_EQ(getNextTag(text, end + 1, &start, &end), "");
	EXPECT_EQ(getNextTag("{unterminated", 0, &start, &end), "");

	// The inclusive range 2..4, here "{x}", is swapped for the replacement.
	EXPECT_EQ(replaceTagAt("ab{x}cd", 2, 4, "YY"), "abYYcd");
	EXPECT_EQ(replaceString("one two one two one", "one", "1"), "1 two 1 two 1");
	// Matches are taken left to right without overlap: the first "aa" becomes "b" and the last 'a'
	// stays.
	EXPECT_EQ(replaceString("aaa", "aa", "b"), "ba");
}

TEST(TextHelper, RomanNumerals)
{
	EXPECT_STREQ(romanNumeral(1), "I");
	EXPECT_STREQ(romanNumeral(4), "IV");
	EXPECT_STREQ(romanNumeral(14), "XIV");
	EXPECT_STREQ(romanNumeral(15), "XV");
	EXPECT_STREQ(romanNumeral(0), "");
}

TEST(TextHelper, NameGeneratorsReproduceFromDefaultSeed)
{
	// These strings depend on the exact draw sequence from seed 5489, so changing how many draws
	// either generator takes, or their order, changes them.
	seedRNG(5489);
	EXPECT_STREQ(fakeWord(), "uved");
	EXPECT_STREQ(fakeSystemID(), "G-5B04");
	EXPECT_STREQ(fakeWord(), "luvesja");
}

TEST(TextHelper, NameGeneratorShapes)
{
	seedRNG(123);
	for (int i = 0; i < 2000; ++i)
	{
		std::string word = fakeWord();
		ASSERT_GE(word.size(), 2u);
		ASSERT_LE(word.size(), 9u);
		for (char c : word)
		{
			ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
		}
		std::string id = fakeSystemID();
		ASSERT_TRUE(id.size() == 5 || id.size() == 6) << id;
		ASSERT_NE(id.front(), '-');
		ASSERT_NE(id.back(), '-');
		ASSERT_EQ(std::count(id.begin(), id.end(), '-'), 1) << id;
	}
}
