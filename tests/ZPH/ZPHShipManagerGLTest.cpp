// ZPHShipManagerGLTest.cpp
// The arcade ship manager with the built fighters: selecting, hits and
// recharges with their sounds, the bubble, boost, the flames and trails, and
// what happens without a fighter.
#include "VYX.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/ZPHShipManager.h"
#include "ZPH/ZPHTrailManager.h"
#include "ZPH/arcadehelper.h"
#include "linuxhelper.h"
#include "support/ArcadeFixture.h"
#include "support/HomeTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class ZPHShipManagerTest : public ArcadeFixture
{
protected:
	std::unique_ptr<ZPHShipManager> make(int ship)
	{
		testing::internal::CaptureStdout();
		auto m = std::make_unique<ZPHShipManager>(scene.get(), trails.get(), ship);
		output = testing::internal::GetCapturedStdout();
		return m;
	}
	bool playing(int sound) const
	{
		std::vector<unsigned int> now = playingSounds();
		return std::find(now.begin(), now.end(), static_cast<unsigned int>(sound)) != now.end();
	}

	std::unique_ptr<VYX> scene = std::make_unique<VYX>(SIZE, SIZE);
	std::unique_ptr<ZPHTrailManager> trails = std::make_unique<ZPHTrailManager>(scene.get());
	std::string output;
};
} // namespace

TEST_F(ZPHShipManagerTest, FightersInNameOrder)
{
	auto m = make(-1);
	ASSERT_EQ(m->getNumShips(), 3);
	EXPECT_EQ(m->getPlayerShip(), nullptr);
	const char* order[] = {"Halcyon", "Starling", "Warden"};
	for (int i = 0; i < 3; i++)
	{
		m->setType(i);
		EXPECT_STREQ(m->getPlayerShip()->getShortName(), order[i]);
	}
	m->setTypeByShortName("Starling");
	EXPECT_EQ(m->getSelectedShip(), 1);
	m->setTypeByShortName("Nobody");
	m->setType(3);
	m->setType(-1);
	EXPECT_EQ(m->getSelectedShip(), 1);
	// A fighter starts with full shields and hull and no energy.
	EXPECT_EQ(m->getCurShields(), m->getMaxShields());
	EXPECT_EQ(m->getCurHull(), m->getMaxHull());
	EXPECT_EQ(m->getCurEnergy(), 0);
	EXPECT_FLOAT_EQ(m->getHitRadius(), m->getPlayerShip()->getModel()->getMaxRadius());
}

TEST_F(ZPHShipManagerTest, HitsTakeShieldsThenHull)
{
	struct Case
	{
		int shields, hull, damage;
		int shieldsAfter, hullAfter;
		bool shieldSound, hullSound;
	};
	const Case cases[] = {
		{20, 100, 30, 0, 90, true, true}, {20, 100, 10, 10, 100, true, false}, {0, 100, 25, 0, 75, false, true},
		{5, 3, 50, 0, 0, true, true},     {20, 100, 20, 0, 100, true, false},
	};
	auto m = make(0);
	ASSERT_GT(m->getShieldHitSound(), 0);
	ASSERT_GT(m->getHullHitSound(), 0);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.shields << "/" << c.hull << " hit by " << c.damage);
		stopSounds();
		m->setCurShields(c.shields);
		m->setCurHull(c.hull);
		while (m->getShieldAlpha() > 0.0f)
		{
			m->process(1000.0f);
		}
		m->hitPlayer(c.damage);
		EXPECT_EQ(m->getCurShields(), c.shieldsAfter);
		EXPECT_EQ(m->getCurHull(), c.hullAfter);
		EXPECT_EQ(playing(m->getShieldHitSound()), c.shieldSound);
		EXPECT_EQ(playing(m->getHullHitSound()), c.hullSound);
		// The bubble flashes only when the shields take the hit.
		EXPECT_FLOAT_EQ(m->getShieldAlpha(), c.shieldSound ? 0.1f : 0.0f);
	}
}

