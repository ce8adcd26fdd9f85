// ImageCompositorTest.cpp
// The flattening blend, the layer edits and the TGA writer, byte for byte.
#include "Support/ImageCompositor.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The number of bytes sets the layer depth, 1 to 4. The mode numbers follow the case names below:
// 0 normal, 1 add, 2 multiply, 3 screen.
struct LayerPixel
{
	std::vector<unsigned char> bytes; // depth = number of bytes
	int mode;
};

struct BlendCase
{
	const char* name;
	std::vector<LayerPixel> layers;
	unsigned char expected[4];
};

// A 1 x 1 canvas holding the given layers, bottom first.
std::vector<unsigned char> flattenPixel(const std::vector<LayerPixel>& layers)
{
	ImageCompositor ic;
	ic.setSize(1, 1);
	for (const LayerPixel& l : layers)
	{
		unsigned char* data = ic.addLayer(static_cast<int>(l.bytes.size()), l.mode);
		std::copy(l.bytes.begin(), l.bytes.end(), data);
	}
	unsigned char* c = ic.getComposite();
	return std::vector<unsigned char>(c, c + 4);
}

std::vector<unsigned char> layerBytes(ImageCompositor& ic, int idx)
{
	unsigned char* data = ic.getLayer(idx);
	// A layer holds width × height × depth bytes; getLayerDepth reports the current depth, which
	// may be lower than the allocated one.
	return std::vector<unsigned char>(data, data + ic.getWidth() * ic.getHeight() * ic.getLayerDepth(idx));
}
} // namespace

TEST(ImageCompositor, FlattenBlendsEveryModeAndDepth)
{
	// Expected bytes follow the blend table in single precision, truncated.
	const BlendCase cases[] = {
		{"empty stack", {}, {0, 0, 0, 0}},
		{"opaque white", {{{255, 255, 255, 255}, 0}}, {255, 255, 255, 255}},
		{"normal alpha 0 changes nothing", {{{200, 100, 50, 255}, 0}, {{9, 9, 9, 0}, 0}}, {200, 100, 50, 255}},
		{"normal half alpha", {{{200, 100, 0, 255}, 0}, {{0, 0, 255, 128}, 0}}, {99, 49, 128, 255}},
		{"add caps at 255", {{{100, 150, 200, 255}, 0}, {{200, 10, 0, 255}, 1}}, {255, 160, 200, 255}},
		{"add half alpha", {{{100, 150, 200, 255}, 0}, {{200, 10, 0, 128}, 1}}, {200, 155, 200, 255}},
		{"multiply", {{{200, 100, 50, 255}, 0}, {{128, 255, 0, 255}, 2}}, {100, 100, 0, 255}},
		{"multiply onto nothing", {{{200, 100, 50, 255}, 2}}, {0, 0, 0, 0}},
		{"screen", {{{200, 100, 50, 255}, 0}, {{128, 255, 0, 255}, 3}}, {227, 255, 50, 255}},
		// The stored colour (already times its alpha) is weighted by it again.
		{"stored alpha weighs twice", {{{200, 100, 50, 128}, 0}, {{0, 0, 0, 0}, 1}}, {50, 25, 12, 128}},
		{"grey depth 1 is opaque", {{{77}, 0}}, {77, 77, 77, 255}},
		{"grey and alpha depth 2", {{{200, 100, 50}, 0}, {{80, 128}, 0}}, {139, 89, 65, 255}},
		{"RGB depth 3 is opaque", {{{1, 2, 3, 4}, 0}, {{10, 20, 30}, 0}}, {10, 20, 30, 255}},
	};
	for (const BlendCase& c : cases)
	{
		// For example, normal half alpha: 200 × (1 − 128/255) ≈ 99.6, truncated to 99. Multiply:
		// 200 × 128/255 ≈ 100.4, truncated to 100. Screen: 255 − 55 × 127/255 ≈ 227.6, truncated
		// to 227.
		std::vector<unsigned char> got = flattenPixel(c.layers);
		EXPECT_EQ(got, std::vector<unsigned char>(c.expected, c.expected + 4)) << c.name;
	}
}

