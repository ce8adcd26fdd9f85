// toolkit.cpp
#include "toolkit.h"

#include <fstream>

void distanceSort(float* sortArray, int* valueArray, int items)
{
	// Insertion sort: an element moves forward past every smaller key.
	for (int i = 1; i < items; ++i)
	{
		float key = sortArray[i];
		int value = valueArray[i];
		int j = i - 1;
		while (j >= 0 && sortArray[j] < key)
		{
			sortArray[j + 1] = sortArray[j];
			valueArray[j + 1] = valueArray[j];
			--j;
		}
		sortArray[j + 1] = key;
		valueArray[j + 1] = value;
	}
}

long getFileSize(const char* filename)
{
	std::ifstream in(filename, std::ios::binary | std::ios::ate);
	if (!in)
	{
		return -1;
	}
	return static_cast<long>(in.tellg());
}

long loadDataFromFile(const char* filename, std::vector<char>& buffer)
{
	std::ifstream in(filename, std::ios::binary);
	if (!in)
	{
		buffer.clear();
		return -1;
	}
	buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return static_cast<long>(buffer.size());
}
