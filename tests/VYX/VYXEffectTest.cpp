// VYXEffectTest.cpp
#include "VYXEffect.h"

#include <gtest/gtest.h>

TEST(VYXEffect, NewEffectIsNullWithNoVariables)
{
	VYXEffect effect;
	EXPECT_EQ(effect.getType(), EF_NULL);
	// An unknown name gives index -1 and value 0.
	EXPECT_EQ(effect.findVar("speed"), -1);
	EXPECT_EQ(effect.getVar("speed"), 0.0f);
	effect.setType(EF_LINESPLASH);
	// getType returns the stored numeric value, 255 for EF_LINESPLASH.
	EXPECT_EQ(effect.getType(), 255);
}

TEST(VYXEffect, SetKeepsPlaceAndDeleteKeepsOrder)
{
	VYXEffect effect;
	effect.setVar("a", 1.0f);
	effect.setVar("b", 2.0f);
	effect.setVar("c", 3.0f);
	// Setting an existing name overwrites its value in place, so "a" keeps index 0.
	effect.setVar("a", 10.0f);
	EXPECT_EQ(effect.findVar("a"), 0);
	EXPECT_EQ(effect.getVar("a"), 10.0f);

	// Deleting shifts the later variables down in order; deleting a name that is not there changes
	// nothing.
	effect.delVar("a");
	EXPECT_EQ(effect.findVar("a"), -1);
	EXPECT_EQ(effect.getVar("a"), 0.0f);
	EXPECT_EQ(effect.findVar("b"), 0);
	EXPECT_EQ(effect.findVar("c"), 1);
	EXPECT_EQ(effect.getVar("b"), 2.0f);
	EXPECT_EQ(effect.getVar("c"), 3.0f);

	effect.delVar("missing");
	EXPECT_EQ(effect.findVar("c"), 1);
}

TEST(VYXEffect, NamesCompareExactly)
{
	VYXEffect effect;
	effect.setVar("Speed", 4.0f);
	EXPECT_EQ(effect.findVar("speed"), -1);
	// Names compare exactly, with case and trailing spaces included.
	EXPECT_EQ(effect.findVar("Speed "), -1);
	EXPECT_EQ(effect.getVar("Speed"), 4.0f);
}
