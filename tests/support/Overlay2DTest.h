// Overlay2DTest.h
// Fixture for drawing in the 2D overlay as the screens do: the game's GL
// set-up, then window pixels with the origin at the bottom left, texturing
// and alpha blending on, no lighting and no depth test.
#pragma once

#include "support/GLTestWindow.h"

class Overlay2DTest : public GLTest
{
protected:
	void SetUp() override;
};
