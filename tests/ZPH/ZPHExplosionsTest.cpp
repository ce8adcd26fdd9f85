// ZPHExplosionsTest.cpp
// Sprite and model explosions, particles and hit sparks, the effect sound
// gains, and the space dust, with the built assets.
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXObject.h"
#include "ZPH/ZPH3DExplosionManager.h"
#include "ZPH/ZPHDustManager.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHParticleManager.h"
#include "ZPH/zphhelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const color ORANGE = {1.0f, 0.541f, 0.0f, 1.0f};

float degreesBetween(point3df a, point3df b)
{
	float c = dot(normal3d(a), normal3d(b));
	return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / 3.14159265f;
}
} // namespace

TEST(ZPHEffects, SoundGainFallsWithDistanceAndStopsAtTheCutoff)
{
	struct Case
	{
		float distance, divisor, cutoff;
		bool plays;
		float gain;
	};
	const Case cases[] = {
		{4.0f, 5.0f, 200.0f, true, 1.0f},                                         // a shot next to the player
		{500.0f, 5.0f, 200.0f, true, 0.01f},                                      // d = 100
		{1000.0f, 5.0f, 200.0f, false, 0.0f},                                     // d = 200: silent
		{50.0f, 10.0f, 100.0f, true, 0.2f},                                       // a sprite explosion
		{1000.0f, 10.0f, 100.0f, false, 0.0f}, {40.0f, 20.0f, 50.0f, true, 0.5f}, // a model explosion
		{1000.0f, 20.0f, 50.0f, false, 0.0f},
	};
	for (const Case& c : cases)
	{
		float gain = -1.0f;
		EXPECT_EQ(effectSoundGain(c.distance, c.divisor, c.cutoff, &gain), c.plays) << c.distance;
		if (c.plays)
		{
			EXPECT_NEAR(gain, c.gain, 1e-6f) << c.distance;
		}
	}
}

TEST(ZPHEffects, ParticlesFlyFadeAndFillAFixedPool)
{
	ZPHParticleManager particles(nullptr);
	particles.addParticle({0, 0, 0}, {4, 0, 0}, ORANGE, 1.0f);
	particles.process(1000.0f);
	EXPECT_NEAR(particles.getPosition(0).x, 4.0f, 1e-6f);
	EXPECT_NEAR(particles.getColor(0).a, 0.5f, 1e-6f);
	particles.process(999.0f);
	EXPECT_TRUE(particles.isActive(0));
	particles.process(1.0f);
	EXPECT_FALSE(particles.isActive(0)) << "alpha 1 lives 2 s";
	EXPECT_EQ(particles.getColor(0).a, 0.0f);

	particles.particleExplosionMacro(3000, {1, 2, 3}, 10.0f, ORANGE, 1.0f);
	EXPECT_EQ(particles.getNumActive(), 2048);
	for (int n = 0; n < 2048; n += 97)
	{
		EXPECT_NEAR(magnitude(particles.getVelocity(n)), 10.0f, 1e-4f);
	}
	std::vector<float> vertices(2048 * 6), colours(2048 * 8);
	ASSERT_EQ(particles.fillLines(vertices.data(), colours.data()), 4096);
	// Each streak trails behind its motion and fades to alpha 0 at its tail.
	point3df head = {vertices[0], vertices[1], vertices[2]}, tail = {vertices[3], vertices[4], vertices[5]};
	EXPECT_NEAR(degreesBetween(head - tail, particles.getVelocity(0)), 0.0f, 0.1f);
	EXPECT_EQ(colours[3], 1.0f);
	EXPECT_EQ(colours[7], 0.0f);
}

TEST(ZPHEffects, HitSparksLeaveWithinFortyFiveDegreesOfTheHeading)
{
	for (float heading : {0.0f, 90.0f, 215.0f})
	{
		seedRNG(99);
		ZPHParticleManager particles(nullptr);
		particles.particleHitMacro({5, 0, 5}, heading, 20.0f, ORANGE, 0.5f);
		ASSERT_EQ(particles.getNumActive(), 13);
		const point3df forward = {std::sin(heading * 3.14159265f / 180.0f), 0.0f,
								  std::cos(heading * 3.14159265f / 180.0f)};
		for (int n = 0; n < 13; n++)
		{
			EXPECT_LE(degreesBetween(particles.getVelocity(n), forward), 45.0f) << heading << " spark " << n;
			EXPECT_NEAR(magnitude(particles.getVelocity(n)), 20.0f, 1e-3f);
		}
		EXPECT_NEAR(degreesBetween(particles.getVelocity(0), forward), 0.0f, 0.1f);
		// The sparks took nine draws of the shared stream (offset and 8 jitters).
		unsigned int next = getRNG();
		seedRNG(99);
		for (int i = 0; i < 9; i++)
		{
			getRNG();
		}
		EXPECT_EQ(next, getRNG());
	}
}

