// KXNebulaManagerTest.cpp
// Choosing a system's nebulae: the same star gives the same set, every
// nebula has its own direction, and broken lists or files give a safe set.
// Images are read without uploading them (no GL context here).
#include "KX/KXNebulaManager.h"

#include "Support/rnghelper.h"
#include "VYXFileLoader.h"
#include "VYXTexture.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// The number of nebulae a star index gives: the first draw after seeding.
unsigned int countFor(int seed)
{
	seedRNG(static_cast<unsigned int>(seed));
	return getRNG() % 10;
}

int firstSeedWithCount(unsigned int count)
{
	int seed = 0;
	while (countFor(seed) != count)
	{
		++seed;
	}
	return seed;
}

// A folder below the build folder (where the test executable lives), since
// nebula paths are relative to the executable's folder.
class ExeFolder
{
public:
	ExeFolder()
	{
		std::string pattern = std::string(VANTREL_BINARY_DIR) + "/nebula-test-XXXXXX";
		std::vector<char> buffer(pattern.begin(), pattern.end());
		buffer.push_back('\0');
		if (mkdtemp(buffer.data()))
		{
			full = buffer.data();
			relative = full.substr(full.rfind('/')) + "/";
		}
	}
	~ExeFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(full, ignored);
	}
	std::string path(const std::string& name) const { return full + "/" + name; }

	std::string full;
	// "/nebula-test-XXXXXX/", below the executable's folder.
	std::string relative;
};

struct SetSnapshot
{
	std::vector<float> angles;
	std::vector<float> scales;
	std::vector<bool> loaded;
};

SetSnapshot snapshot(const KXNebulaManager& m)
{
	SetSnapshot s;
	for (int i = 0; i < m.getNumNebula(); ++i)
	{
		s.angles.push_back(m.getNebulaAngle(i));
		s.scales.push_back(m.getNebulaScale(i));
		s.loaded.push_back(m.getNebulaTexture(i) != nullptr);
	}
	return s;
}

