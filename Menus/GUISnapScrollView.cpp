// GUISnapScrollView.cpp
#include "GUISnapScrollView.h"

#include "guihelper.h"

GUISnapScrollView::GUISnapScrollView(int typeCode)
{
	type = typeCode;
}

int GUISnapScrollView::lineHeight() const
{
	int h = guiFontHeight(font);
	// Without a font the height is 0, and the text view divides by this value at release, so 1
	// keeps its snap speed finite.
	return h > 0 ? h : 1;
}

void GUISnapScrollView::process(float ms)
{
	// bottomPos above pos.y means that the last draw ended the content above the widget's foot.
	scroll.process(ms, snapSpeed, lineHeight(), bottomPos > static_cast<float>(pos.y));
}

bool GUISnapScrollView::mouseDown(int x, int y, int button)
{
	if (!isInside(x, y, pos, size))
	{
		scroll.cancel();
		return false;
	}
	scroll.press(x, y);
	return true;
}
