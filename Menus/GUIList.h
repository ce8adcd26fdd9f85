// GUIList.h
// The toolkit's older single-column list of strings.
#pragma once

#include "GUISnapScrollView.h"

#include <string>
#include <vector>

// Entries in 32-pixel slots 5 pixels apart. Dragged up and down; released past
// the top or with its end above the bottom edge it snaps back; a short tap
// (a net drag of at most 14 pixels) highlights the entry under it. No
// momentum, wheel, sound or callback. Owned by its page.
class GUIList : public GUISnapScrollView
{
public:
	GUIList();
	~GUIList() override;

	// Entries are copied. Deleting and clearing leave the highlight index as
	// it was.
	void addEntry(const char* text);
	void deleteEntry(int index);
	void clearEntries();
	// Null when out of range.
	const char* getEntry(int index) const;
	int getNumEntries() const { return static_cast<int>(entries.size()); }
	// The highlighted entry, -1 for none.
	int getSelected() const { return selected; }
	// Lower edge of entry i's slot and the slots' left edge, in page pixels.
	int slotBottom(int i) const;
	int slotLeft() const;
	float getScrollOffset() const { return scroll.getOffset(); }

	void draw() const override;
	bool mouseUp(int x, int y, int button) override;
	bool mouseMove(int x, int y) override;

private:
	color highightColor = {1.0f, 1.0f, 1.0f, 0.5f};
	int selected = -1;
	std::vector<std::string> entries;
	int selectionHeight = 32;
};
