// GUIPowerBar.cpp
#include "GUIPowerBar.h"

#include "guihelper.h"

void GUIPowerBar::draw() const
{
	guiDrawRoundedRect(baseColor, pos.x, pos.y, size.x, size.y, 2);
	// This test also catches a NaN maximum, which would fail a plain comparison with 0.
	if (!(maxValue > 0.0f))
	{
		return;
	}
	float fraction = value / maxValue;
	if (fraction > 0.0f)
	{
		// The bar fills an area inset 4 pixels on each side. For example, a width of 208 at half
		// value gives a 100-pixel bar.
		int width = static_cast<int>(fraction * static_cast<float>(size.x - 8));
		guiDrawRoundedRect(barColor, pos.x + 4, pos.y + 4, width, size.y - 8, 2);
	}
}
