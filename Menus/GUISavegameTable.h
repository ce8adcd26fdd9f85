// GUISavegameTable.h
// The scrolling list of saved games on the load and save pages.
#pragma once

#include "GUIScrollTable.h"

#include <string>
#include <vector>

class VYXGLImage;

// One 140-pixel row per saved game: a thumbnail of its screenshot on the left
// and its lines of text beside it, with an identifier per row that names the
// save slot. Scrolls and takes taps as GUIScrollTable; a tap selects a row.
// There is no callback: the pages read getSelected and getSelectedUID when
// their buttons are pressed (check getSelected first, as an identifier of 0
// looks like no selection). Owned by its page; thumbnails stay the caller's
// and must outlive the rows that show them.
class GUISavegameTable : public GUIScrollTable
{
public:
	GUISavegameTable();
	~GUISavegameTable() override;

	// Appends a row: the text is cut into lines at "\n" (empty lines vanish),
	// the thumbnail (may be null) kept by pointer; its identifier is its
	// index, or id in the second form.
	void addItem(const char* text, VYXGLImage* thumbnail);
	void addItem(const char* text, VYXGLImage* thumbnail, int id);
	// The selected row, -1 for none, and its identifier (0 for none).
	int getSelected() const { return selected; }
	int getSelectedUID() const;
	// A row's identifier, 0 when out of range.
	int getUID(int row) const;
	int getNumItems() const { return static_cast<int>(rows.size()); }
	// A row's lines of text; empty when out of range.
	std::vector<std::string> getLines(int row) const;
	// Drops every row and the selection; the scroll position stays.
	void clear();

	void draw() const override;

	// Lower edge of row i as a tap sees it (2 pixels above where it is drawn).
	float rowBottom(int i) const;

protected:
	float scrollLimit() const override;
	bool selectAt(int x, int y) override;

private:
	struct Row
	{
		std::vector<std::string> lines;
		VYXGLImage* thumbnail; // borrowed from the caller
		int id;
	};
	int rowAt(int y) const;
	void drawRow(const Row& row, bool chosen, int y) const;

	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	int selected = -1;
	std::vector<Row> rows;
};
