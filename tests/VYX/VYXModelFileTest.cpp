// VYXModelFileTest.cpp
// The .vyx model files in both forms, and the OBJ and OFF model readers.
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "support/TempConfigHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
using ModelPtr = std::unique_ptr<VYXModel>;

// Four points and two triangles whose coordinates, normals and UVs are all binary fractions such
// as 1.5, 5.25 or -9.125, so loaded copies can be checked with exact equality.
ModelPtr twoTriangleModel()
{
	auto m = std::make_unique<VYXModel>();
	m->addPoint({0, 0, 0});
	m->addPoint({1.5f, -2, 3});
	m->addPoint({-4, 5.25f, 6});
	m->addPoint({7, 8, -9.125f});
	auto a = new VYXTriangle();
	a->setPoints(0, 1, 2);
	a->setNormals({0, 1, 0}, {0.5f, 0.5f, 0}, {1, 0, 0});
	a->setTexPoints({0, 0}, {1, 0}, {0.25f, 1});
	m->addTriangle(a);
	auto b = new VYXTriangle();
	b->setPoints(3, 2, 1);
	b->setNormals({0, 0, -1}, {0, -1, 0}, {-1, 0, 0});
	b->setTexPoints({0.5f, 0.5f}, {0.75f, 0}, {1, 1});
	m->addTriangle(b);
	return ModelPtr(m.release());
}

// Checks counts first, then every point, every triangle's indices, normals and UVs in order. Every
// corner colour must be vec_zero, since neither the builder nor the readers tested here set one.
void expectSameModel(VYXModel& got, VYXModel& want)
{
	ASSERT_EQ(got.getPoints()->size(), want.getPoints()->size());
	ASSERT_EQ(got.getTriangles()->size(), want.getTriangles()->size());
	for (int i = 0; i < want.getPoints()->size(); i++)
	{
		EXPECT_FALSE(got.getPoints()->getPoint(i) != want.getPoints()->getPoint(i)) << "point " << i;
	}
	for (int i = 0; i < want.getTriangles()->size(); i++)
	{
		const VYXTriangle* g = got.getTriangles()->getTriangle(i);
		const VYXTriangle* w = want.getTriangles()->getTriangle(i);
		for (int k = 0; k < 3; k++)
		{
			EXPECT_EQ(g->getPoints()[k], w->getPoints()[k]);
			EXPECT_FALSE(g->getNormals()[k] != w->getNormals()[k]);
			EXPECT_EQ(g->getTexPoints()[k].x, w->getTexPoints()[k].x);
			EXPECT_EQ(g->getTexPoints()[k].y, w->getTexPoints()[k].y);
			EXPECT_FALSE(g->getColors()[k] != vec_zero);
		}
	}
}

// Builds a binary .vyx image by hand: the 8-byte magic with its zero byte, the two counts as
// little-endian 32-bit words, then dataBytes zero bytes. For example, vyxBinary(4, 0, 47) is the
// 16 header bytes plus 47, one byte short of four 12-byte points.
std::string vyxBinary(int32_t numVertices, int32_t numFaces, size_t dataBytes)
{
	std::string s("VYXv1.0\0", 8);
	for (int32_t v : {numVertices, numFaces})
	{
		for (int i = 0; i < 4; i++)
		{
			// Shifting the count as uint32_t keeps a negative count as its two's-complement bytes,
			// so -1 is written as four 0xFF bytes.
			s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
		}
	}
	return s + std::string(dataBytes, '\0');
}
} // namespace

TEST(VYXModelFile, BinaryRoundTrip)
{
	TempDir dir;
	std::string path = dir.path("m.vyx");
	ModelPtr model = twoTriangleModel();
	ASSERT_TRUE(VYXFileLoader::saveVYX(path.c_str(), model.get()));
	// A 16-byte header, 12 bytes per point and 72 per triangle: 16 + 48 + 144 = 208 bytes for this
	// model.
	EXPECT_EQ(readTextFile(path).size(), 16u + 4 * 12 + 2 * 72);

	testing::internal::CaptureStdout();
	ModelPtr back(VYXFileLoader::loadVYX(path.c_str()));
	std::string printed = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(back);
	// loadVYX chooses the binary reader from the magic and says which reader it chose, naming the
	// path.
	EXPECT_EQ(printed, "Loading Binary VYX file (" + path + ").\n");
	expectSameModel(*back, *model);
}

TEST(VYXModelFile, EmptyBinaryModelIsSixteenBytes)
{
	TempDir dir;
	std::string path = dir.path("empty.vyx");
	VYXModel empty;
	ASSERT_TRUE(VYXFileLoader::saveVYX(path.c_str(), &empty));
	// An empty model saves as the header alone, with both counts zero, and loads back empty.
	EXPECT_EQ(readTextFile(path), vyxBinary(0, 0, 0));
	ModelPtr back(VYXFileLoader::loadVYX(path.c_str()));
	ASSERT_TRUE(back);
	EXPECT_EQ(back->getPoints()->size(), 0);
	EXPECT_EQ(back->getTriangles()->size(), 0);
}