TEST(ImageCompositor, LayerBookkeepingAndIndicesOutsideTheStack)
{
	ImageCompositor ic;
	EXPECT_EQ(ic.getNumLayers(), 0);
	// setSize comes before any addLayer, which sizes each layer from it. Depth 5 is refused with
	// nullptr and adds no layer.
	ic.setSize(3, 2);
	ic.addLayer(4, 1);
	ic.addLayer(2, 0);
	EXPECT_EQ(ic.addLayer(5, 0), nullptr);
	EXPECT_EQ(ic.getNumLayers(), 2);

	// Out-of-range indices are ignored by setters and give -1, 0 or nullptr from getters, so no
	// call here may touch memory.
	ic.setLayerMode(5, 1);
	ic.setLayerMode(-1, 3);
	EXPECT_EQ(ic.getLayerMode(0), 1);
	EXPECT_EQ(ic.getLayerMode(1), 0);
	EXPECT_EQ(ic.getLayerMode(5), -1);
	EXPECT_EQ(ic.getLayerDepth(2), 0);
	EXPECT_EQ(ic.getLayer(2), nullptr);
	EXPECT_EQ(ic.getLayer(-1), nullptr);

	// A depth above the one the layer was made with would read past its data.
	ic.setLayerDepth(1, 4);
	// Layer 1 was made with depth 2, so a request for 4 is ignored. Layer 0 can drop to 3 and
	// return to its original 4.
	EXPECT_EQ(ic.getLayerDepth(1), 2);
	ic.setLayerDepth(0, 3);
	EXPECT_EQ(ic.getLayerDepth(0), 3);
	ic.setLayerDepth(0, 4);
	EXPECT_EQ(ic.getLayerDepth(0), 4);

	// A duplicate is a full copy on top, with the same depth and mode.
	ic.setLayerPixel(0, 2, 1, 1.0f, 0.5f, 0.25f, 0.75f);
	ic.duplicateLayer(0);
	ASSERT_EQ(ic.getNumLayers(), 3);
	EXPECT_EQ(ic.getLayerDepth(2), 4);
	EXPECT_EQ(ic.getLayerMode(2), 1);
	EXPECT_EQ(layerBytes(ic, 2), layerBytes(ic, 0));
	const unsigned char* px = ic.getLayer(2) + (1 * 3 + 2) * 4;
	EXPECT_EQ(px[0], 255);
	EXPECT_EQ(px[1], 127);
	EXPECT_EQ(px[2], 63);
	EXPECT_EQ(px[3], 191);
	// Duplicating an index with no layer adds nothing.
	ic.duplicateLayer(7);
	EXPECT_EQ(ic.getNumLayers(), 3);
}

TEST(ImageCompositor, ChannelAndColourEdits)
{
	ImageCompositor ic;
	ic.setSize(2, 1);
	ic.addLayer(4, 0);
	const unsigned char grey[2] = {10, 240};
	// The array form sets the channel pixel by pixel, and the scalar form fills the whole channel.
	// New layers start at zero, which is why G and B read 0.
	ic.setLayerChannel(0, 0, grey);
	ic.setLayerChannel(0, 3, static_cast<unsigned char>(200));
	ic.setLayerChannel(0, 4, static_cast<unsigned char>(99)); // no channel 4: nothing
	EXPECT_EQ(layerBytes(ic, 0), (std::vector<unsigned char>{10, 0, 0, 200, 240, 0, 0, 200}));

	ic.multiplyChannel(0, 0, 2.0);   // 20, 255 (clamped)
	ic.addChannel(0, 3, -0.5);       // 200/255 - 0.5 -> 72
	ic.applyColor(0, 0.5, 1.0, 0.1); // +127, +255, +25, capped
	EXPECT_EQ(layerBytes(ic, 0), (std::vector<unsigned char>{147, 255, 25, 72, 255, 255, 25, 72}));

	ic.applyColorCast(0, 0.5, 0.0, 1.0);
	ic.invertLayer(0); // alpha stays
	// The cast scales R, G and B by 0.5, 0 and 1 (147 → 73, 255 → 127, 255 → 0). The invert then
	// maps each colour byte v to 255 − v: 73 → 182, 127 → 128.
	EXPECT_EQ(layerBytes(ic, 0), (std::vector<unsigned char>{182, 255, 230, 72, 128, 255, 230, 72}));

	ImageCompositor grey2;
	grey2.setSize(2, 1);
	grey2.addLayer(2, 0);
	grey2.setLayerChannel(0, 1, static_cast<unsigned char>(9));
	grey2.invertLayer(0);
	// At depth 2 only the grey byte is inverted (0 → 255), and alpha 9 is kept.
	EXPECT_EQ(layerBytes(grey2, 0), (std::vector<unsigned char>{255, 9, 255, 9}));
}

