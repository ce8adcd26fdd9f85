// ZPHQuoteManager.cpp
// Reading, choosing, measuring and drawing the transition screen's quotes.
#include "ZPHQuoteManager.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "Support/filehelper.h"
#include "linuxhelper.h"

#include <cstdio>
#include <cstdlib>

namespace
{
bool isBlank(const std::string& s)
{
	// An empty string counts as blank too.
	return s.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

ZPHQuoteManager::ZPHQuoteManager(const char* path)
{
	ConfigManager* config = getConfigManager();
	// Without a config manager there is no font, and wrapQuote and draw then produce nothing.
	quoteFont = config ? config->getStyleFont() : nullptr;
	loadQuotes(path);
}

ZPHQuoteManager::~ZPHQuoteManager() = default;

void ZPHQuoteManager::loadQuotes(const char* path)
{
	const std::string full = loadFromHomeDir(path ? path : "");
	// A null path opens nothing and takes the "Could not open" branch.
	FileHandle handle = path ? openRegularFile(full.c_str()) : nullptr;
	std::FILE* file = handle.get();
	if (!file)
	{
		std::printf("Could not open the quotes %s\n", full.c_str());
	}
	char buf[1024];
	while (file && std::fgets(buf, sizeof buf, file))
	{
		const std::string line = buf;
		// Example: "Keep calm - A pilot\n" gives the quote "Keep calm " and, after the run of
		// dashes, the attribution " A pilot\n".
		const size_t dash = line.find('-');
		if (line[0] == '#' || dash == std::string::npos)
		{
			continue;
		}
		const size_t from = line.find_first_not_of('-', dash);
		std::string said;
		if (from != std::string::npos)
		{
			const size_t to = line.find('-', from);
			said = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
		}
		const std::string quote = line.substr(0, dash);
		if (isBlank(quote))
		{
			continue;
		}
		quotes.push_back(quote);
		attribution.push_back(said);
	}
	// This reset comes before changeQuote, so with no quotes curQuote is 0 and hasQuote stays
	// false.
	curQuote = 0;
	computeQuoteHeight();
	changeQuote();
}

void ZPHQuoteManager::changeQuote()
{
	if (quotes.empty())
	{
		std::printf("No quotes to show\n");
		return;
	}
	// Example: 5 quotes give an index from 0 to 4.
	curQuote = std::rand() % getNumQuotes();
	computeQuoteHeight();
}

std::vector<std::string> ZPHQuoteManager::wrapQuote() const
{
	std::vector<std::string> lines;
	if (!hasQuote() || !quoteFont)
	{
		return lines;
	}
	std::string rest = quotes[curQuote];
	for (;;)
	{
		std::string next = quoteFont->fitStr(rest, maxWidth);
		// rest is pushed after fitStr runs, so the line is whatever fitStr leaves in rest. A
		// non-empty return is the text still to wrap.
		lines.push_back(rest);
		if (next.empty())
		{
			break;
		}
		rest = next;
	}
	return lines;
}

void ZPHQuoteManager::computeQuoteHeight()
{
	if (!hasQuote())
	{
		return;
	}
	const int F = quoteFont ? quoteFont->fontHeight() : 0;
	// Example: 3 lines at a font height of 16 give 48.
	quoteHeight = static_cast<int>(wrapQuote().size()) * F;
	std::printf("Quote Height = %i\n", quoteHeight);
}

void ZPHQuoteManager::draw() const
{
	if (!hasQuote() || !quoteFont)
	{
		return;
	}
	// The window's height is the width of the turned arcade frame.
	const int F = quoteFont->fontHeight();
	const int left = getScreenHeight() / 2 - maxWidth / 2;
	// Lines go downward from the top of the block. With quoteHeight 48, F 16 and a screen width of
	// 600, y runs 308, 292, 276.
	int y = quoteHeight / 2 + getScreenWidth() / 2 - F;
	for (const std::string& line : wrapQuote())
	{
		// The shadow sits one pixel lower and is opaque black whatever the text alpha.
		quoteFont->drawStringColor(line.c_str(), left, y - 1, 0.0f, 0.0f, 0.0f, 1.0f);
		quoteFont->drawStringColor(line.c_str(), left, y, textColor.r, textColor.g, textColor.b, textColor.a);
		y -= F;
	}
	if (isBlank(attribution[curQuote]))
	{
		return;
	}
	const std::string said = "- " + attribution[curQuote];
	// Right-aligned to the column's right edge. ay leaves one empty line between the quote block
	// and the attribution.
	const int x = getScreenHeight() / 2 + maxWidth / 2 - quoteFont->stringWidth(said.c_str());
	const int ay = getScreenWidth() / 2 - quoteHeight / 2 - 2 * F;
	quoteFont->drawStringColor(said.c_str(), x, ay - 1, 0.0f, 0.0f, 0.0f, 1.0f);
	quoteFont->drawStringColor(said.c_str(), x, ay, textColor.r, textColor.g, textColor.b, textColor.a);
}