TEST(VYXModelFile, TextModelReads)
{
	TempDir dir;
	std::string path = dir.path("m.txt");
	// The same two triangles as the binary test, tabs and CR LF included.
	writeTextFile(path, "VYXTXTv1.0\r\n4 vertices\n2\tfaces\n"
						"v 0 0 0\nv 1.5 -2 3\nv -4 5.25 6\nv 7 8 -9.125\n"
						"f 0 1 2 n 0 1 0 n 0.5 0.5 0 n 1 0 0 uv 0 0 uv 1 0 uv 0.25 1\n"
						"f 3.7 2 1\tn 0 0 -1 n 0 -1 0 n -1 0 0 uv 0.5 0.5 uv 0.75 0 uv 1 1\r\n");
	testing::internal::CaptureStdout();
	ModelPtr back(VYXFileLoader::loadVYX(path.c_str()));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading Plain Text VYX file (" + path + ").\n");
	ASSERT_TRUE(back);
	// The second face was written as "f 3.7 2 1", so the match shows that a fractional index is
	// cut down to 3.
	ModelPtr want = twoTriangleModel();
	expectSameModel(*back, *want);

	// A face without its normal and UV entries keeps zeros; one whose word is
	// not "f" keeps the indices -1.
	writeTextFile(path, "VYXTXTv1.0 1 v 2 f v 1 2 3 f 0 0 0 g 1 2 3\n");
	back.reset(VYXFileLoader::loadVYXTXT(path.c_str()));
	ASSERT_TRUE(back);
	ASSERT_EQ(back->getTriangles()->size(), 2);
	EXPECT_FALSE(back->getTriangles()->getTriangle(0)->getNormals()[2] != vec_zero);
	// Triangle 0 has no n or uv entries after its indices, and the second face's word is "g".
	EXPECT_EQ(back->getTriangles()->getTriangle(1)->getPoints()[0], -1);
}

// The magic counts only at byte 0. A leading blank, a file shorter than the magic, or the binary
// magic without its zero byte or without the counts after it all give null. The text form loads
// with zero counts.
TEST(VYXModelFile, MagicIsRecognisedOnlyAtTheStart)
{
	TempDir dir;
	std::string path = dir.path("m");
	struct Case
	{
		const char* what;
		std::string content;
		bool loads;
	};
	const Case cases[] = {
		{"text magic then line end", "VYXTXTv1.0\n0 v 0 f\n", true},
		{"blank before text magic", " VYXTXTv1.0\n0 v 0 f\n", false},
		{"empty file", "", false},
		{"shorter than the magic", "VYX", false},
		{"binary magic without its zero byte", "VYXv1.0", false},
		{"binary magic alone", std::string("VYXv1.0\0", 8), false},
		{"something else", "OFF 0 0 0", false},
	};
	for (const Case& c : cases)
	{
		writeTextFile(path, c.content);
		ModelPtr m(VYXFileLoader::loadVYX(path.c_str()));
		EXPECT_EQ(static_cast<bool>(m), c.loads) << c.what;
	}
	// A file that cannot be opened gives nullptr.
	EXPECT_EQ(VYXFileLoader::loadVYX(dir.path("missing.vyx").c_str()), nullptr);
}

TEST(VYXModelFile, CorruptModelsAreRefused)
{
	TempDir dir;
	std::string path = dir.path("bad");
	struct Case
	{
		const char* what;
		std::string content;
	};
	// Each case must make loadVYX return null. In "triangles cut short", three points take 36
	// bytes and the one 72-byte triangle lacks its last byte. The text cases cover counts larger
	// than the entries present, vectors missing a number, and face indices that are NaN, beyond
	// int range, negative, or equal to the point count.
	const Case cases[] = {
		{"binary: points cut short", vyxBinary(4, 0, 47)},
		{"binary: triangles cut short", vyxBinary(3, 1, 36 + 71)},
		{"binary: negative count", vyxBinary(-1, 0, 0)},
		{"binary: huge counts", vyxBinary(0x7FFFFFFF, 0x7FFFFFFF, 100)},
		{"binary: counts missing", std::string("VYXv1.0\0\1\0", 10)},
		{"text: fewer points than counted", "VYXTXTv1.0 3 v 0 f v 1 2 3 v 4 5 6\n"},
		{"text: point without z", "VYXTXTv1.0 1 v 0 f v 1 2\n"},
		{"text: fewer faces than counted", "VYXTXTv1.0 0 v 2 f f 0 0 0\n"},
		{"text: normal cut short", "VYXTXTv1.0 0 v 1 f f 0 0 0 n 1 2\n"},
		{"text: negative count", "VYXTXTv1.0 -2 v 0 f\n"},
		{"text: face index NaN", "VYXTXTv1.0 3 v 1 f v 0 0 0 v 1 0 0 v 0 1 0 f nan 1 2\n"},
		{"text: face index past int", "VYXTXTv1.0 3 v 1 f v 0 0 0 v 1 0 0 v 0 1 0 f 0 1 3e9\n"},
		{"text: face index past the points", "VYXTXTv1.0 3 v 1 f v 0 0 0 v 1 0 0 v 0 1 0 f 0 1 3\n"},
		{"text: negative face index", "VYXTXTv1.0 3 v 1 f v 0 0 0 v 1 0 0 v 0 1 0 f -1 1 2\n"},
	};
	for (const Case& c : cases)
	{
		writeTextFile(path, c.content);
		ModelPtr m(VYXFileLoader::loadVYX(path.c_str()));
		EXPECT_FALSE(m) << c.what;
	}
}

