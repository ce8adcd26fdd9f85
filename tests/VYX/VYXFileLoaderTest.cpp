// VYXFileLoaderTest.cpp
// TGA, resampler and hitbox files; models are covered in VYXModelFileTest.
#include "VYXFileLoader.h"

#include "VYXBox2DHitbox.h"
#include "VYXModel.h"
#include "VYXTexture.h"
#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Each int is narrowed to one char, so values 0 to 255 become raw bytes; this builds binary file
// contents and expected byte strings.
std::string bytes(std::initializer_list<int> values)
{
	std::string s;
	for (int v : values)
	{
		s.push_back(static_cast<char>(v));
	}
	return s;
}

// Builds the 18-byte TGA header: byte 0 is the ID length, byte 2 the image type, bytes 12 to 15
// the width and height low byte first, and byte 16 the bits per pixel. For example, w = 258 is
// written as 2, 1.
std::string tgaHeader(int type, int w, int h, int bits, int identSize = 0)
{
	return bytes({identSize, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 0xFF, w >> 8, h & 0xFF, h >> 8, bits, 0});
}

// Every call rewrites the same hitbox.obj in dir. The caller owns the result, and a null pointer
// means the loader refused the file.
std::unique_ptr<VYXBox2DHitbox> objHitbox(const TempDir& dir, const std::string& text)
{
	std::string path = dir.path("hitbox.obj");
	writeTextFile(path, text);
	return std::unique_ptr<VYXBox2DHitbox>(VYXFileLoader::loadOBJAsHitbox(path.c_str()));
}

// Four corners at height y = 5. SQUARE is the quad the loaders are expected to give: each vertex's
// x and z become the quad's x and y, and y is dropped.
const char* SQUARE_VERTICES = "v 0 5 0\nv 10 5 0\nv 10 5 10\nv 0 5 10\n";
const quad2df SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Corners are compared one by one with exact float equality, so the corner order the loader
// produces is part of what is checked.
void expectQuad(const quad2df& q, const quad2df& e)
{
	EXPECT_EQ(q.v1.x, e.v1.x);
	EXPECT_EQ(q.v1.y, e.v1.y);
	EXPECT_EQ(q.v2.x, e.v2.x);
	EXPECT_EQ(q.v2.y, e.v2.y);
	EXPECT_EQ(q.v3.x, e.v3.x);
	EXPECT_EQ(q.v3.y, e.v3.y);
	EXPECT_EQ(q.v4.x, e.v4.x);
	EXPECT_EQ(q.v4.y, e.v4.y);
}
} // namespace

// The expected file is an 18-byte header (type 2, width 1, height 1, 24 bits) followed by the RGB
// input 1, 2, 3 written as 3, 2, 1.
TEST(VYXFileLoader, SaveTGAWritesHeaderAndBGRPixels)
{
	TempDir dir;
	std::string path = dir.path("one.tga");
	unsigned char pixel[3] = {1, 2, 3};
	ASSERT_TRUE(VYXFileLoader::saveTGA(path.c_str(), 1, 1, 3, pixel));
	EXPECT_EQ(readTextFile(path), bytes({0, 0, 2, 0, 0, 0, 0, 24, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 3, 2, 1}));
	// The caller's buffer is left in the file's B, G, R order.
	EXPECT_EQ(pixel[0], 3);
	EXPECT_EQ(pixel[2], 1);
}

// readTGA swaps bytes 0 and 2 of each pixel: the file's 10, 20, 30 becomes 30, 20, 10.
TEST(VYXFileLoader, ReadTGAExchangesRedAndBlueAndKeepsAlpha)
{
	TempDir dir;
	std::string rgb = dir.path("rgb.tga");
	writeTextFile(rgb, tgaHeader(2, 2, 1, 24) + bytes({10, 20, 30, 40, 50, 60}));
	VYXImageData image;
	ASSERT_TRUE(VYXFileLoader::readTGA(rgb.c_str(), image));
	EXPECT_EQ(image.width, 2);
	EXPECT_EQ(image.height, 1);
	// bpp counts bytes per pixel, so a 24-bit file gives 3.
	EXPECT_EQ(image.bpp, 3);
	EXPECT_EQ(image.pixels, (std::vector<unsigned char>{30, 20, 10, 60, 50, 40}));

	std::string rgba = dir.path("rgba.tga");
	writeTextFile(rgba, tgaHeader(2, 1, 2, 32) + bytes({1, 2, 3, 4, 5, 6, 7, 8}));
	ASSERT_TRUE(VYXFileLoader::readTGA(rgba.c_str(), image));
	// At 32 bits, the fourth byte of each pixel stays in place: 1, 2, 3, 4 becomes 3, 2, 1, 4.
	EXPECT_EQ(image.pixels, (std::vector<unsigned char>{3, 2, 1, 4, 7, 6, 5, 8}));

	// An ID field before the pixels is skipped.
	std::string ident = dir.path("ident.tga");
	// An ID length of 3 puts "abc" between the header and the pixels, so readTGA has to skip 3
	// bytes before reading 9, 8, 7.
	writeTextFile(ident, tgaHeader(2, 1, 1, 24, 3) + "abc" + bytes({9, 8, 7}));
	ASSERT_TRUE(VYXFileLoader::readTGA(ident.c_str(), image));
	EXPECT_EQ(image.pixels, (std::vector<unsigned char>{7, 8, 9}));
}