TEST(ImageCompositor, BumpMapDarkensSlopesWithWrapAround)
{
	ImageCompositor ic;
	ic.setSize(4, 2);
	ic.addLayer(4, 0);
	// On a fresh zero layer, applyColor(1, 1, 1) turns every colour channel white before alpha is
	// filled.
	ic.applyColor(0, 1.0, 1.0, 1.0);
	ic.setLayerChannel(0, 3, static_cast<unsigned char>(255));

	// Flat ground keeps its colour.
	const unsigned char flat[8] = {90, 90, 90, 90, 90, 90, 90, 90};
	// Equal heights everywhere leave every byte at 255, alpha included.
	ic.applyBumpMap(0, flat, 10.0, 10.0);
	EXPECT_EQ(layerBytes(ic, 0), std::vector<unsigned char>(32, 255));

	// Column 2 rises by 51: it darkens to 255 x (1 - 0.2 x 2) = 153; column 3
	// falls back (slope -0.4, also |s| = 0.4); column 0 compares with column 3
	// (wrap-around, flat); alpha is untouched.
	const unsigned char ramp[8] = {0, 0, 51, 0, 0, 0, 51, 0};
	ic.applyBumpMap(0, ramp, 2.0, 2.0);
	const unsigned char expectedRow[16] = {255, 255, 255, 255, 255, 255, 255, 255,
										   153, 153, 153, 255, 153, 153, 153, 255};
	std::vector<unsigned char> got = layerBytes(ic, 0);
	for (int y = 0; y < 2; ++y)
	{
		EXPECT_EQ(std::vector<unsigned char>(got.begin() + 16 * y, got.begin() + 16 * (y + 1)),
				  std::vector<unsigned char>(expectedRow, expectedRow + 16))
			<< "row " << y;
	}
}

TEST(ImageCompositor, ShiftWrapsAround)
{
	ImageCompositor ic;
	ic.setSize(3, 2);
	unsigned char* data = ic.addLayer(1, 0);
	for (int i = 0; i < 6; ++i)
	{
		data[i] = static_cast<unsigned char>(i);
	}
	ic.shiftLayer(0, 1, 1); // (x, y) takes (x - 1, y - 1)
	// On the 3 × 2 grid, (0, 0) takes (2, 1), which holds 5. Rows and columns both wrap.
	EXPECT_EQ(layerBytes(ic, 0), (std::vector<unsigned char>{5, 3, 4, 2, 0, 1}));
}

TEST(ImageCompositor, BlurTruncatesItsRunningSumAndDarkensTheEnds)
{
	const int w = 16;
	ImageCompositor ic;
	ic.setSize(w, 1);
	ic.addLayer(4, 0);
	for (int c = 0; c < 4; ++c)
	{
		ic.setLayerChannel(0, c, static_cast<unsigned char>(200));
	}
	// The second argument is the number of passes: 1 here, 2 for the wide row below. Every channel
	// starts at 200, so all four must come out the same.
	ic.blurLayer(0, 1);
	// Inside: 45, 83, 121, 145, 169, 179, 189, 192, 195. At x = 0 only the
	// right-hand taps: 45, 83, 107, 117, 120.
	const int expected[w] = {120, 158, 182, 192, 195, 195, 195, 195, 195, 195, 195, 195, 192, 182, 158, 120};
	const unsigned char* data = ic.getLayer(0);
	for (int x = 0; x < w; ++x)
	{
		for (int c = 0; c < 4; ++c) // alpha included
		{
			EXPECT_EQ(data[x * 4 + c], expected[x]) << "x " << x << " channel " << c;
		}
	}

	// Two passes: 200 becomes 195, then 190 (44, 81, 118, 141, 164, 174, 184,
	// 187, 190) in the middle of a long row.
	ImageCompositor wide;
	wide.setSize(40, 1);
	wide.addLayer(1, 0);
	wide.setLayerChannel(0, 0, static_cast<unsigned char>(200));
	wide.blurLayer(0, 2);
	EXPECT_EQ(wide.getLayer(0)[20], 190);
	// A second pass darkens the row ends below the single-pass 120.
	EXPECT_LT(wide.getLayer(0)[0], 120);
}

TEST(ImageCompositor, SaveCompositeWritesA32BitTGA)
{
	TempDir dir;
	ImageCompositor ic;
	ic.setSize(256, 32);
	ic.addLayer(4, 0);
	ic.setLayerPixel(0, 0, 0, 1.0f, 0.5f, 0.0f, 1.0f);
	std::string path = dir.path("ring.tga");
	ASSERT_TRUE(ic.saveComposite(path.c_str()));

	std::ifstream in(path, std::ios::binary);
	std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// The file is an 18-byte header followed by 256 × 32 × 4 = 32768 pixel bytes, with no trailer.
	ASSERT_EQ(bytes.size(), 18u + 32768u);
	const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 1, 32, 0, 32, 0};
	EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 18),
			  std::vector<unsigned char>(header, header + 18));
	// Pixel 0 in blue, green, red, alpha order, on disk and in the composite.
	EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 18, bytes.begin() + 22),
			  (std::vector<unsigned char>{0, 127, 255, 255}));

	testing::internal::CaptureStdout();
	// A folder that does not exist makes saveComposite return false and print the path it could
	// not open.
	EXPECT_FALSE(ic.saveComposite(dir.path("missing/ring.tga").c_str()));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open " + dir.path("missing/ring.tga") + "\n");
}
