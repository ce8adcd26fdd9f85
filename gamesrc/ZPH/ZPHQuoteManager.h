// ZPHQuoteManager.h
// The quotes of the arcade transition screen: the file of "quote - speaker"
// lines, the quote shown, and drawing it word-wrapped in a fixed column.
#pragma once

#include "primitives.h"

#include <string>
#include <vector>

class CFont;

// Owned by the transition screen, which draws it in its 2D mode. Main thread.
//
// The quotes file (plain text, one quote a line, read in pieces of up to 1023
// characters with the line break kept): a line starting with '#' is a
// comment, a line without '-' is no quote; otherwise the text before the
// first '-' is the quote (unchanged, the space before the dash included) and
// the text after that run of dashes up to the next '-' or the end of the
// line, line break included, the attribution. A line whose quote is blank is
// skipped. Quotes keep file order.
class ZPHQuoteManager
{
public:
	// The column width in pixels.
	static constexpr int MAX_WIDTH = 300;

	// Reads the quotes file at path (below the executable's folder).
	explicit ZPHQuoteManager(const char* path);
	virtual ~ZPHQuoteManager();
	ZPHQuoteManager(const ZPHQuoteManager&) = delete;
	ZPHQuoteManager& operator=(const ZPHQuoteManager&) = delete;

	// Appends the quotes of the file, then shows quote 0 and picks a random
	// one. A file that cannot be read prints a message and adds nothing.
	void loadQuotes(const char* path);
	// Shows a quote drawn with the C library's rand(); with no quotes it
	// says so and nothing is shown.
	void changeQuote();
	// The height of the shown quote wrapped in the column, printed as
	// "Quote Height = %i"; nothing without a quote.
	void computeQuoteHeight();
	// The alpha of the text (the transition's fade).
	void setQuoteAlpha(float a) { textColor.a = a; }
	// The shown quote centred in the window (the arcade frame turned a
	// quarter turn), its attribution "- %s" right-aligned below it, each over
	// a black shadow. Nothing without a quote.
	void draw() const;

	int getNumQuotes() const { return static_cast<int>(quotes.size()); }
	int getCurQuote() const { return curQuote; }
	void setCurQuote(int q) { curQuote = q; }
	int getQuoteHeight() const { return quoteHeight; }
	const std::string& getQuote(int i) const { return quotes[i]; }
	const std::string& getAttribution(int i) const { return attribution[i]; }
	// The shown quote cut into the column's lines; empty without a quote.
	std::vector<std::string> wrapQuote() const;

private:
	bool hasQuote() const { return curQuote >= 0 && curQuote < getNumQuotes(); }

	int curQuote = 0;
	std::vector<std::string> quotes;
	std::vector<std::string> attribution;
	CFont* quoteFont;
	int maxWidth = MAX_WIDTH;
	int quoteHeight = 0;
	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
};
