// KXStarMapManagerTest.cpp
// The generated galaxy against its known facts, the galaxy cache round trip,
// and damaged caches being refused and replaced.
#include "KX/KXStarMapManager.h"

#include "Support/rnghelper.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
// One galaxy generated for the whole suite, with its cache in a private user folder.
class KXStarMapManagerTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		home = std::make_unique<TempConfigHome>();
		testing::internal::CaptureStdout();
		galaxy = std::make_unique<KXStarMapManager>(nullptr);
		generationOutput = testing::internal::GetCapturedStdout();
		generatedCache = readTextFile(cachePath());
	}

	static void TearDownTestSuite()
	{
		galaxy.reset();
		home.reset();
	}

	void SetUp() override { ASSERT_TRUE(writeTextFile(cachePath(), generatedCache)); }

	static std::string cachePath() { return home->userFolder() + "/starmap.dat"; }

	static void expectSameGalaxy(const KXStarMapManager& a, const KXStarMapManager& b)
	{
		ASSERT_EQ(a.getNumStars(), b.getNumStars());
		for (int i = 0; i < a.getNumStars(); ++i)
		{
			point3df pa = a.getStarPosition(i), pb = b.getStarPosition(i);
			color ca = a.getStarColor(i), cb = b.getStarColor(i);
			ASSERT_TRUE(std::memcmp(&pa, &pb, sizeof(pa)) == 0) << "star " << i;
			ASSERT_TRUE(std::memcmp(&ca, &cb, sizeof(ca)) == 0) << "star " << i;
			ASSERT_EQ(a.getStarSafety(i), b.getStarSafety(i)) << "star " << i;
			ASSERT_STREQ(a.getStarName(i), b.getStarName(i)) << "star " << i;
		}
	}

	static std::unique_ptr<TempConfigHome> home;
	static std::unique_ptr<KXStarMapManager> galaxy;
	static std::string generationOutput;
	static std::string generatedCache;
};

std::unique_ptr<TempConfigHome> KXStarMapManagerTest::home;
std::unique_ptr<KXStarMapManager> KXStarMapManagerTest::galaxy;
std::string KXStarMapManagerTest::generationOutput;
std::string KXStarMapManagerTest::generatedCache;

void putInt(std::string& bytes, size_t at, int value)
{
	for (int k = 0; k < 4; ++k)
	{
		bytes[at + k] = static_cast<char>((static_cast<unsigned int>(value) >> (8 * k)) & 0xFF);
	}
}

void appendInt(std::string& bytes, int value)
{
	bytes.append(4, '\0');
	putInt(bytes, bytes.size() - 4, value);
}

void appendFloat(std::string& bytes, float value)
{
	int bits;
	std::memcpy(&bits, &value, sizeof(bits));
	appendInt(bytes, bits);
}

// Start of the names part of a cache of n stars.
size_t namesOffset(int n)
{
	return 8 + static_cast<size_t>(n) * (12 + 16 + 1 + 4);
}

int countLines(const std::string& text, const std::string& prefix)
{
	int count = 0;
	for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
	{
		if (at == 0 || text[at - 1] == '\n')
		{
			++count;
		}
	}
	return count;
}
} // namespace

TEST_F(KXStarMapManagerTest, GeneratesTheKnownGalaxy)
{
	ASSERT_EQ(galaxy->getNumStars(), 20000);
	const char* firstNames[] = {"Nozui", "Zui",   "Xafyag", "Mumesvi", "Kezo",  "Janhek",
								"Opee",  "Dizak", "Kijtol", "Ene",     "Fupfe", "Zoituv"};
	for (int i = 0; i < 12; ++i)
	{
		EXPECT_STREQ(galaxy->getStarName(i), firstNames[i]) << "star " << i;
	}

	point3df star0 = galaxy->getStarPosition(0);
	EXPECT_NEAR(star0.x, 162.504f, 0.001f);
	EXPECT_NEAR(star0.y, 2.914f, 0.001f);
	EXPECT_NEAR(star0.z, 188.228f, 0.001f);

	int osiwa = galaxy->findSystem("Osiwa");
	ASSERT_EQ(osiwa, 7056);
	point3df pos = galaxy->getStarPosition(osiwa);
	EXPECT_NEAR(pos.x, 154.832f, 0.001f);
	EXPECT_NEAR(pos.y, 1.516f, 0.001f);
	EXPECT_NEAR(pos.z, 187.328f, 0.001f);
	EXPECT_NEAR(galaxy->getStarSafety(osiwa), 0.84888f, 0.00001f);

	// The 100 core systems are fully safe; every rating stays within 0..1.
	for (int i = 0; i < galaxy->getNumStars(); ++i)
	{
		float safety = galaxy->getStarSafety(i);
		if (i < 100)
		{
			ASSERT_EQ(safety, 1.0f) << "core star " << i;
		}
		ASSERT_TRUE(safety >= 0.0f && safety <= 1.0f) << "star " << i;
	}

	EXPECT_EQ(countLines(generationOutput, "Map file does not exist, creating.\n"), 1);
	EXPECT_EQ(countLines(generationOutput, "Computing system safety ratings...\n"), 1);
	EXPECT_EQ(countLines(generationOutput, "Computing density for star "), 20000);
	EXPECT_NE(generationOutput.find("Computing density for star 19999\nBuilding Octree...\n"), std::string::npos);
	EXPECT_NE(generationOutput.find("Done building Octree!\n"), std::string::npos);
}