TEST_F(ZPHShipManagerTest, RechargeBubbleAndBoost)
{
	auto m = make(2);
	const int most = m->getMaxShields();
	m->setCurShields(most - 10);
	m->recoverShields(50);
	EXPECT_EQ(m->getCurShields(), most);
	EXPECT_FLOAT_EQ(m->getShieldAlpha(), 0.1f);
	// Full shields: no change and no flash.
	m->recoverShields(50);
	EXPECT_FLOAT_EQ(m->getShieldAlpha(), 0.1f);

	// The bubble's opacity: flashes add up to 0.5, then it fades 0.25 a second.
	for (int i = 0; i < 8; i++)
	{
		m->setShieldAlpha(0.1f);
	}
	EXPECT_FLOAT_EQ(m->getShieldAlpha(), 0.5f);
	m->process(1000.0f);
	EXPECT_FLOAT_EQ(m->getShieldAlpha(), 0.25f);
	m->process(5000.0f);
	EXPECT_FLOAT_EQ(m->getShieldAlpha(), 0.0f);

	const float accel = m->getPlayerShip()->getMaxAcceleration();
	EXPECT_FLOAT_EQ(m->getMaxAcceleration(), accel);
	m->setBoosting(true);
	EXPECT_FLOAT_EQ(m->getMaxAcceleration(), accel * 1.5f);
}

// A reselection hides the fighter before, ends its trails and adds the new
// fighter to the scene once; the bubble is made once.
TEST_F(ZPHShipManagerTest, ReselectionKeepsOneObjectPerFighter)
{
	auto m = make(0);
	const int models = scene->getModels()->size();
	EXPECT_EQ(scene->getObjects()->size(), 1);
	const int oldTrail = m->getTrailID(0);
	m->setAccelMag(1.0f);
	m->draw();
	m->draw();
	EXPECT_EQ(trails->getTrailLength(oldTrail), 2);

	m->setType(1);
	EXPECT_EQ(scene->getObjects()->size(), 2);
	EXPECT_EQ(trails->getTrailLength(oldTrail), 0);
	EXPECT_NE(m->getTrailID(0), oldTrail);
	EXPECT_EQ(m->getTrailID(2), -1);
	m->setType(0);
	m->setTypeByShortName("Starling");
	m->setTypeByShortName("Starling");
	m->setType(0);
	EXPECT_EQ(scene->getObjects()->size(), 2);
	EXPECT_EQ(scene->getModels()->size(), models);
	int visible = 0;
	for (int i = 0; i < scene->getObjects()->size(); i++)
	{
		visible += scene->getObjects()->getObject(i)->isVisible() ? 1 : 0;
	}
	EXPECT_EQ(visible, 1);
	EXPECT_TRUE(m->getShipObject()->isVisible());
	// The manager and then the scene go; each object is deleted once.
	m.reset();
	scene.reset();
	trails.reset();
}

TEST_F(ZPHShipManagerTest, ThrustSetsFlamesAndTrails)
{
	auto m = make(1);
	VYXObject* ship = m->getShipObject();
	ship->setPos(10.0f, 0.0f, -5.0f);
	ship->setAngle(0.0f, 90.0f, 0.0f);
	const ZPHPlayerShip* def = m->getPlayerShip();

	// No thrust: flames of no length, trail points without alpha.
	m->setAccelMag(0.0f);
	point3df s = m->getFlameScale();
	EXPECT_EQ(s.x, 0.0f);
	EXPECT_EQ(s.z, 0.0f);
	m->draw();
	m->draw();
	float pts[2 * ZPHTrailManager::MAX_TRAIL_LENGTH * 3];
	float colors[2 * ZPHTrailManager::MAX_TRAIL_LENGTH * 4];
	ASSERT_EQ(trails->fillRibbon(m->getTrailID(0), false, pts, colors), 2);
	for (int v = 0; v < 4; v++)
	{
		EXPECT_EQ(colors[v * 4 + 3], 0.0f);
	}

	// Full thrust: the flame is the engine point pulled back 0.4 and turned
	// with the fighter; the trail starts at the engine point moved by its
	// adjustment and drifts out behind at 10 units a second.
	m->setAccelMag(1.0f);
	const point3df e = def->getEnginePos(0);
	const point3df flame = m->getFlamePosition(0);
	EXPECT_NEAR(flame.x, 10.0f + (e.z - 0.4f), 1e-4f);
	EXPECT_NEAR(flame.z, -5.0f - e.x, 1e-4f);
	const point3df trail = m->getTrailPoint(0);
	EXPECT_NEAR(trail.x, 10.0f + e.z + def->getEngineZAdjust(), 1e-4f);
	const point3df plume = m->getPlumeVelocity();
	EXPECT_NEAR(plume.x, -10.0f, 1e-4f);
	EXPECT_NEAR(magnitude(plume), 10.0f, 1e-4f);
	s = m->getFlameScale();
	EXPECT_FLOAT_EQ(s.x, def->getEngineScale().x);
}