std::string captureRead(KXNebulaManager& m, int seed, const char* list = KXNebulaManager::NEBULA_LIST_FILE,
						const char* folder = KXNebulaManager::NEBULA_FOLDER)
{
	testing::internal::CaptureStdout();
	m.readCached(seed, list, folder);
	return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(KXNebulaManager, SameStarSameSetWithFreeDirections)
{
	KXNebulaManager a(nullptr);
	KXNebulaManager b(nullptr);
	std::vector<int> stars = {0, 1, 2, 3, 4, 5, 6, 7, firstSeedWithCount(9)};
	for (int star : stars)
	{
		std::string out = captureRead(a, star);
		captureRead(b, star);
		ASSERT_EQ(static_cast<unsigned int>(a.getNumNebula()), countFor(star)) << "star " << star;
		SetSnapshot sa = snapshot(a), sb = snapshot(b);
		EXPECT_EQ(sa.angles, sb.angles) << "star " << star;
		EXPECT_EQ(sa.scales, sb.scales) << "star " << star;

		std::set<float> directions(sa.angles.begin(), sa.angles.end());
		EXPECT_EQ(directions.size(), sa.angles.size()) << "star " << star;
		for (int i = 0; i < a.getNumNebula(); ++i)
		{
			float angle = a.getNebulaAngle(i);
			EXPECT_EQ(std::fmod(angle, 36.0f), 0.0f);
			EXPECT_LT(angle, 360.0f);
			EXPECT_GE(a.getNebulaScale(i), 1.0f);
			EXPECT_LE(a.getNebulaScale(i), 3.0f);
			// The same file for the same slot: same pixels.
			const VYXTexture* ta = a.getNebulaTexture(i);
			const VYXTexture* tb = b.getNebulaTexture(i);
			ASSERT_TRUE(ta && tb);
			EXPECT_EQ(ta->w(), 512);
			EXPECT_EQ(ta->bpp(), 3);
			EXPECT_EQ(std::memcmp(ta->getData(), tb->getData(), 512 * 512 * 3), 0);
		}
		// One timing line per nebula and no complaint.
		size_t lines = 0;
		for (size_t at = out.find("Elapsed time "); at != std::string::npos; at = out.find("Elapsed time ", at + 1))
		{
			++lines;
		}
		EXPECT_EQ(lines, sa.angles.size()) << out;
		EXPECT_EQ(out.find("Could not open"), std::string::npos) << out;
		a.clear();
		b.clear();
		EXPECT_EQ(a.getNumNebula(), 0);
	}
	EXPECT_EQ(countFor(stars.back()), 9u); // nine of the ten directions taken

	// A star whose first draw is a multiple of 10 has no nebulae.
	int empty = firstSeedWithCount(0);
	captureRead(a, empty);
	EXPECT_EQ(a.getNumNebula(), 0);
	a.genNebulas();
	EXPECT_EQ(a.getNumNebula(), 0);
}

TEST(KXNebulaManager, BrokenListsAndFiles)
{
	ExeFolder dir;
	ASSERT_FALSE(dir.full.empty());
	KXNebulaManager m(nullptr);
	int seed = firstSeedWithCount(9);

	// No list, or a list without names: no nebulae and one message.
	std::string missingList = dir.relative + "nolist.txt";
	std::string out = captureRead(m, seed, missingList.c_str(), dir.relative.c_str());
	EXPECT_EQ(m.getNumNebula(), 0);
	EXPECT_EQ(out, "Could not open text file " + dir.path("nolist.txt") + "\n");

	ASSERT_TRUE(writeTextFile(dir.path("empty.txt"), "\n\n"));
	std::string emptyList = dir.relative + "empty.txt";
	out = captureRead(m, seed, emptyList.c_str(), dir.relative.c_str());
	EXPECT_EQ(m.getNumNebula(), 0);
	EXPECT_EQ(out, "No nebulae listed in " + emptyList + "\n");

	// One good image and one missing one, listed twice over so that the pick
	// differs: the missing ones keep their place, direction and scale.
	std::vector<unsigned char> px(4 * 4 * 3, 200);
	ASSERT_TRUE(VYXFileLoader::saveTGA(dir.path("good.tga").c_str(), 4, 4, 3, px.data()));
	ASSERT_TRUE(writeTextFile(dir.path("good.txt"), "good.tga\ngood.tga\n"));
	ASSERT_TRUE(writeTextFile(dir.path("mixed.txt"), "good.tga\ngone.tga\n"));
	std::string goodList = dir.relative + "good.txt";
	std::string mixedList = dir.relative + "mixed.txt";
	captureRead(m, seed, goodList.c_str(), dir.relative.c_str());
	SetSnapshot good = snapshot(m);
	m.clear();
	out = captureRead(m, seed, mixedList.c_str(), dir.relative.c_str());
	SetSnapshot mixed = snapshot(m);
	ASSERT_EQ(mixed.angles.size(), 9u);
	EXPECT_EQ(mixed.angles, good.angles);
	EXPECT_EQ(mixed.scales, good.scales);
	EXPECT_EQ(good.loaded, std::vector<bool>(9, true));
	int missing = 0;
	for (bool loaded : mixed.loaded)
	{
		missing += loaded ? 0 : 1;
	}
	EXPECT_GT(missing, 0);
	EXPECT_LT(missing, 9);
	EXPECT_NE(out.find("gone.tga"), std::string::npos);
}

TEST(KXNebulaManager, AheadWithinNinetyDegrees)
{
	// A nebula at compass direction a faces a camera whose y angle is 180 - a.
	struct AheadCase
	{
		float nebula;
		float cameraY;
		bool ahead;
	};
	const AheadCase cases[] = {
		{0.0f, 180.0f, true},   {0.0f, 90.0f, true},  {0.0f, 270.0f, true},    {0.0f, 89.0f, false},
		{0.0f, 271.0f, false},  {0.0f, 0.0f, false},  {324.0f, -144.0f, true}, {324.0f, 216.0f, true},
		{36.0f, 144.0f, true},  {36.0f, 54.0f, true}, {36.0f, 53.0f, false},   {36.0f, 234.0f, true},
		{36.0f, 235.0f, false}, {180.0f, 0.0f, true}, {180.0f, 359.0f, true},  {180.0f, 180.0f, false},
	};
	for (const AheadCase& c : cases)
	{
		EXPECT_EQ(KXNebulaManager::isAhead(c.nebula, c.cameraY), c.ahead) << c.nebula << " at " << c.cameraY;
	}
}
