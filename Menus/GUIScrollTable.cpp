// GUIScrollTable.cpp
#include "GUIScrollTable.h"

#include "guihelper.h"

GUIScrollTable::GUIScrollTable(int typeCode, int padding, int rowHeight)
	: audio(guiAudioManager())
	, cellPadding(padding)
	, cellHeight(rowHeight)
{
	type = typeCode;
}

bool GUIScrollTable::contains(int x, int y) const
{
	return x >= pos.x && x <= pos.x + size.x && y >= pos.y && y <= pos.y + size.y;
}

void GUIScrollTable::process(float ms)
{
	// The limit is asked for on every frame, so adding or clearing rows changes how far the list
	// can scroll from the next frame.
	scroll.process(ms, scrollLimit());
}

bool GUIScrollTable::mouseDown(int x, int y, int button)
{
	if (!contains(x, y))
	{
		return false;
	}
	scroll.press(x, y);
	return true;
}

bool GUIScrollTable::mouseMove(int x, int y)
{
	// Containment is not checked, so a drag that began inside keeps scrolling when the pointer
	// leaves the table.
	return scroll.move(x, y);
}

bool GUIScrollTable::mouseUp(int x, int y, int button)
{
	// Only a press on this table can make a tap of it.
	bool pressedHere = scroll.release();
	// release runs before these tests, so the drag always ends, even for a release outside the
	// table.
	if (!contains(x, y) || !pressedHere || !scroll.isTap(cellHeight) || scroll.stoppedCoasting())
	{
		return false;
	}
	if (!selectAt(x, y))
	{
		return false;
	}
	guiPlaySound(audio, "ui_buttondown");
	return true;
}

bool GUIScrollTable::mouseWheel(int x, int y, int dir)
{
	if (!contains(x, y))
	{
		return false;
	}
	// One wheel step scrolls one row height.
	scroll.wheel(cellHeight, dir);
	return true;
}