TEST(VYXFileLoader, TGARoundTrip)
{
	TempDir dir;
	std::string path = dir.path("trip.tga");
	std::vector<unsigned char> pixels;
	for (int i = 0; i < 3 * 2 * 4; i++)
	{
		pixels.push_back(static_cast<unsigned char>(i * 10));
	}
	// saveTGA reorders the buffer it is given, so only the copy is handed over, and the untouched
	// pixels are what the read-back is compared with.
	std::vector<unsigned char> copy = pixels;
	ASSERT_TRUE(VYXFileLoader::saveTGA(path.c_str(), 3, 2, 4, copy.data()));
	VYXImageData image;
	ASSERT_TRUE(VYXFileLoader::readTGA(path.c_str(), image));
	EXPECT_EQ(image.width, 3);
	EXPECT_EQ(image.height, 2);
	EXPECT_EQ(image.bpp, 4);
	EXPECT_EQ(image.pixels, pixels);
}

// Refused cases are RLE (type 10), greyscale (type 3), 16 bits, too few pixels (4 x 4 x 3 = 48
// bytes needed, 3 given), zero width, width 0xFFFF (negative as a signed 16-bit value), and an ID
// field longer than the file.
TEST(VYXFileLoader, BadTGAFilesAreRefused)
{
	TempDir dir;
	struct Case
	{
		const char* what;
		std::string content;
	};
	const Case cases[] = {
		{"empty", ""},
		{"short header", bytes({0, 0, 2, 0, 0})},
		{"RLE", tgaHeader(10, 1, 1, 24) + bytes({1, 2, 3})},
		{"grey", tgaHeader(3, 1, 1, 8) + bytes({1})},
		{"16 bits", tgaHeader(2, 1, 1, 16) + bytes({1, 2})},
		{"pixels missing", tgaHeader(2, 4, 4, 24) + bytes({1, 2, 3})},
		{"zero size", tgaHeader(2, 0, 5, 24)},
		{"negative width", tgaHeader(2, 0xFFFF, 1, 24) + bytes({1, 2, 3})},
		{"ID field past the end", tgaHeader(2, 1, 1, 24, 200) + bytes({1, 2, 3})},
	};
	for (const Case& c : cases)
	{
		std::string path = dir.path("bad.tga");
		writeTextFile(path, c.content);
		// Each case gets a fresh image, so a failure can't be hidden by an earlier result.
		VYXImageData image;
		EXPECT_FALSE(VYXFileLoader::readTGA(path.c_str(), image)) << c.what;
	}
	VYXImageData image;
	EXPECT_FALSE(VYXFileLoader::readTGA(dir.path("missing.tga").c_str(), image));
	unsigned char pixel[3] = {1, 2, 3};
	EXPECT_FALSE(VYXFileLoader::saveTGA(dir.path("no/such/folder.tga").c_str(), 1, 1, 3, pixel));
	EXPECT_EQ(pixel[0], 1) << "a failed save leaves the buffer alone";
}

// The calls pass the source pointer, source width and height, target width and height, and bytes
// per pixel.
TEST(VYXFileLoader, ResampleBilinearWorkedValues)
{
	const unsigned char square[2 * 2 * 3] = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
	// Shrinking 2 x 2 to 1 x 1 returns the top-left pixel as it is, not the mean of all four.
	EXPECT_EQ(VYXFileLoader::resampleBilinear(square, 2, 2, 1, 1, 3), (std::vector<unsigned char>{11, 12, 13}));

	std::vector<unsigned char> grey;
	for (int row = 0; row < 2; row++)
	{
		for (int v : {0, 30, 60, 90})
		{
			grey.insert(grey.end(),
						{static_cast<unsigned char>(v), static_cast<unsigned char>(v), static_cast<unsigned char>(v)});
		}
	}
	// The expected 45 is halfway between 30 and 60. Target column 1 therefore samples source
	// column 1.5, and target column 0 samples source column 0 exactly.
	EXPECT_EQ(VYXFileLoader::resampleBilinear(grey.data(), 4, 2, 2, 1, 3),
			  (std::vector<unsigned char>{0, 0, 0, 45, 45, 45}));
}

