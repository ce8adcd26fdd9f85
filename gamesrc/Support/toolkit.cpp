// toolkit.cpp
#include "toolkit.h"

#include "Support/filehelper.h"

#include <sys/stat.h>

void distanceSort(float* sortArray, int* valueArray, int items)
{
	// Insertion sort: an element moves forward past every smaller key.
	for (int i = 1; i < items; ++i)
	{
		float key = sortArray[i];
		int value = valueArray[i];
		int j = i - 1;
		// The strict comparison stops at an equal key, so equal keys keep their order: keys 1, 3,
		// 3 with values a, b, c end as 3, 3, 1 with values b, c, a.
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
	struct stat info;
	// A directory or other special file also gives -1, as does a stat failure.
	if (stat(filename, &info) != 0 || !S_ISREG(info.st_mode))
	{
		return -1;
	}
	return static_cast<long>(info.st_size);
}

long loadDataFromFile(const char* filename, std::vector<char>& buffer)
{
	std::vector<unsigned char> bytes;
	if (readRegularFile(filename, bytes) != FileOpen::OK)
	{
		// Cleared on failure so that the caller never sees data from an earlier read.
		buffer.clear();
		return -1;
	}
	buffer.assign(bytes.begin(), bytes.end());
	return static_cast<long>(buffer.size());
}
