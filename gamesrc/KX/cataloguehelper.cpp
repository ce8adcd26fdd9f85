// cataloguehelper.cpp
// Reading the semicolon lists of the goods, ore and special-item catalogues.
#include "cataloguehelper.h"

#include "Support/texthelper.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <cstdio>

std::unique_ptr<VYXGLImage> loadCatalogueIcon(const std::string& path)
{
	auto image = std::make_unique<VYXGLImage>();
	// A missing icon leaves the image empty without a message from the reader.
	if (fileExists(path.c_str()))
	{
		image->loadTGA(path.c_str());
	}
	return image;
}

bool readCatalogueLines(const char* file, std::vector<KXCatalogueLine>& lines)
{
	lines.clear();
	std::string text;
	if (!loadTextFile(file, text))
	{
		return false;
	}
	// Lines are split by hand rather than with splitString so that a skipped
	// line can be reported by its number in the file.
	size_t start = 0;
	int lineNumber = 0;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
		{
			end = text.size();
		}
		lineNumber++;
		std::string line = text.substr(start, end - start);
		start = end + 1;
		trimStr(line);
		if (line.empty() || line[0] == '#')
		{
			continue;
		}
		KXCatalogueLine record;
		record.lineNumber = lineNumber;
		record.fields = splitString(line.c_str(), ";");
		lines.push_back(std::move(record));
	}
	return true;
}

bool hasCatalogueFields(const char* file, const KXCatalogueLine& line, size_t needed)
{
	if (line.fields.size() >= needed)
	{
		return true;
	}
	std::printf("%s line %i: %zu fields, %zu needed; line skipped\n", file, line.lineNumber, line.fields.size(),
				needed);
	return false;
}