// OBJ indices start at 1, and "a/b/c" gives the point, UV and normal. The second face names a
// fourth corner, yet the model still has only three triangles.
TEST(VYXModelFile, OBJModel)
{
	TempDir dir;
	std::string path = dir.path("m.obj");
	writeTextFile(path, "# a triangle twice\r\nv 0 0 0\nv 1 0 0\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 0 1\n"
						"vn 0 1 0\nf 1 2 3\nf 1/1/1 2/2/1 3/3/1 1\nf 1//1 2//1 3//1\n");
	ModelPtr m(VYXFileLoader::loadOBJ(path.c_str()));
	ASSERT_TRUE(m);
	ASSERT_EQ(m->getPoints()->size(), 3);
	ASSERT_EQ(m->getTriangles()->size(), 3);
	// Without normal numbers every corner gets the face normal.
	point3df faceNormal = m->getTriangles()->getTriangle(0)->getNormals()[1];
	// With no normal numbers, the face normal follows the winding: (1,0,0) × (0,0,1) = (0,-1,0).
	EXPECT_FALSE((faceNormal != point3df{0, -1, 0}));
	const VYXTriangle* t = m->getTriangles()->getTriangle(1);
	EXPECT_EQ(t->getTexPoints()[2].y, 1.0f);
	EXPECT_FALSE(t->getNormals()[0] != vec_y);
	// "a//c" gives a normal and no UV.
	const VYXTriangle* u = m->getTriangles()->getTriangle(2);
	EXPECT_FALSE(u->getNormals()[0] != vec_y);
	EXPECT_EQ(u->getTexPoints()[2].y, 0.0f);

	// A face naming points 2 and 3 when only one point exists makes the whole load fail.
	writeTextFile(path, "v 0 0 0\nf 1 2 3\n");
	EXPECT_EQ(VYXFileLoader::loadOBJ(path.c_str()), nullptr);
	EXPECT_EQ(VYXFileLoader::loadOBJ(dir.path("missing.obj").c_str()), nullptr);

	// The refusal names the file's own line number, blank and comment lines counted.
	writeTextFile(path, "# one point\r\n\n  \nv 0 0 0\nf 1 2 3\n");
	testing::internal::CaptureStdout();
	EXPECT_EQ(VYXFileLoader::loadOBJ(path.c_str()), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
			  "loadOBJ: " + path + " line 5: face names a missing point, UV or normal\n");
}

// The header "4 2 0" gives the point, face and edge counts. The three-corner face becomes the one
// triangle, and the four-corner face adds none. Every corner takes the colour passed to loadOFF.
TEST(VYXModelFile, OFFModel)
{
	TempDir dir;
	std::string path = dir.path("m.off");
	writeTextFile(path, "OFF\n4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 1 2\n4 0 1 2 3\n");
	ModelPtr m(VYXFileLoader::loadOFF(path.c_str(), 0.5f, 0.25f, 1.0f));
	ASSERT_TRUE(m);
	EXPECT_EQ(m->getPoints()->size(), 4);
	ASSERT_EQ(m->getTriangles()->size(), 1);
	EXPECT_FALSE((m->getTriangles()->getTriangle(0)->getColors()[2] != point3df{0.5f, 0.25f, 1.0f}));

	// The header promises four points but only one follows. "NOFF" is not taken as the OFF
	// keyword.
	writeTextFile(path, "OFF\n4 2 0\n0 0 0\n");
	EXPECT_EQ(VYXFileLoader::loadOFF(path.c_str()), nullptr);
	writeTextFile(path, "NOFF 0 0 0");
	EXPECT_EQ(VYXFileLoader::loadOFF(path.c_str()), nullptr);
}
