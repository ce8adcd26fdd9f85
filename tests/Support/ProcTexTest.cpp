// ProcTexTest.cpp
// The texture generators: repeatable from the shared generator, drawing from
// it in a fixed count, and shaped as the game draws them.
#include "Support/proctex.h"

#include "Support/rnghelper.h"
#include "primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// The draw that follows `count` draws after seeding.
unsigned int drawAfter(unsigned int seed, int count)
{
	seedRNG(seed);
	for (int i = 0; i < count; ++i)
	{
		getRNG();
	}
	return getRNG();
}
} // namespace

TEST(ProcTex, PalettesAreFilledOnce)
{
	initNebulaColors();
	initNebulaColors();
	const int expected[numNebulaTypes] = {2, 3, 2, 3, 2, 3, 3};
	for (int t = 0; t < numNebulaTypes; ++t)
	{
		EXPECT_EQ(getNumNebulaColors(t), expected[t]) << "palette " << t;
	}
	addNebulaColor(7, 1.0f, 1.0f, 1.0f);
	addNebulaColor_uc(-1, 1, 2, 3);
	EXPECT_EQ(getNumNebulaColors(7), 0);
	EXPECT_EQ(getNumNebulaColors(-1), 0);
	EXPECT_EQ(getNumNebulaColors(6), 3);
}

TEST(ProcTex, NebulaDrawsInAFixedCountAndRepeats)
{
	// 1 palette + 3 + 2 + 1 (dust?) [+ 2 dust] [+ 2 third colour] + 4 draws.
	struct NebulaCase
	{
		unsigned int seed;
		int draws;
	};
	const NebulaCase cases[] = {
		{16, 11}, // two-colour palette, no dust
		{19, 13}, // three colours, no dust
		{13, 15}, // three colours and dark dust
		{31, 13}, // two colours and dark dust
	};
	for (const NebulaCase& c : cases)
	{
		seedRNG(c.seed);
		std::vector<unsigned char> first = nebulatex(48, 48, 0);
		unsigned int next = getRNG();
		EXPECT_EQ(next, drawAfter(c.seed, c.draws)) << "seed " << c.seed;
		seedRNG(c.seed);
		EXPECT_EQ(nebulatex(48, 48, 99), first) << "seed " << c.seed;

		// RGB, black wherever the circular masks reach zero: the corners.
		ASSERT_EQ(first.size(), 48u * 48u * 3u);
		const size_t corners[] = {0, 47, 47 * 48, 48 * 48 - 1};
		for (size_t px : corners)
		{
			EXPECT_EQ(first[px * 3] | first[px * 3 + 1] | first[px * 3 + 2], 0) << "seed " << c.seed;
		}
		EXPECT_GT(*std::max_element(first.begin(), first.end()), 0) << "seed " << c.seed;
	}
}

TEST(ProcTex, TenRingsRepeatAndRunAcrossTheRing)
{
	std::vector<std::vector<unsigned char>> rings;
	seedRNG(1024);
	for (int i = 0; i < 10; ++i)
	{
		rings.push_back(ringtex(256, 32, 0));
	}
	unsigned int next = getRNG();

	seedRNG(1024);
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_EQ(ringtex(256, 32, i), rings[i]) << "ring " << i;
	}
	EXPECT_EQ(getRNG(), next);

	for (const std::vector<unsigned char>& ring : rings)
	{
		ASSERT_EQ(ring.size(), 256u * 32u * 4u);
		// Bands and gaps run the whole height: every row is the first one.
		for (int y = 1; y < 32; ++y)
		{
			ASSERT_TRUE(std::equal(ring.begin(), ring.begin() + 256 * 4, ring.begin() + y * 256 * 4));
		}
		// Alpha is at most 60% of full, and something shows.
		int maxAlpha = 0;
		for (size_t i = 3; i < ring.size(); i += 4)
		{
			maxAlpha = std::max(maxAlpha, static_cast<int>(ring[i]));
		}
		EXPECT_LE(maxAlpha, 153);
		EXPECT_GT(maxAlpha, 0);
	}
}

namespace
{
// A band or a gap of a ring image, as the ring's draws lay it out.
struct RingStripe
{
	int centre;
	int halfWidth;
	float alpha;
};
struct RingPlan
{
	std::vector<RingStripe> bands;
	std::vector<RingStripe> gaps;
};
// Reads the ring's draws from the shared generator in their documented
// order: the band count, each band's width, opacity and tint, the gap count
// and each gap's width, place and opacity.
RingPlan drawRingPlan(int w)
{
	RingPlan plan;
	int n = static_cast<int>(getRNG() % 10);
	n = n == 0 ? 1 : n;
	const int step = w / (n + 1);
	for (int i = 0; i < n; ++i)
	{
		const int bw = 3 + static_cast<int>(getRNG() % static_cast<unsigned int>(step - 3));
		const float a = randp();
		for (int c = 0; c < 3; ++c)
		{
			randp();
		}
		plan.bands.push_back({step * (i + 1), (bw + 1) / 2, a});
	}
	const int m = static_cast<int>(getRNG() % 50);
	for (int i = 0; i < m; ++i)
	{
		const int gw = 2 + static_cast<int>(getRNG() % 3);
		const int x0 = 5 + static_cast<int>(getRNG() % static_cast<unsigned int>(w - 10));
		plan.gaps.push_back({x0, (gw + 1) / 2, randp()});
	}
	return plan;
}
// Whether x lies within `margin` pixels beyond any stripe's painted edge.
bool nearAny(const std::vector<RingStripe>& stripes, int x, int margin)
{
	return std::any_of(stripes.begin(), stripes.end(),
					   [&](const RingStripe& s) { return std::abs(x - s.centre) < s.halfWidth + margin; });
}
} // namespace