TEST_F(KXStarMapManagerTest, OutOfRangeQueriesAreNeutral)
{
	for (int i : {-1, galaxy->getNumStars()})
	{
		EXPECT_STREQ(galaxy->getStarName(i), "NONE");
		EXPECT_EQ(galaxy->getStarSafety(i), 0.0f);
	}
	EXPECT_EQ(galaxy->findSystem("No Such Star"), -1);
}

// Replays the name draws: after the five draws of every star, each star draws
// candidates until one is new. 720 candidates are thrown away in all.
TEST_F(KXStarMapManagerTest, NamesAreUniqueAndDrawnInOrder)
{
	seedRNG(0);
	for (int i = 0; i < galaxy->getNumStars() * 5; ++i)
	{
		getRNG();
	}
	std::unordered_set<std::string> taken;
	int rejected = 0;
	for (int i = 0; i < galaxy->getNumStars(); ++i)
	{
		std::string name = galaxy->getStarRandomName(galaxy->getStarSafety(i));
		while (!taken.insert(name).second)
		{
			++rejected;
			name = galaxy->getStarRandomName(galaxy->getStarSafety(i));
		}
		ASSERT_EQ(name, galaxy->getStarName(i)) << "star " << i;
	}
	EXPECT_EQ(rejected, 720);
}

// Every colour is the star's grey brightness, tinted and scaled by how many
// stars lie within 10 map units (counted here the slow way, for a sample).
TEST_F(KXStarMapManagerTest, ColoursFollowLocalDensity)
{
	const int numStars = galaxy->getNumStars();
	std::vector<float> grey(numStars);
	seedRNG(0);
	for (int i = 0; i < numStars; ++i)
	{
		for (int k = 0; k < 4; ++k)
		{
			getRNG();
		}
		grey[i] = 0.15f + (randp() * 0.75f);
	}

	std::set<int> seenCounts;
	for (int i = 0; i < numStars; i += 7)
	{
		point3df p = galaxy->getStarPosition(i);
		int n = 0;
		for (int j = 0; j < numStars; ++j)
		{
			if (j != i && distance(p, galaxy->getStarPosition(j)) < 10.0f)
			{
				++n;
			}
		}
		seenCounts.insert(n < 11 ? n : 11);
		float dens = n >= 10 ? 1.0f : static_cast<float>(n) / 10.0f;
		float r = grey[i], g = grey[i], b = grey[i];
		if (dens > 0.5f)
		{
			b = std::min(1.0f, b + 0.2f * dens);
		}
		if (dens < 0.5f)
		{
			r = std::min(1.0f, r + 0.2f * (1.0f - dens));
		}
		float m = std::min(1.0f, 0.25f + dens);
		color c = galaxy->getStarColor(i);
		ASSERT_EQ(c.r, r * m) << "star " << i << " with " << n << " neighbours";
		ASSERT_EQ(c.g, g * m) << "star " << i;
		ASSERT_EQ(c.b, b * m) << "star " << i;
		ASSERT_EQ(c.a, 1.0f) << "star " << i;
	}
	// The sample covers empty, half-full (grey kept, scaled by 0.75) and crowded neighbourhoods.
	EXPECT_TRUE(seenCounts.count(0) && seenCounts.count(5) && seenCounts.count(11));
}

// A second start reads the cache: the same galaxy, no generation messages,
// and the shared generator left freshly seeded.
TEST_F(KXStarMapManagerTest, CacheRoundTripGivesTheSameGalaxy)
{
	size_t namesBytes = 0;
	for (int i = 0; i < galaxy->getNumStars(); ++i)
	{
		namesBytes += 1 + std::strlen(galaxy->getStarName(i));
	}
	EXPECT_EQ(generatedCache.size(), namesOffset(galaxy->getNumStars()) + namesBytes);
	// Names are stored as a length byte and the letters, without terminator.
	EXPECT_EQ(generatedCache.substr(namesOffset(20000), 6), std::string("\5Nozui"));
	EXPECT_EQ(readTextFile(cachePath() + ".tmp"), "");

	testing::internal::CaptureStdout();
	KXStarMapManager reread(nullptr);
	std::string output = testing::internal::GetCapturedStdout();
	EXPECT_EQ(getRNG(), 2357136044u); // the first draw after seeding with 0
	EXPECT_EQ(output.find("Computing"), std::string::npos);
	EXPECT_EQ(output.find("Map file"), std::string::npos);
	EXPECT_NE(output.find("Done building Octree!"), std::string::npos);
	expectSameGalaxy(reread, *galaxy);
	EXPECT_EQ(readTextFile(cachePath()), generatedCache);
}

