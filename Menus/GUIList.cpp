// GUIList.cpp
// Slots, taps, dragging, snap-back and drawing of the plain list.
#include "GUIList.h"

#include "guihelper.h"
#include "guiscrollhelper.h"

#include <cmath>

namespace
{
// Largest net drag, in pixels either way, that still counts as a tap.
constexpr float TAP_THRESHOLD = 14.0f;
} // namespace

GUIList::GUIList()
	: GUISnapScrollView(GUIW_LIST)
{
}

GUIList::~GUIList() = default;

void GUIList::addEntry(const char* text)
{
	entries.emplace_back(text ? text : "");
}

void GUIList::deleteEntry(int index)
{
	if (index >= 0 && index < getNumEntries())
	{
		entries.erase(entries.begin() + index);
	}
}

void GUIList::clearEntries()
{
	entries.clear();
}

const char* GUIList::getEntry(int index) const
{
	return index >= 0 && index < getNumEntries() ? entries[static_cast<size_t>(index)].c_str() : nullptr;
}

int GUIList::slotLeft() const
{
	return pos.x + padding;
}

int GUIList::slotBottom(int i) const
{
	int first = static_cast<int>(static_cast<float>(pos.y + size.y) + scroll.getOffset() -
								 static_cast<float>(selectionHeight) - static_cast<float>(padding));
	return first - i * (padding + selectionHeight);
}

bool GUIList::mouseMove(int x, int y)
{
	int dx = 0;
	return scroll.move(x, y, dx);
}

bool GUIList::mouseUp(int x, int y, int button)
{
	// A release whose press began elsewhere is neither a tap nor taken.
	if (!scroll.release())
	{
		return false;
	}
	snapSpeed = 2.0f * std::fabs(scroll.getOffset() / static_cast<float>(lineHeight()));
	if (!isInside(x, y, pos, size))
	{
		return false;
	}
	if (std::fabs(scroll.getDragged()) <= TAP_THRESHOLD)
	{
		// Slots do not overlap; a tap in a gap between them changes nothing.
		int left = slotLeft();
		int width = size.x - 2 * padding;
		for (int i = 0; i < getNumEntries(); i++)
		{
			int bottom = slotBottom(i);
			if (left < x && x < left + width && bottom < y && y < bottom + selectionHeight)
			{
				selected = i;
			}
		}
	}
	return true;
}

void GUIList::draw() const
{
	guiBeginClip(color{0.5f, 0.5f, 0.5f, 0.5f}, pos.x, pos.y, size.x, size.y, 2);
	int left = slotLeft();
	int textOffset = selectionHeight / 2 - guiFontHeight(font) / 2;
	for (int i = 0; i < getNumEntries(); i++)
	{
		int y = slotBottom(i);
		if (i == selected)
		{
			guiDrawRoundedRect(highightColor, left, y, size.x - 2 * padding, selectionHeight, 2);
		}
		const std::string& entry = entries[static_cast<size_t>(i)];
		guiDrawString(font, entry, left + 10, y + textOffset - 1, 0.0f, 0.0f, 0.0f, 1.0f);
		guiDrawString(font, entry, left + 10, y + textOffset, textColor.r, textColor.g, textColor.b, textColor.a);
	}
	bottomPos = static_cast<float>(slotBottom(getNumEntries()));
	guiEndClip();
}