TEST_F(ZPHShipManagerTest, WithoutFightersEverythingIsZero)
{
	HomeTempDir empty;
	ASSERT_TRUE(empty.write("readme.txt", "no fighters here\n"));
	setArcadeShipsFolder((empty.rel("") + "").c_str());
	auto m = make(0);
	setArcadeShipsFolder(nullptr);
	EXPECT_EQ(m->getNumShips(), 0);
	EXPECT_EQ(m->getPlayerShip(), nullptr);
	EXPECT_EQ(m->getShipObject(), nullptr);
	EXPECT_EQ(m->getMaxShields() + m->getMaxHull() + m->getMaxEnergy() + m->getGunType() + m->getMissileType(), 0);
	EXPECT_EQ(m->getMaxVelocity() + m->getMaxTurnRate() + m->getMaxAcceleration(), 0.0f);
	m->setAccelMag(1.0f);
	m->draw();
	m->hitPlayer(10);
	EXPECT_EQ(m->getCurHull(), 0);
	EXPECT_EQ(scene->getObjects()->size(), 0);
}

// A fighter whose texture is missing is drawn untextured; one whose model is
// missing says so and adds nothing to the scene.
TEST_F(ZPHShipManagerTest, FighterFilesWithMissingArt)
{
	HomeTempDir dir;
	const std::string common = "name=Odd\nshortname=Odd\nscale=1,1,1\nshields=10\nhull=10\nenergy=10\n";
	ASSERT_TRUE(dir.write("a.ship", common + "model=/assets/models/shield/shield.vyx\ntexture=/no-such.tga\n"));
	ASSERT_TRUE(dir.write("b.ship", common + "model=/no-such.vyx\ntexture=/assets/models/shield/shield.tga\n"));
	const int models = scene->getModels()->size();

	ZPHPlayerShip untextured;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(untextured.loadShip(scene.get(), loadFromHomeDir(dir.rel("a.ship").c_str()).c_str()));
	output = testing::internal::GetCapturedStdout();
	ASSERT_NE(untextured.getModel(), nullptr);
	EXPECT_EQ(untextured.getModel()->getNumTextures(), 0);
	EXPECT_EQ(scene->getModels()->size(), models + 1);
	EXPECT_EQ(output.find("Error loading ship model."), std::string::npos) << output;
	untextured.placeInScene(scene.get());
	scene->draw(true);

	ZPHPlayerShip modelless;
	testing::internal::CaptureStdout();
	ASSERT_TRUE(modelless.loadShip(scene.get(), loadFromHomeDir(dir.rel("b.ship").c_str()).c_str()));
	output = testing::internal::GetCapturedStdout();
	EXPECT_NE(output.find("Error loading ship model.\n"), std::string::npos) << output;
	EXPECT_EQ(modelless.getModel(), nullptr);
	EXPECT_EQ(scene->getModels()->size(), models + 1);
	EXPECT_EQ(modelless.getMaxShields(), 10);
}