// A cache of the right version is used as it is, whatever its star count.
TEST_F(KXStarMapManagerTest, SmallCacheIsUsedAsItIs)
{
	std::string bytes;
	appendInt(bytes, 0);
	appendInt(bytes, 2);
	for (float v : {1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f})
	{
		appendFloat(bytes, v);
	}
	for (float v : {0.5f, 0.25f, 0.125f, 1.0f, 0.2f, 0.3f, 0.4f, 1.0f})
	{
		appendFloat(bytes, v);
	}
	bytes.append(2, '\0');
	appendFloat(bytes, 0.75f);
	appendFloat(bytes, 0.0f);
	bytes += std::string("\3Ana\5Osiwa");
	ASSERT_TRUE(writeTextFile(cachePath(), bytes));

	testing::internal::CaptureStdout();
	KXStarMapManager small(nullptr);
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(small.getNumStars(), 2);
	EXPECT_STREQ(small.getStarName(0), "Ana");
	EXPECT_EQ(small.findSystem("Osiwa"), 1);
	EXPECT_EQ(small.getStarPosition(1).z, -6.0f);
	EXPECT_EQ(small.getStarColor(0).b, 0.125f);
	EXPECT_EQ(small.getStarSafety(0), 0.75f);
	EXPECT_EQ(readTextFile(cachePath()), bytes);
}

// Each damaged cache is refused with a message and leaves the galaxy as it was.
TEST_F(KXStarMapManagerTest, DamagedCachesAreRefused)
{
	const std::string good = generatedCache;
	const size_t names = namesOffset(20000);
	auto withInt = [&good](size_t at, int value)
	{
		std::string bytes = good;
		putInt(bytes, at, value);
		return bytes;
	};
	auto lastNameTooLong = [&good]()
	{
		// The last name is 'length byte + letters' at the very end.
		std::string bytes = good;
		size_t at = bytes.size() - 1;
		while (static_cast<size_t>(static_cast<unsigned char>(bytes[at])) != bytes.size() - at - 1)
		{
			--at;
		}
		bytes[at] = static_cast<char>(bytes.size() - at);
		return bytes;
	};
	auto withoutStart = [&good]()
	{
		std::string bytes = good;
		size_t at = bytes.find("\5Osiwa");
		bytes[at + 5] = 'x';
		return bytes;
	};
	struct Case
	{
		const char* what;
		std::string bytes;
		const char* message;
	};
	const Case cases[] = {
		{"other version", withInt(0, 1), "Map file is not the correct version, recreating."},
		{"empty file", "", "(no version)"},
		{"no star count", good.substr(0, 6), "(no star count)"},
		{"negative count", withInt(4, -1), "(impossible star count)"},
		{"absurd count", withInt(4, 0x7fffffff), "(impossible star count)"},
		{"count beyond the file", withInt(4, 40000), "(impossible star count)"},
		{"cut after the positions", good.substr(0, names - 10), "(impossible star count)"},
		{"truncated names", good.substr(0, good.size() - 3), "(truncated names)"},
		{"name past the end", lastNameTooLong(), "(truncated names)"},
		{"no start system", withoutStart(), "(no start system)"},
		{"no stars", withInt(4, 0), "(no start system)"},
	};
	for (const Case& c : cases)
	{
		ASSERT_TRUE(writeTextFile(cachePath(), c.bytes)) << c.what;
		testing::internal::CaptureStdout();
		EXPECT_FALSE(galaxy->loadMap()) << c.what;
		std::string output = testing::internal::GetCapturedStdout();
		EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
		EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.what << ": " << output;
		ASSERT_EQ(galaxy->getNumStars(), 20000) << c.what;
		ASSERT_STREQ(galaxy->getStarName(7056), "Osiwa") << c.what;
	}
	std::remove(cachePath().c_str());
	testing::internal::CaptureStdout();
	EXPECT_FALSE(galaxy->loadMap());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Map file does not exist, creating.\n");
}

// A start that finds a damaged cache generates the galaxy again and replaces the file.
TEST_F(KXStarMapManagerTest, DamagedCacheIsReplaced)
{
	ASSERT_TRUE(writeTextFile(cachePath(), generatedCache.substr(0, generatedCache.size() / 2)));
	testing::internal::CaptureStdout();
	KXStarMapManager regenerated(nullptr);
	std::string output = testing::internal::GetCapturedStdout();
	EXPECT_NE(output.find("Computing density for star 19999\n"), std::string::npos);
	expectSameGalaxy(regenerated, *galaxy);
	EXPECT_EQ(readTextFile(cachePath()), generatedCache);
}
