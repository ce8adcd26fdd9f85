// texthelper.cpp
// Trimming, splitting, tags and the name generators. The generators' draws
// must stay in exactly this order: the galaxy's star names depend on it.
#include "texthelper.h"

#include "Support/filehelper.h"
#include "Support/rnghelper.h"
#include "linuxhelper.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const char fw_vowels[] = "aeiou";
const char fw_consonants[] = "bcdfghjklmnpqrstvwxyz";
const char fw_numbers[] = "0123456789";

char fw_small_buffer[8];
char fw_word_buffer[32];

// Copies at most seven characters, so the buffer always ends in a null; the generators' pieces are
// one to three letters.
void setSmall(const char* piece)
{
	std::snprintf(fw_small_buffer, sizeof(fw_small_buffer), "%s", piece);
}

// The bound leaves room for the terminating null, so a word longer than 31 characters is cut short
// without any error.
void appendWord(const char* piece)
{
	std::strncat(fw_word_buffer, piece, sizeof(fw_word_buffer) - std::strlen(fw_word_buffer) - 1);
}

void appendWord(char c)
{
	const char piece[2] = {c, '\0'};
	appendWord(piece);
}

// Only correct for lower-case ASCII letters; the callers pass it consonants drawn from the
// lower-case table.
char toUpperAscii(char c)
{
	return static_cast<char>(c - 32);
}
} // namespace

bool isWhitespace(char in)
{
	// Vertical tab and form feed don't count as whitespace here.
	return in == ' ' || in == '\t' || in == '\r' || in == '\n';
}

// Text that is all whitespace or empty ends up as the empty string, since start reaches len and
// end stops at start.
void trimStr(char* str)
{
	size_t len = std::strlen(str);
	size_t start = 0;
	while (start < len && isWhitespace(str[start]))
	{
		++start;
	}
	size_t end = len;
	while (end > start && isWhitespace(str[end - 1]))
	{
		--end;
	}
	// memmove, not memcpy, because the kept text and its new place overlap within the same buffer.
	std::memmove(str, str + start, end - start);
	str[end - start] = '\0';
}

void trimStr(std::string& str)
{
	size_t start = 0;
	while (start < str.size() && isWhitespace(str[start]))
	{
		++start;
	}
	size_t end = str.size();
	while (end > start && isWhitespace(str[end - 1]))
	{
		--end;
	}
	str = str.substr(start, end - start);
}

void strtoupper(char* str)
{
	// Each char goes through unsigned char first, because toupper and tolower are undefined for
	// negative values other than EOF.
	for (; *str; ++str)
	{
		*str = static_cast<char>(std::toupper(static_cast<unsigned char>(*str)));
	}
}

void strtolower(char* str)
{
	for (; *str; ++str)
	{
		*str = static_cast<char>(std::tolower(static_cast<unsigned char>(*str)));
	}
}

// For example "Sector 12b" gives 12; a sign in front of the first digit is not read, so "-5" gives
// 5.
int getNumberPart(const char* string)
{
	for (const char* c = string; *c; ++c)
	{
		if (*c >= '0' && *c <= '9')
		{
			return std::atoi(c);
		}
	}
	return std::atoi(string);
}

std::vector<std::string> splitString(const char* string, const char* splitToken)
{
	std::vector<std::string> pieces;
	std::string current;
	for (const char* c = string; *c; ++c)
	{
		// A run of separators produces no empty pieces: "a;;b" split on ";" gives "a" and "b".
		if (std::strchr(splitToken, *c))
		{
			if (!current.empty())
			{
				pieces.push_back(current);
			}
			current.clear();
		}
		else
		{
			current.push_back(*c);
		}
	}
	if (!current.empty())
	{
		pieces.push_back(current);
	}
	return pieces;
}

bool loadTextFile(const char* filename, std::string& text)
{
	text.clear();
	std::string path = loadFromHomeDir(filename);
	// An empty path from loadFromHomeDir counts as missing, so the message then names the file as
	// it was asked for; other read failures return false without a message.
	FileOpen opened = path.empty() ? FileOpen::MISSING : readRegularFile(path.c_str(), text);
	if (opened == FileOpen::MISSING)
	{
		std::printf("Could not open text file %s\n", path.empty() ? filename : path.c_str());
	}
	return opened == FileOpen::OK;
}

bool loadPoint3DList(const char* str, std::vector<point3df>& pts)
{
	pts.clear();
	std::vector<std::string> groups = splitString(str, ";");
	for (size_t i = 0; i < groups.size(); ++i)
	{
		std::vector<std::string> numbers = splitString(groups[i].c_str(), ",");
		// Numbers past the third are ignored, and text that isn't a number reads as 0.
		if (numbers.size() < 3)
		{
			std::printf("loadPoint3DList: group %i has fewer than three numbers: %s\n", static_cast<int>(i),
						groups[i].c_str());
			// Emptied so that no partial list from the earlier groups is left behind.
			pts.clear();
			return false;
		}
		pts.push_back({static_cast<float>(std::atof(numbers[0].c_str())), static_cast<float>(std::atof(numbers[1].c_str())),
					   static_cast<float>(std::atof(numbers[2].c_str()))});
	}
	return true;
}

std::string encodePoint3DList(const point3df* pts, int numpts)
{
	return std::string();
}