TEST(VYXFileLoader, ResampleBilinearThinSourcesStayInside)
{
	// One pixel wide or high: the missing neighbours carry no weight.
	const unsigned char column[1 * 3 * 4] = {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255};
	// A 1 x 3 source becomes 2 x 4 at 4 bytes per pixel, which is 32 bytes. With one source
	// column, both top-row pixels (out[0] and out[4]) copy the first source pixel, and alpha stays
	// 255.
	std::vector<unsigned char> out = VYXFileLoader::resampleBilinear(column, 1, 3, 2, 4, 4);
	ASSERT_EQ(out.size(), 2u * 4u * 4u);
	EXPECT_EQ(out[0], 0);
	EXPECT_EQ(out[4], 0);
	EXPECT_EQ(out[3], 255);
	const unsigned char dot[3] = {7, 8, 9};
	// A single source pixel is repeated into all nine target pixels.
	EXPECT_EQ(
		VYXFileLoader::resampleBilinear(dot, 1, 1, 3, 3, 3),
		(std::vector<unsigned char>{7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}));
	// A target width of zero gives an empty result.
	EXPECT_TRUE(VYXFileLoader::resampleBilinear(dot, 1, 1, 0, 3, 3).empty());
}

// Only the vertex number before a slash is used. A line starting with # is skipped. A five-corner
// face still gives one quad, the first four corners, since the quad equals SQUARE.
TEST(VYXFileLoader, OBJHitboxFaces)
{
	TempDir dir;
	struct Case
	{
		const char* what;
		std::string text;
		int quads;
	};
	const Case cases[] = {
		{"plain corners", std::string(SQUARE_VERTICES) + "f 1 2 3 4\n", 1},
		{"texture and normal numbers", std::string(SQUARE_VERTICES) + "vt 0 0\nvn 0 1 0\nf 1/1/1 2/1/1 3//1 4/1\n", 1},
		{"commented face", std::string(SQUARE_VERTICES) + "#f 1 2 3 4\n", 0},
		{"five corners", std::string(SQUARE_VERTICES) + "v 5 5 20\nf 1 2 3 4 5\n", 1},
		{"tabs, CR LF and trailing blanks", "v\t0 5 0\r\nv 10\t5 0  \r\nv 10 5 10\r\nv 0 5 10 \t\r\nf\t1 2  3 4 \r\n",
		 1},
		{"two faces", std::string(SQUARE_VERTICES) + "f 1 2 3 4\nf 4 3 2 1\n", 2},
		{"no faces", SQUARE_VERTICES, 0},
	};
	for (const Case& c : cases)
	{
		std::unique_ptr<VYXBox2DHitbox> hb = objHitbox(dir, c.text);
		ASSERT_TRUE(hb) << c.what;
		EXPECT_EQ(hb->getNumQuads(), c.quads) << c.what;
		// With two faces, the first face, 1 2 3 4, is quad 0.
		if (c.quads > 0)
		{
			SCOPED_TRACE(c.what);
			expectQuad(hb->getQuad(0), SQUARE);
		}
	}
}

// The expectations fit a square running from 0 to 20 in x and z after scaling by 2, placed at x =
// 100. Point x = 110 is inside and x = 90 is outside. The segment along z = 10 enters at x = 100.
TEST(VYXFileLoader, OBJHitboxAnswersPointAndSegmentTests)
{
	TempDir dir;
	std::unique_ptr<VYXBox2DHitbox> hb = objHitbox(dir, std::string(SQUARE_VERTICES) + "f 1 2 3 4\n");
	ASSERT_TRUE(hb);
	hb->scaleQuads(2, 2);
	hb->fixWinding();
	point3df at = {100, 0, 0};
	EXPECT_TRUE(hb->checkPointHit({110, 0, 10}, at, 0));
	EXPECT_FALSE(hb->checkPointHit({90, 0, 10}, at, 0));
	point3df hit = {0, 0, 0};
	ASSERT_TRUE(hb->checkSegmentHit({50, 0, 10}, {150, 0, 10}, at, 0, &hit));
	EXPECT_FLOAT_EQ(hit.x, 100.0f);
	EXPECT_FLOAT_EQ(hit.z, 10.0f);
}

