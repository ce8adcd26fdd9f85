// VYXTextureTest.cpp
// Texture slots and pixels, without GL.
#include "VYXTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(VYXTexture, NewTextureHasOneEmptySlot)
{
	VYXTexture t;
	EXPECT_EQ(t.getNumTextures(), 1);
	EXPECT_EQ(t.getGLTexID(), -1);
	EXPECT_EQ(t.w() + t.h() + t.bpp(), 0);
	EXPECT_EQ(t.getData(), nullptr);
	EXPECT_FALSE(t.isListManaged());
}

TEST(VYXTexture, SlotSelection)
{
	VYXTexture t;
	t.setGLTexID(-1);
	t.addTexture();
	t.addTexture();
	EXPECT_EQ(t.getNumTextures(), 3);
	t.setGLTexID(-7);
	t.setTexture(3);
	EXPECT_EQ(t.getGLTexID(), -7);
	t.setTexture(-1);
	EXPECT_EQ(t.getGLTexID(), -7);
	t.setTexture(0);
	EXPECT_EQ(t.getGLTexID(), -1);
}

TEST(VYXTexture, PixelsAddressColumnMajor)
{
	VYXTexture t;
	t.setDimensions(4, 2, 3);
	unsigned char* buf = t.getData();
	ASSERT_NE(buf, nullptr);
	for (int i = 0; i < 24; i++)
	{
		EXPECT_EQ(buf[i], 0) << i;
	}
	const unsigned char p[3] = {7, 8, 9};
	t.setPixel(1, 0, p);
	EXPECT_EQ(buf[5], 0);
	EXPECT_EQ(buf[6], 7);
	EXPECT_EQ(buf[8], 9);
	EXPECT_EQ(buf[9], 0);
	EXPECT_EQ(t.getPixel(1, 0), buf + 6);

	// Outside the image nothing is written or returned.
	t.setPixel(4, 0, p);
	t.setPixel(0, -1, p);
	EXPECT_EQ(t.getPixel(0, 2), nullptr);

	unsigned char img[24];
	for (int i = 0; i < 24; i++)
	{
		img[i] = static_cast<unsigned char>(i + 1);
	}
	t.setData(img);
	EXPECT_EQ(buf[23], 24);
	t.clear();
	EXPECT_EQ(buf[23], 0);
	std::free(t.getData());
}

TEST(VYXTexture, AdjustSizeKeepsPixelsAndStaysInsideThem)
{
	VYXTexture t;
	t.setDimensions(2, 2, 1);
	unsigned char* buf = t.getData();
	buf[3] = 5;
	t.adjustSize(64, 64);
	EXPECT_EQ(t.w(), 64);
	EXPECT_EQ(t.h(), 64);
	EXPECT_EQ(t.getData(), buf);
	EXPECT_EQ(buf[3], 5);
	// The recorded size now exceeds the 4-byte buffer: writes stop at its end.
	const unsigned char p[1] = {1};
	t.setPixel(10, 10, p);
	EXPECT_EQ(t.getPixel(10, 10), nullptr);
	unsigned char big[64 * 64] = {};
	big[3] = 9;
	t.setData(big);
	EXPECT_EQ(buf[3], 9);
	std::free(t.getData());
}

TEST(VYXTexture, StoringAnIdForgetsTheUploadedPixels)
{
	VYXTexture t;
	t.setDimensions(2, 2, 4);
	// Stands in for the upload, which frees the buffer it is given.
	std::free(t.getData());
	t.setGLTexID(0);
	EXPECT_EQ(t.getData(), nullptr);
	const unsigned char p[4] = {1, 2, 3, 4};
	t.setPixel(0, 0, p);
	t.setData(p);
	t.clear();
	EXPECT_EQ(t.getPixel(0, 0), nullptr);
	// A later frame gets a fresh buffer.
	t.addTexture();
	t.setDimensions(2, 2, 4);
	EXPECT_NE(t.getData(), nullptr);
	std::free(t.getData());
	// No GL context here: leave nothing for the destructor to delete.
	t.setTexture(0);
	t.setGLTexID(-1);
}