TEST(ZPHEffects, SpriteExplosionsPlayTheirFramesOnceAtOneFramePerCall)
{
	TempDir dir;
	unsigned char px[2 * 2 * 4] = {};
	for (int i = 1; i <= 20; i++)
	{
		ASSERT_TRUE(VYXFileLoader::saveTGA(dir.path("f" + std::to_string(i) + ".tga").c_str(), 2, 2, 4, px));
	}
	ZPHExplosionManager explosions(nullptr);
	// Below the executable's folder: reach the temporary folder from there.
	std::string up;
	for (char c : std::string(VANTREL_BINARY_DIR))
	{
		up += c == '/' ? "/.." : "";
	}
	explosions.addExplosionType((up + dir.path("")).c_str(), -1, 0.05f, 2.0f, 0.25f);
	ASSERT_EQ(explosions.getNumExplosionTypes(), 1);

	explosions.addExplosion(0, 4.0f, 0, 0, 0);
	explosions.addExplosion(1, 4.0f, 0, 0, 0); // no such type
	EXPECT_EQ(explosions.getNumActive(), 1);
	EXPECT_EQ(explosions.getParticleManager()->getNumActive(), 128);
	// 17 ms calls: a frame change every third call, 20 changes in all.
	for (int call = 1; call <= 60; call++)
	{
		explosions.process(17.0f);
		EXPECT_EQ(explosions.getFrame(0), call / 3) << call;
		EXPECT_EQ(explosions.isActive(0), call < 60) << call;
	}
	EXPECT_NEAR(explosions.getScale(0), 4.0f + 2.0f * 1.02f, 1e-3f);
	EXPECT_NEAR(explosions.getAlpha(0), 1.0f - 0.25f * 1.02f, 1e-3f);

	// A long frame advances one frame only.
	explosions.addExplosion(0, 4.0f, 0, 0, 0);
	explosions.process(5000.0f);
	EXPECT_EQ(explosions.getFrame(0), 1);
	EXPECT_EQ(explosions.getAlpha(0), 0.0f);
}

TEST(ZPHEffects, ExplosionTypesFromTheAssets)
{
	testing::internal::CaptureStdout();
	ZPHExplosionManager explosions(nullptr);
	explosions.loadExplosions();
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out.find("Could not open"), std::string::npos) << out;
	ASSERT_EQ(explosions.getNumExplosionTypes(), 4);

	// Over a full particle pool a ship's blast still shows.
	ZPHParticleManager* particles = explosions.getParticleManager();
	particles->particleExplosionMacro(2048, {0, 0, 0}, 1.0f, ORANGE, 1.0f);
	for (int t : {-1, 0, 1, 2, 3, 4})
	{
		explosions.addExplosion(t, 10.0f, 0, 0, 0);
	}
	EXPECT_EQ(explosions.getNumActive(), 4);
	EXPECT_EQ(particles->getNumActive(), 2048);

	// Ship blast 24 frames at 0.05 s, the ring 1 frame of 1 s, the missile blast
	// 16 frames, the smoke 30 frames at 1/30 s.
	const int lastCall[] = {72, 59, 48, 60};
	for (int call = 1; call <= 72; call++)
	{
		explosions.process(17.0f);
		for (int n = 0; n < 4; n++)
		{
			EXPECT_EQ(explosions.isActive(n), call < lastCall[n]) << "type " << n << " call " << call;
		}
	}
}

TEST(ZPHEffects, ModelExplosionsSwellFadeAndLeaveInOrder)
{
	VYX scene(640, 480);
	ZPHParticleManager particles(nullptr);
	ZPH3DExplosionManager explosions(&scene, &particles);
	testing::internal::CaptureStdout();
	explosions.loadExplosions();
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out.find("Could not open"), std::string::npos) << out;
	ASSERT_EQ(explosions.getNumExplosionTypes(), 2);
	ASSERT_GE(explosions.getTypeModel(1), 0);

	explosions.addExplosion(1, 2.0f, 1, 0, 0, 30.0f);
	explosions.process(500.0f);
	explosions.addExplosion(1, 2.0f, 2, 0, 0, 0.0f);
	explosions.addExplosion(0, 2.0f, 3, 0, 0, 0.0f);
	EXPECT_EQ(particles.getNumActive(), 128) << "type 0 bursts";
	EXPECT_EQ(explosions.getExplosionObject(0)->getAngle()->y, 30.0f);
	// Type 0 loses 2.5 alpha a second: gone within 0.4 s, the others move down.
	explosions.process(400.0f);
	ASSERT_EQ(explosions.getNumExplosions(), 2);
	EXPECT_EQ(explosions.getExplosionObject(0)->getPos()->x, 1.0f);
	EXPECT_EQ(explosions.getExplosionObject(1)->getPos()->x, 2.0f);
	// The first: opaque for 1 s, then fading; its scale grows 15 a second.
	EXPECT_EQ(explosions.getExplosionObject(0)->getAlpha(), 1.0f);
	EXPECT_NEAR(explosions.getExplosionObject(0)->getScale()->x, 2.0f + 15.0f * 0.9f, 1e-3f);
	// After 1.5 s the first fades (alpha 0.25 shown as 0.5); the second, 1 s old, is still opaque.
	explosions.process(600.0f);
	EXPECT_NEAR(explosions.getExplosionObject(0)->getAlpha(), 0.5f, 1e-4f);
	EXPECT_NEAR(explosions.getExplosionObject(1)->getAlpha(), 1.0f, 1e-4f);
	// Past 2 s the first has left and the second moved down.
	explosions.process(900.0f);
	ASSERT_EQ(explosions.getNumExplosions(), 1);
	EXPECT_EQ(explosions.getExplosionObject(0)->getPos()->x, 2.0f);
	EXPECT_NEAR(explosions.getExplosionObject(0)->getAlpha(), 0.1f, 1e-4f);
	// The spent objects wait, hidden, for reuse.
	EXPECT_FALSE(explosions.getExplosionObject(1)->isVisible());
	EXPECT_FALSE(explosions.getExplosionObject(2)->isVisible());
	explosions.addExplosion(1, 2.0f, 9, 0, 0, 0.0f);
	EXPECT_EQ(explosions.getExplosionObject(1)->getPos()->x, 9.0f);
	EXPECT_TRUE(explosions.getExplosionObject(1)->isVisible());
	EXPECT_EQ(explosions.getExplosionObject(3), nullptr);
}