TEST(VYXFileLoader, CorruptHitboxFilesAreRefused)
{
	TempDir dir;
	struct Case
	{
		const char* what;
		const char* file;
		std::string text;
	};
	// OBJ faces use 1-based numbers, so 9 is past four vertices and -1 is refused. The text format
	// states its counts up front, and each count is checked against what follows.
	const Case cases[] = {
		{"face before its vertices", "a.obj", "f 1 2 3 4\nv 0 0 0\n"},
		{"vertex index past the list", "a.obj", std::string(SQUARE_VERTICES) + "f 1 2 3 9\n"},
		{"negative vertex index", "a.obj", std::string(SQUARE_VERTICES) + "f -1 2 3 4\n"},
		{"face of two corners", "a.obj", std::string(SQUARE_VERTICES) + "f 1 2\n"},
		{"vertex without z", "a.obj", "v 1 2\n"},
		{"text hitbox, too few vertices", "a.b2h", "B2DTXTv1.0 3 verts 1 faces v 0 0 0 v 1 0 0\n"},
		{"text hitbox, index out of range", "a.b2h", "B2DTXTv1.0 1 verts 1 faces v 0 0 0 f 0 0 0 1\n"},
		{"text hitbox, negative count", "a.b2h", "B2DTXTv1.0 -1 verts 0 faces\n"},
		{"text hitbox, missing face", "a.b2h", "B2DTXTv1.0 1 verts 2 faces v 0 0 0 f 0 0 0 0\n"},
	};
	for (const Case& c : cases)
	{
		std::string path = dir.path(c.file);
		writeTextFile(path, c.text);
		// The loader is picked by whether the name contains ".obj".
		std::unique_ptr<VYXBox2DHitbox> hb(std::string(c.file).find(".obj") != std::string::npos
											   ? VYXFileLoader::loadOBJAsHitbox(path.c_str())
											   : VYXFileLoader::loadB2HTXT(path.c_str()));
		EXPECT_FALSE(hb) << c.what;
	}
	EXPECT_EQ(VYXFileLoader::loadOBJAsHitbox(dir.path("missing.obj").c_str()), nullptr);
	std::string wrong = dir.path("wrong.b2h");
	// A file without the B2DTXT header is not read as a text hitbox.
	writeTextFile(wrong, "OFF 1 2 3");
	EXPECT_EQ(VYXFileLoader::loadB2HTXT(wrong.c_str()), nullptr);

	// The refusal names the file's own line number, blank and comment lines counted.
	std::string numbered = dir.path("numbered.obj");
	writeTextFile(numbered, "# a hitbox\n\nv 0 0 0\nv 1 2\n");
	testing::internal::CaptureStdout();
	EXPECT_EQ(VYXFileLoader::loadOBJAsHitbox(numbered.c_str()), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
			  "loadOBJAsHitbox: " + numbered + " line 4: a vertex needs x, y and z\n");
}

// The text format gives a header, the vertex count, the face count, then vertices and 0-based
// faces. The y of 9 is dropped, just as the OBJ loader drops y.
TEST(VYXFileLoader, TextHitboxKeepsXAndZ)
{
	TempDir dir;
	std::string path = dir.path("box.b2h");
	writeTextFile(path, "B2DTXTv1.0\n4 vertices\n1 faces\nv 0 9 0\nv 10 9 0\nv 10 9 10\nv 0 9 10\nf 0 1 2 3\n");
	std::unique_ptr<VYXBox2DHitbox> hb(VYXFileLoader::loadB2HTXT(path.c_str()));
	ASSERT_TRUE(hb);
	ASSERT_EQ(hb->getNumQuads(), 1);
	expectQuad(hb->getQuad(0), SQUARE);
}

TEST(VYXFileLoader, FolderGivenAsModelOrImageIsRefused)
{
	// A data file that names a folder where a model or an image belongs: every
	// reader refuses it with a message instead of throwing or reading it.
	TempDir dir;
	std::string folder = dir.path("folder.vyx");
	// The folder's name ends in .vyx, so by name it looks like a model file.
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	const char* path = folder.c_str();
	testing::internal::CaptureStdout();
	EXPECT_EQ(std::unique_ptr<VYXModel>(VYXFileLoader::loadVYX(path)), nullptr);
	EXPECT_EQ(std::unique_ptr<VYXModel>(VYXFileLoader::loadVYXBIN(path)), nullptr);
	EXPECT_EQ(std::unique_ptr<VYXModel>(VYXFileLoader::loadVYXTXT(path)), nullptr);
	EXPECT_EQ(std::unique_ptr<VYXTexture>(VYXFileLoader::loadTGA(path)), nullptr);
	EXPECT_EQ(std::unique_ptr<VYXBox2DHitbox>(VYXFileLoader::loadOBJAsHitbox(path)), nullptr);
	std::string out = testing::internal::GetCapturedStdout();
	// Output from all five readers is captured together, so this only checks that the message
	// appears at least once.
	EXPECT_NE(out.find(std::string(path) + " is not a regular file"), std::string::npos) << out;
}