std::string getNextTag(const char* str, int searchStart, int* tagPosStart, int* tagPosEnd)
{
	int len = static_cast<int>(std::strlen(str));
	// On any failure the two position outputs are left untouched.
	if (searchStart < 0 || searchStart >= len - 1)
	{
		return std::string();
	}
	int open = -1;
	for (int i = searchStart; i < len; ++i)
	{
		if (str[i] == '{')
		{
			// A later '{' replaces the earlier one, so "{a{b}" yields the inner tag "{b}" at
			// positions 2 to 4.
			open = i;
		}
		else if (str[i] == '}' && open >= 0)
		{
			*tagPosStart = open;
			*tagPosEnd = i;
			return std::string(str + open, static_cast<size_t>(i - open + 1));
		}
	}
	return std::string();
}

std::string replaceTagAt(const std::string& str, int tagStart, int tagEnd, const char* replace)
{
	// tagEnd + 1 may equal the length, which gives an empty tail.
	return str.substr(0, static_cast<size_t>(tagStart)) + replace + str.substr(static_cast<size_t>(tagEnd) + 1);
}

std::string replaceTagAtNewStr(const std::string& str, int tagStart, int tagEnd, const char* replace)
{
	return replaceTagAt(str, tagStart, tagEnd, replace);
}

std::string replaceString(const char* str_in, const char* search, const char* replace)
{
	std::string out;
	size_t searchLen = std::strlen(search);
	// strstr finds an empty needle at every position without moving on, so this early return keeps
	// the loop below from running forever.
	if (searchLen == 0)
	{
		return str_in;
	}
	const char* pos = str_in;
	while (const char* hit = std::strstr(pos, search))
	{
		out.append(pos, static_cast<size_t>(hit - pos));
		out.append(replace);
		// Searching resumes after the whole match, so "aaa" with search "aa" replaced by "x" gives
		// "xa".
		pos = hit + searchLen;
	}
	out.append(pos);
	return out;
}

char fw_getVowel()
{
	// The moduli 5, 21 and 10 equal the letter counts of the tables, so the index never reaches
	// the terminating null.
	return fw_vowels[getRNG() % 5];
}

char fw_getConsonant()
{
	return fw_consonants[getRNG() % 21];
}

char fw_getNumber()
{
	return fw_numbers[getRNG() % 10];
}

// Returns the shared small buffer, which the next piece overwrites.
const char* fw_vowel()
{
	const char piece[2] = {fw_getVowel(), '\0'};
	setSmall(piece);
	return fw_small_buffer;
}

const char* fw_consonant()
{
	const char piece[2] = {fw_getConsonant(), '\0'};
	setSmall(piece);
	return fw_small_buffer;
}

const char* fw_number()
{
	const char piece[2] = {fw_getNumber(), '\0'};
	setSmall(piece);
	return fw_small_buffer;
}

const char* fw_cv()
{
	// Drawn into locals first so that the consonant's draw always comes before the vowel's.
	char c = fw_getConsonant();
	char v = fw_getVowel();
	const char piece[3] = {c, v, '\0'};
	setSmall(piece);
	return fw_small_buffer;
}

const char* fw_cvc()
{
	char c1 = fw_getConsonant();
	char v = fw_getVowel();
	char c2 = fw_getConsonant();
	const char piece[4] = {c1, v, c2, '\0'};
	setSmall(piece);
	return fw_small_buffer;
}

const char* fw_syllable()
{
	// One draw picks the kind, then one, two or three more draws make the letters.
	switch (getRNG() % 3)
	{
	case 0:
		return fw_vowel();
	case 1:
		return fw_cv();
	default:
		return fw_cvc();
	}
}

const char* fw_sysid()
{
	// Each character takes two draws: the low bit chooses an upper-case consonant (even) or a
	// digit (odd).
	if ((getRNG() & 1) == 0)
	{
		const char piece[2] = {toUpperAscii(fw_getConsonant()), '\0'};
		setSmall(piece);
		return fw_small_buffer;
	}
	return fw_number();
}

const char* fakeWord()
{
	// Each syllable is appended at once, before the next one overwrites the shared small buffer.
	fw_word_buffer[0] = '\0';
	int numSyllables = static_cast<int>(getRNG() & 1) + 2;
	for (int i = 0; i < numSyllables; ++i)
	{
		appendWord(fw_syllable());
	}
	return fw_word_buffer;
}

const char* fakeSystemID()
{
	fw_word_buffer[0] = '\0';
	// The loop runs numChar + 1 times. For "G-5B04": numChar = 5 and dashPos = 1, so position 0 is
	// 'G', position 1 the dash and positions 2 to 5 are "5B04".
	unsigned int numChar = (getRNG() & 1) + 4;
	// dashPos lies in 1..numChar - 2, so the dash never comes first and always has at least two
	// characters after it.
	unsigned int dashPos = (getRNG() % (numChar - 2)) + 1;
	for (unsigned int i = 0; i <= numChar; ++i)
	{
		if (i == 0)
		{
			appendWord(toUpperAscii(fw_getConsonant()));
		}
		else if (i == dashPos)
		{
			appendWord('-');
		}
		else
		{
			appendWord(fw_sysid());
		}
	}
	return fw_word_buffer;
}

const char* romanNumeral(int n)
{
	static const char* const numerals[] = {"I",  "II",  "III",  "IV",  "V",	 "VI", "VII", "VIII",
										   "IX", "X",	"XI",	"XII", "XIII", "XIV", "XV"};
	if (n < 1 || n > 15)
	{
		return "";
	}
	// 1 maps to index 0 of the table.
	return numerals[n - 1];
}
