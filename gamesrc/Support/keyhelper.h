// keyhelper.h
// The line reading and number parsing shared by the key=value readers
// (KeyFile, KeyDB) and the settings built on them.
#pragma once

#include <string>
#include <vector>

// Every line of a text file, each trimmed of blanks, tabs, carriage returns and
// line feeds; a line is read whole however long it is. False, with lines
// emptied, when the file cannot be opened or read.
bool readKeyLines(const char* filename, std::vector<std::string>& lines);
// Splits a line at its first '=' into a trimmed key and a trimmed value (the
// value may hold further '='). False, changing nothing, when it has no '='.
bool splitKeyValue(const std::string& line, std::string& key, std::string& value);
// Text read as a decimal integer the way atoi reads it (leading number, 0 for
// none), but clamped to the int range instead of overflowing.
int parseKeyInt(const char* text);
// Text read as a decimal number in single precision; 0.0 for none.
float parseKeyFloat(const char* text);
