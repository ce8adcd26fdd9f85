// texthelper.h
// Text functions shared by the data readers, and the made-up name generators.
//
// Text that the classic interface handed out as newly allocated buffers comes
// back as std::string / std::vector here; an empty result stands for "none".
// fakeWord() and fakeSystemID() return one shared buffer that the next call
// overwrites; romanNumeral() returns static text.
#pragma once

#include "primitives.h"

#include <string>
#include <vector>

// Space, tab, carriage return and line feed.
bool isWhitespace(char in);
// Removes leading and trailing whitespace in place.
void trimStr(char* str);
void trimStr(std::string& str);
void strtoupper(char* str);
void strtolower(char* str);
// The number that starts at the first digit, read as atoi reads it; without
// any digit the whole string read the same way (0 for text).
int getNumberPart(const char* string);
// The pieces between any of the characters of splitToken; empty pieces dropped.
std::vector<std::string> splitString(const char* string, const char* splitToken);
// The whole text file at loadFromHomeDir(filename). On failure prints
// "Could not open text file <path>" and returns false with text emptied.
bool loadTextFile(const char* filename, std::string& text);
// Groups "x,y,z" separated by ';' (empty groups dropped). A group without three
// numbers refuses the whole list with a message: returns false, pts emptied.
bool loadPoint3DList(const char* str, std::vector<point3df>& pts);
// Never makes any text: returns an empty string.
std::string encodePoint3DList(const point3df* pts, int numpts);
// The next "{...}" tag at or after searchStart, with its first and last
// positions; an empty string when there is none.
std::string getNextTag(const char* str, int searchStart, int* tagPosStart, int* tagPosEnd);
// str with the characters tagStart..tagEnd (inclusive) replaced.
std::string replaceTagAt(const std::string& str, int tagStart, int tagEnd, const char* replace);
std::string replaceTagAtNewStr(const std::string& str, int tagStart, int tagEnd, const char* replace);
// Every non-overlapping occurrence of search (never empty) replaced, left to right.
std::string replaceString(const char* str_in, const char* search, const char* replace);

// A pronounceable lower-case word of 2 to 9 letters, from the shared generator.
const char* fakeWord();
// A designation such as "G-5B04": 5 or 6 characters with one inner dash.
const char* fakeSystemID();
// "I" to "XV" for 1 to 15; the empty text for anything else.
const char* romanNumeral(int n);

// The pieces of the generators; each makes its draws in the documented order.
char fw_getVowel();
char fw_getConsonant();
char fw_getNumber();
const char* fw_vowel();
const char* fw_consonant();
const char* fw_number();
const char* fw_cv();
const char* fw_cvc();
const char* fw_syllable();
const char* fw_sysid();