TEST(ZPHEffects, ModelExplosionWithoutItsModelAddsNothing)
{
	VYX scene(640, 480);
	ZPH3DExplosionManager explosions(&scene, nullptr);
	testing::internal::CaptureStdout();
	explosions.addExplosionType("no-such-model", "x", "y", -1, 1.0f, 1.0f, true, true);
	explosions.addExplosionType("no-such-model", "x", nullptr, -1, 1.0f, 1.0f, true, true);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Error loading foe model.\nError loading foe model.\nProblem opening"), std::string::npos)
		<< out;
	EXPECT_EQ(explosions.getTypeModel(0), -1);
	EXPECT_EQ(scene.getModels()->size(), 0);
	explosions.addExplosion(0, 1.0f, 0, 0, 0, 0);
	explosions.addExplosion(5, 1.0f, 0, 0, 0, 0);
	EXPECT_EQ(explosions.getNumExplosions(), 0);
	explosions.process(100.0f);
}

TEST(ZPHEffects, DustSpawnsRoundThePlayerAndShowsWithSpeed)
{
	ZPHObjectPhysics physics;
	VYXObject player;
	player.setPos(100.0f, 500.0f, -50.0f);
	physics.addObject(&player, vec_zero, vec_zero, 20.0f, 1.0f, 1.0f);
	ZPHDustManager dust(nullptr, &physics);
	std::vector<float> pts(8 * 3), colours(8 * 4);

	std::srand(5);
	dust.processAround(&player, 17.0f);
	int spawned = 0;
	for (int i = 0; i < ZPHDustManager::NUM_MOTES; i++)
	{
		if (!dust.isMoteActive(i))
		{
			continue;
		}
		spawned++;
		ASSERT_EQ(dust.fillMote(i, 1.0f, pts.data(), colours.data()), 1);
		EXPECT_LE(std::hypot(pts[0] - 100.0f, pts[2] + 50.0f), 35.0f);
		EXPECT_GE(pts[1], -10.0f);
		EXPECT_LE(pts[1], 10.0f);
		// A fresh mote at full speed shows at 0.65.
		EXPECT_NEAR(colours[3], 0.65f, 1e-6f);
	}
	EXPECT_GE(spawned, 1);
	EXPECT_LE(spawned, 10);

	// At rest the dust is dark; at full speed (or over) it shows fully.
	EXPECT_EQ(dust.getAlphaMod(&player), 0.0f);
	physics.setObjectVelocity(&player, {10.0f, 0.0f, 0.0f});
	EXPECT_NEAR(dust.getAlphaMod(&player), 0.5f, 1e-6f);
	// A ship outside the physics world has no speed limit: dark, not infinite.
	VYXObject docked;
	EXPECT_EQ(dust.getAlphaMod(&docked), 0.0f);
	EXPECT_EQ(dust.getAlphaMod(nullptr), 0.0f);

	// The motes stream against the ship's motion and fade along their length.
	dust.processAround(&player, 100.0f);
	ASSERT_TRUE(dust.isMoteActive(0));
	ASSERT_EQ(dust.fillMote(0, 1.0f, pts.data(), colours.data()), 2);
	EXPECT_NEAR(pts[0] - pts[3], -1.0f, 1e-4f);
	EXPECT_NEAR(colours[7], 0.5f * colours[3] / 1.0f, 1e-6f);
}

TEST(ZPHEffects, NoDustWithoutAPlayer)
{
	ZPHObjectPhysics physics;
	ZPHDustManager dust(nullptr, &physics);
	dust.processAround(nullptr, 17.0f);
	dust.process(17.0f);
	for (int i = 0; i < ZPHDustManager::NUM_MOTES; i++)
	{
		EXPECT_FALSE(dust.isMoteActive(i));
	}
}
