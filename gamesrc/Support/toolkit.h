// toolkit.h
// Small file and sorting helpers.
#pragma once

#include <string>
#include <vector>

// Sorts the parallel arrays by key, largest first; equal keys keep their order.
void distanceSort(float* sortArray, int* valueArray, int items);
// Size of the file in bytes, or -1 when it is missing or not a regular file.
long getFileSize(const char* filename);
// Reads the whole file into buffer; returns its size, or -1 when it cannot be
// opened or is not a regular file of a size the game reads.
long loadDataFromFile(const char* filename, std::vector<char>& buffer);