// The game's ten rings: each band shows where its draws put it, at the
// opacity drawn (a softened copy under a quarter-strength sharp one, at 60 %),
// and nothing shows beyond the bands and gaps but for the blur's reach.
TEST(ProcTex, RingBandsLieWhereTheirDrawsPutThem)
{
	constexpr int W = 256;
	constexpr int H = 32;
	constexpr int BLUR_REACH = 4;
	for (int ring = 0; ring < 10; ++ring)
	{
		// Ring k of the game's ten: its draws, then the ring from the same
		// generator state.
		const auto seekRing = [ring]
		{
			seedRNG(1024);
			for (int k = 0; k < ring; ++k)
			{
				ringtex(W, H, 0);
			}
		};
		seekRing();
		const RingPlan plan = drawRingPlan(W);
		seekRing();
		const std::vector<unsigned char> image = ringtex(W, H, 0);
		ASSERT_EQ(image.size(), static_cast<size_t>(W * H * 4));
		const auto alphaAt = [&](int x) { return static_cast<int>(image[x * 4 + 3]); };

		ASSERT_GE(plan.bands.size(), 1u);
		ASSERT_LE(plan.bands.size(), 9u);
		for (const RingStripe& band : plan.bands)
		{
			// Wide bands, column by column, away from every gap: the sharp copy
			// at a quarter over the softened band, both of the band's opacity
			// at that column, at 60 %. The opacity is the band's own over its
			// inner half and falls from there in a straight slope towards half
			// of it at the edge. The blur keeps a flat run or a straight slope
			// as it is, so the columns checked are those whose blur reaches
			// neither the bend nor the edge.
			if (band.halfWidth < 2 * BLUR_REACH)
			{
				continue;
			}
			// The blur's truncated running sum loses up to a byte per tap.
			const auto shown = [](float a)
			{
				const float over = 0.25f * a;
				return 0.6f * 255.0f * (over + a * (1.0f - over));
			};
			for (int k = 0; k < band.halfWidth - BLUR_REACH; ++k)
			{
				const float bend = band.halfWidth * 0.5f;
				if (k + BLUR_REACH > bend && k - BLUR_REACH < bend)
				{
					continue;
				}
				const float out = std::max(0.0f, k - band.halfWidth * 0.5f) / band.halfWidth;
				const float a = (1.0f - out) * band.alpha;
				for (int x : {band.centre - k, band.centre + k})
				{
					if (nearAny(plan.gaps, x, BLUR_REACH))
					{
						continue;
					}
					const int alpha = alphaAt(x);
					EXPECT_GE(alpha, static_cast<int>(shown(a - 9.0f / 255.0f)) - 1)
						<< "ring " << ring << ", band at " << band.centre << ", column " << x;
					EXPECT_LE(alpha, static_cast<int>(shown(a)) + 1)
						<< "ring " << ring << ", band at " << band.centre << ", column " << x;
				}
			}
		}
		for (int x = 0; x < W; ++x)
		{
			if (!nearAny(plan.bands, x, BLUR_REACH) && !nearAny(plan.gaps, x, BLUR_REACH))
			{
				EXPECT_EQ(alphaAt(x), 0) << "ring " << ring << ", column " << x;
			}
		}
		// Gaps are white wherever no band lies under them.
		for (const RingStripe& gap : plan.gaps)
		{
			if (!nearAny(plan.bands, gap.centre, BLUR_REACH) && alphaAt(gap.centre) > 0)
			{
				const unsigned char* px = &image[gap.centre * 4];
				EXPECT_TRUE(px[0] == px[1] && px[1] == px[2]) << "ring " << ring << ", gap at " << gap.centre;
			}
		}
	}
}

TEST(ProcTex, RingOnANarrowCanvasStaysInside)
{
	// Too narrow for most band counts: the draws stay defined and nothing is
	// written off the canvas (ASan watches).
	for (unsigned int seed = 0; seed < 20; ++seed)
	{
		seedRNG(seed);
		EXPECT_EQ(ringtex(12, 2, 0).size(), 12u * 2u * 4u);
	}
}

TEST(ProcTex, SurfacesAreRepeatableAndDrawNothing)
{
	using Surface = std::vector<unsigned char> (*)(int, int);
	const Surface surfaces[] = {earthtex, gastex, suntex, marstex};
	for (Surface make : surfaces)
	{
		seedRNG(5);
		std::vector<unsigned char> a = make(32, 16);
		unsigned int next = getRNG();
		EXPECT_EQ(next, drawAfter(5, 0));
		ASSERT_EQ(a.size(), 32u * 16u * 3u);
		EXPECT_EQ(make(32, 16), a);
		// Shaded, not flat.
		auto [lo, hi] = std::minmax_element(a.begin(), a.end());
		EXPECT_GT(*hi - *lo, 20);
	}
	EXPECT_TRUE(earthtex(0, 16).empty());
}
