// KXHUDManagerGLTest.cpp
// The HUD's ring gauge drawn in the 2D overlay and read back: how far it
// fills and which way, a sliver of one part-segment, and a fraction far past
// full that must stay inside the scratch buffer.
#include "KX/KXHUDManager.h"
#include "VYX.h"
#include "support/Overlay2DTest.h"

#include <GL/gl.h>

#include <cmath>

namespace
{
const int CX = 320;
const int CY = 240;

class HUDGauge : public Overlay2DTest
{
protected:
	// Whether the ring's middle at clock angle a (degrees clockwise from
	// twelve o'clock) is lit.
	static bool litAt(float a)
	{
		const float rad = a * 3.14159265f / 180.0f;
		const int x = CX + static_cast<int>(std::lround(75.0 * std::sin(rad)));
		const int y = CY + static_cast<int>(std::lround(75.0 * std::cos(rad)));
		return pixelAt(x, y).r > 128;
	}
	void gauge(float fraction, bool reverse)
	{
		glClear(GL_COLOR_BUFFER_BIT);
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
		hud.drawCircleGauge(CX, CY, 50, 100, fraction, reverse);
	}

	VYX vyx{WIDTH, HEIGHT};
	KXHUDManager hud{&vyx, nullptr};
};
} // namespace

TEST_F(HUDGauge, FillsFromTwelveByFractionAndDirection)
{
	const struct
	{
		float fraction;
		bool reverse;
		float lit[4];
		float dark[4];
	} cases[] = {
		// Half forward: twelve to six through three.
		{0.5f, false, {10, 45, 90, 170}, {190, 270, 315, 350}},
		// A quarter reversed: twelve to nine.
		{0.25f, true, {350, 315, 280, 275}, {10, 90, 180, 260}},
		// One sliver of 4.5 degrees.
		{0.0125f, false, {1, 2.5f, 3.5f, 2}, {-2, 6, 10, 90}},
		// Far past full: the whole ring, and nothing written past the buffer.
		{50.0f, false, {0, 90, 180, 270}, {}},
		{50.0f, true, {45, 135, 225, 315}, {}},
	};
	for (const auto& c : cases)
	{
		gauge(c.fraction, c.reverse);
		for (float a : c.lit)
		{
			EXPECT_TRUE(litAt(a)) << c.fraction << (c.reverse ? " reversed" : "") << " at " << a;
		}
		for (float a : c.dark)
		{
			if (a != 0.0f)
			{
				EXPECT_FALSE(litAt(a)) << c.fraction << (c.reverse ? " reversed" : "") << " at " << a;
			}
		}
		EXPECT_EQ(pixelAt(CX, CY).r, 0) << "the hole in the ring";
	}
	// Nothing, not even a part-segment, for no fraction or one that is not a number.
	for (float f : {0.0f, -1.0f, std::nanf(""), INFINITY})
	{
		gauge(f, false);
		for (float a : {1.0f, 90.0f, 180.0f, 359.0f})
		{
			EXPECT_FALSE(litAt(a)) << f << " at " << a;
		}
	}
}
