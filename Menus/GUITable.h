// GUITable.h
// The scrolling multi-column text table: an optional header row, an optional
// icon per row, a colour per cell, an identifier per row and one selected row.
#pragma once

#include "GUIScrollTable.h"

#include <string>
#include <vector>

class VYXGLImage;

// Used for the market, binding, mission and ship lists. Scrolls and takes taps
// as GUIScrollTable; rows are clipped to the table with the depth buffer.
// Columns grow to their widest text, so set the columns, add the table to its
// page (which gives it its font) and only then set headers and rows. A tap on
// a row selects it, plays "ui_buttondown" and then calls the click callback.
class GUITable : public GUIScrollTable
{
public:
	GUITable();
	~GUITable() override;

	// Called after a row is tapped; null for none.
	void setClickFunc(void (*func)()) { clickFunc = func; }
	// Sets the number of columns and forgets the column widths; call before
	// headers and rows are added.
	void setNumColumns(int n);
	// The header texts, one per column (missing ones are empty); makes the
	// header band 32 pixels high.
	void setHeaders(std::vector<std::string> texts);
	// Appends a row of texts (one per column, missing ones empty) in the
	// current text colour, with an icon that stays the caller's (may be null)
	// and an identifier (the row's index unless given).
	void addItem(std::vector<std::string> cells, VYXGLImage* icon);
	void addItem(std::vector<std::string> cells, VYXGLImage* icon, int id);
	// Replaces one cell's text; cells outside the table are ignored.
	void changeCell(int row, int column, const std::string& text);
	// One cell's text; empty outside the table.
	std::string getCell(int row, int column) const;
	// The width in pixels of the widest text placed in a column since its
	// columns were set; 0 outside the table.
	int getColumnWidth(int column) const;
	void setCellColor(int row, int column, color c);
	void setRowIdentifier(int row, int id);
	// The row's identifier; 0 outside the table.
	int getRowIdentifier(int row) const;
	// The selected row, -1 for none; setSelected accepts -1 .. rows - 1.
	int getSelected() const { return selected; }
	void setSelected(int row);
	// Removes every row and the selection; columns, their widths, headers and
	// the scroll position stay.
	void clear();
	int getNumItems() const { return static_cast<int>(rows.size()); }

	void draw() const override;
	bool mouseUp(int x, int y, int button) override;

protected:
	// The scroll limit: content height less view height, at least 0.
	float scrollLimit() const override;
	// Rows in index order; a y on the line between two rows picks the upper.
	bool selectAt(int x, int y) override;

private:
	struct Row
	{
		std::vector<std::string> cells;
		std::vector<color> colors;
		VYXGLImage* icon; // the caller's
		int id;
	};
	void growColumn(int column, const std::string& text);
	void drawText(const std::string& text, int x, int y, const color& c) const;

	color textColor = {1.0f, 1.0f, 1.0f, 1.0f};
	int headerHeight = 0;
	int numColumns = 0;
	int selected = -1;
	void (*clickFunc)() = nullptr;
	std::vector<int> columnWidth;
	std::vector<std::string> headers;
	bool hasHeaders = false;
	std::vector<Row> rows;
};
