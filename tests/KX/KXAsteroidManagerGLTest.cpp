// KXAsteroidManagerGLTest.cpp
// The asteroid belt with the real asteroid assets and ore catalogue: the
// reproducible layout and its draw order, hits, bursts and ore chunks,
// regrowth, the saved belt, and the belt drawn near and far.
#include "KX/KXAsteroidAssets.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXGameManager.h"
#include "KX/KXOreManager.h"
#include "KX/ObjectBlob.h"
#include "Support/rnghelper.h"
#include "VYX.h"
#include "VYXLight.h"
#include "ZPH/ZPHExplosionManager.h"
#include "glsetup.h"
#include "support/GLTestWindow.h"
#include "support/RenderShots.h"

#include <GL/glew.h>

#include <cmath>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace
{
// One ore chunk as the belt handed it to dropOreChunk, kept so a test can check what it holds,
// where it starts, how it moves and how long it lasts.
struct Chunk
{
	// The four ints copied from the belt's contents array; the burst test expects 2, the
	// asteroid's ore type, 0 and 1.
	std::vector<int> contents;
	point3df pos, vel, spin;
	float decay;
};

// The belt with the player placed by hand, shooters' yields by id, and the
// ore chunks caught instead of handed to the space junk.
class TestBelt : public KXAsteroidManager
{
public:
	using KXAsteroidManager::KXAsteroidManager;
	// Returned by getPlayerPosition; tests move it to decide which sectors count as near and which
	// asteroids spin.
	point3df player = {0, 0, 0};
	// Mining yield per shooter id; an id missing from the map yields 0, which the burst test uses
	// for a shooter that is gone.
	std::map<int, float> yields;
	std::vector<Chunk> chunks;

protected:
	point3df getPlayerPosition() const override { return player; }
	float getShooterMiningYield(int ownerID) const override
	{
		auto it = yields.find(ownerID);
		return it == yields.end() ? 0.0f : it->second;
	}
	// Copies exactly four ints from contents, so the belt must pass an array of at least four.
	void dropOreChunk(int* contents, point3df pos, point3df vel, point3df spin, float decay) override
	{
		chunks.push_back({std::vector<int>(contents, contents + 4), pos, vel, spin, decay});
	}
};

// Builds the GL window, the renderer, the game manager (which supplies the ore manager) and the
// asteroid assets; the belt it makes has no layout until initField runs.
class BeltTest : public GLTest
{
protected:
	// Passed to initField: sector centres lie on a circle of this radius in the flight plane.
	static constexpr float RADIUS = 8000.0f;

	void SetUp() override
	{
		// Stops the set-up at once if the GL window could not be made, so nothing below draws
		// without a context.
		ASSERT_NO_FATAL_FAILURE(GLTest::SetUp());
		GL_Setup(WIDTH, HEIGHT);
		setDefaultProjectionMatrix(WIDTH, HEIGHT);
		vyx = std::make_unique<VYX>(WIDTH, HEIGHT);
		game = std::make_unique<KXGameManager>(vyx.get());
		assets = std::make_unique<KXAsteroidAssets>(vyx.get());
		belt = makeBelt();
	}

	// Releases the belt before the assets and the game manager, the reverse of the order they were
	// made, since the belt holds the assets' pointer.
	void TearDown() override
	{
		belt.reset();
		assets.reset();
		game.reset();
	}

	std::unique_ptr<TestBelt> makeBelt() { return std::make_unique<TestBelt>(vyx.get(), nullptr, assets.get()); }

	// Seeds the shared generator just before laying out, so one seed always gives one belt and the
	// generator ends in a state the tests can compare.
	std::unique_ptr<TestBelt> layOut(unsigned int seed)
	{
		auto b = makeBelt();
		seedRNG(seed);
		b->initField(RADIUS);
		return b;
	}

	std::unique_ptr<VYX> vyx;
	std::unique_ptr<KXGameManager> game;
	std::unique_ptr<KXAsteroidAssets> assets;
	std::unique_ptr<TestBelt> belt;
};

// Exact comparison with no tolerance: the same draws must give bit-identical floats.
bool same(point3df a, point3df b)
{
	return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(BeltTest, TheAssetsAreTheRockAndItsBillboard)
{
	ASSERT_EQ(assets->getNumAsteroidTypes(), 1);
	EXPECT_GE(assets->getAsteroidModel(0), 0);
	EXPECT_EQ(assets->getAsteroidMaxRadius(0), 5) << "a rock of radius about 1, five times its size";
	EXPECT_EQ(assets->getAsteroidModel(1), -1);
	EXPECT_EQ(assets->getAsteroidMaxRadius(-1), 0);
	ASSERT_NE(assets->getAsteroidBillboard(), nullptr);

	// A missing model: said once for the model and once for the glow map; the
	// type keeps its number and is not drawn.
	testing::internal::CaptureStdout();
	assets->addAsteroidType("nosuch", "nosuch", "nosuch-glow", 1, 1, 1);
	std::string said = testing::internal::GetCapturedStdout();
	// The message must appear twice, once for the model and once for the glow map, so the second
	// search starts after the first hit.
	size_t first = said.find("Error loading foe model.");
	ASSERT_NE(first, std::string::npos) << said;
	EXPECT_NE(said.find("Error loading foe model.", first + 1), std::string::npos) << said;
	EXPECT_EQ(assets->getNumAsteroidTypes(), 2);
	EXPECT_EQ(assets->getAsteroidModel(1), -1);
	EXPECT_EQ(assets->getAsteroidMaxRadius(1), 0);
	// A missing texture: sized, but not drawn.
	testing::internal::CaptureStdout();
	assets->addAsteroidType("asteroid", "nosuch", nullptr, 2, 2, 2);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(assets->getAsteroidModel(2), -1);
	EXPECT_EQ(assets->getAsteroidMaxRadius(2), 2);
}

TEST_F(BeltTest, OneSeedGivesOneBeltAndLeavesTheGeneratorAlike)
{
	auto a = layOut(7056);
	unsigned int after = getRNG();
	auto b = layOut(7056);
	EXPECT_EQ(getRNG(), after);
	// 2700 asteroids, 36 sectors of 75, as the later tests rely on.
	ASSERT_EQ(a->getNumAsteroids(), KXAsteroidManager::MAX_ASTEROIDS);
	for (int i = 0; i < a->getNumAsteroids(); i++)
	{
		ASSERT_TRUE(same(a->getAsteroidPos(i), b->getAsteroidPos(i))) << i;
		ASSERT_TRUE(same(a->getAsteroidNormal(i), b->getAsteroidNormal(i))) << i;
		ASSERT_TRUE(same(a->getAsteroidRotation(i), b->getAsteroidRotation(i))) << i;
		ASSERT_TRUE(same(a->getAsteroidRotationVelocity(i), b->getAsteroidRotationVelocity(i))) << i;
		ASSERT_EQ(a->getAsteroidScale(i), b->getAsteroidScale(i)) << i;
		ASSERT_EQ(a->getAsteroidHP(i), b->getAsteroidHP(i)) << i;
		ASSERT_EQ(a->getAsteroidOreType(i), b->getAsteroidOreType(i)) << i;
	}
	auto other = layOut(7057);
	EXPECT_FALSE(same(a->getAsteroidPos(0), other->getAsteroidPos(0)));
}

TEST_F(BeltTest, TheLayoutFollowsItsDrawOrder)
{
	auto laid = layOut(99);
	unsigned int after = getRNG();

	// The same draws by hand: per slot its place (two draws), its ore, then
	// the normal, rotation, scale, spin and height of the asteroid.
	seedRNG(99);
	KXOreManager* ore = game->getOreManager();
	ASSERT_NE(ore, nullptr);
	const float h5 = 5.0f;
	for (int s = 0; s < 36; s++)
	{
		// Sector s spans 10 degrees starting at 10s, so its centre sits 5 degrees in; sector 0's
		// centre is at 5 degrees.
		point3df centre = rotate({0, 0, RADIUS}, vec_y, 5.0f + static_cast<float>(s) * 10.0f);
		ASSERT_TRUE(same(laid->getSectorPos(s), centre)) << s;
		for (int j = 0; j < 75; j++)
		{
			const int i = s * 75 + j;
			// An angle of 0 to 10 degrees inside the sector and a radial offset of -500 to 500; a
			// draw of 0.5 for r puts the rock exactly on RADIUS.
			float a = randp() * 10.0f;
			float r = randp() * 1000.0f - 500.0f;
			point3df p = rotate({0, 0, RADIUS + r}, vec_y, static_cast<float>(s) * 10.0f + a);
			int oreKind = ore->getRandomOreType();
			// The normal points toward the belt's centre, each axis is nudged by up to half a
			// unit, then it is renormalised.
			point3df n = normal3d(p) * -1.0f;
			n.x += randp() - 0.5f;
			n.y += randp() - 0.5f;
			n.z += randp() - 0.5f;
			n = normal3d(n);
			point3df rot;
			rot.x = 360.0f * randp();
			rot.y = 360.0f * randp();
			rot.z = 360.0f * randp();
			// Scale runs from 0.5 to 2; spin bounds shrink with size, e.g. scale 2 gives v 10 and
			// spins from -5 to 5.
			float scale = 0.5f + 1.5f * randp();
			float v = 20.0f * (1.0f / scale);
			float sx = randp() * v - v / 2.0f;
			float sz = randp() * v - v / 2.0f;
			// Height band is scale times 5, the type's radius; p.y is 0, so y lies within half the
			// band above or below the plane.
			float h = scale * h5;
			float y = p.y + randp() * h - 0.5f * h;

			ASSERT_EQ(laid->getSectorAsteroidIndex(s, j), i);
			ASSERT_TRUE(same(laid->getAsteroidPos(i), {p.x, y, p.z})) << i;
			ASSERT_EQ(laid->getAsteroidOreType(i), oreKind) << i;
			ASSERT_TRUE(same(laid->getAsteroidNormal(i), n)) << i;
			ASSERT_TRUE(same(laid->getAsteroidRotation(i), rot)) << i;
			ASSERT_EQ(laid->getAsteroidScale(i), scale) << i;
			// HP is scale times 250, truncated: scale 1.2 gives 300.
			ASSERT_EQ(laid->getAsteroidHP(i), static_cast<int>(scale * 250.0f)) << i;
			ASSERT_TRUE(same(laid->getAsteroidRotationVelocity(i), {sx, 0, sz})) << i;
		}
	}
	EXPECT_EQ(getRNG(), after);
	// Sectors are 1.5 times the spacing of neighbouring centres, so adjacent sectors overlap.
	EXPECT_FLOAT_EQ(laid->getSectorSize(), 1.5f * distance(laid->getSectorPos(0), laid->getSectorPos(1)));
}

TEST_F(BeltTest, GettersAtTheEdges)
{
	// A system without a belt.
	EXPECT_EQ(belt->getNumAsteroids(), 0);
	// Before initField the belt still reports its 36 sectors of 75 but no asteroids, and
	// processing, drawing and hitting must all return quietly.
	EXPECT_EQ(belt->getNumSectors(), 36);
	EXPECT_EQ(belt->getAsteroidsPerSector(), 75);
	for (int s = 0; s < 36; s++)
	{
		EXPECT_FALSE(belt->isSectorActive(s));
		EXPECT_EQ(belt->getSectorAsteroidHP(s, 0), 0);
	}
	belt->process(1000);
	belt->drawSpaceFlight();
	belt->hitSectorAsteroid(0, 0, 10, 1);
	EXPECT_TRUE(belt->chunks.empty());

	auto b = layOut(5);
	struct Case
	{
		int s, j;
		bool inside;
	};
	// Valid sector indices are 0 to 35 and rock indices 0 to 74; one past either end, or -1, must
	// give index -1, size 0, HP 0 and a zero position.
	const Case cases[] = {{0, 0, true}, {35, 74, true}, {36, 0, false}, {-1, 0, false}, {0, 75, false}, {0, -1, false}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(b->getSectorAsteroidIndex(c.s, c.j) >= 0, c.inside) << c.s << "," << c.j;
		EXPECT_EQ(b->getSectorAsteroidSize(c.s, c.j) > 0.0f, c.inside);
		EXPECT_EQ(b->getSectorAsteroidHP(c.s, c.j) > 0, c.inside);
		EXPECT_EQ(same(b->getSectorAsteroidPos(c.s, c.j), {0, 0, 0}), !c.inside);
	}
	EXPECT_TRUE(same(b->getSectorPos(36), {0, 0, 0}));
	EXPECT_TRUE(same(b->getSectorPos(-1), {0, 0, 0}));
	EXPECT_FALSE(b->isSectorActive(36));

	// The flight-plane place drops the height; the size is radius × scale.
	int i = b->getSectorAsteroidIndex(3, 4);
	// getSectorAsteroidPos gives the flight-plane place: same x and z, height 0.
	EXPECT_NE(b->getAsteroidPos(i).y, 0.0f);
	EXPECT_EQ(b->getSectorAsteroidPos(3, 4).y, 0.0f);
	EXPECT_EQ(b->getSectorAsteroidPos(3, 4).x, b->getAsteroidPos(i).x);
	// 5 is the maximum radius of asteroid type 0.
	EXPECT_FLOAT_EQ(b->getSectorAsteroidSize(3, 4), 5.0f * b->getAsteroidScale(i));
	// 2700 is one past the last asteroid and -1 is below the first; both calls must simply return.
	b->respawnAsteroid(2700);
	b->respawnAsteroid(-1);
}

TEST_F(BeltTest, AnAsteroidBurstsIntoOreAndGrowsBack)
{
	ZPHExplosionManager explosions(vyx.get());
	explosions.loadExplosions();
	game->setExplosionManager(&explosions);
	auto b = layOut(11);
	const int s = 2, j = 9;
	const int i = b->getSectorAsteroidIndex(s, j);
	const int hp = b->getAsteroidHP(i);
	const float scale = b->getAsteroidScale(i);
	const point3df where = b->getAsteroidPos(i);
	// The shooter with id 42 mines at 0.8, which sets how many chunks a burst drops.
	b->yields[42] = 0.8f;

	// One point short of its HP: the rock stands at 1 HP, with no chunks and no explosion.
	b->hitSectorAsteroid(s, j, hp - 1, 42);
	EXPECT_EQ(b->getAsteroidHP(i), 1);
	EXPECT_TRUE(b->chunks.empty());
	EXPECT_EQ(explosions.getNumActive(), 0);
	b->hitSectorAsteroid(s, j, 1, 42);
	EXPECT_EQ(b->getAsteroidHP(i), 0);
	ASSERT_EQ(explosions.getNumActive(), 1);
	EXPECT_FLOAT_EQ(explosions.getScale(0), 20.0f * scale) << "size 20 x scale";
	// A burst rock waits 300 seconds before regrowing.
	EXPECT_FLOAT_EQ(b->getAsteroidRespawn(i), 300.0f);
	ASSERT_EQ(static_cast<int>(b->chunks.size()), KXAsteroidManager::chunkCount(scale, 0.8f));
	for (const Chunk& c : b->chunks)
	{
		EXPECT_EQ(c.contents, (std::vector<int>{2, b->getAsteroidOreType(i), 0, 1}));
		EXPECT_TRUE(same(c.pos, {where.x, 0, where.z}));
		// Chunks start on the plane under the rock and fly off at speed 5 within the plane,
		// spinning only about x and z.
		EXPECT_NEAR(magnitude(c.vel), 5.0f, 1e-4f);
		EXPECT_EQ(c.vel.y, 0.0f);
		EXPECT_GE(c.spin.x, 0.0f);
		EXPECT_LE(c.spin.z, 45.0f);
		EXPECT_EQ(c.spin.y, 0.0f);
		EXPECT_EQ(c.decay, 3600.0f);
	}
	// A burst asteroid takes no more hits.
	b->hitSectorAsteroid(s, j, 10, 42);
	EXPECT_EQ(b->getAsteroidHP(i), 0);
	EXPECT_EQ(static_cast<int>(b->chunks.size()), KXAsteroidManager::chunkCount(scale, 0.8f));

	// A shooter that is gone mines with yield 0.
	const int other = b->getSectorAsteroidIndex(s, j + 1);
	// Id 999 has no entry in yields, so this burst drops chunkCount at yield 0.
	b->hitSectorAsteroid(s, j + 1, 1000, 999);
	EXPECT_EQ(static_cast<int>(b->chunks.size()), KXAsteroidManager::chunkCount(scale, 0.8f) +
													  KXAsteroidManager::chunkCount(b->getAsteroidScale(other), 0));

	// 299.5 seconds of world time: still gone; half a second more: back, at
	// the same place on the plane with a new size.
	for (int k = 0; k < 599; k++)
	{
		b->process(500);
	}
	EXPECT_EQ(b->getAsteroidHP(i), 0);
	b->process(500);
	EXPECT_GT(b->getAsteroidHP(i), 0);
	EXPECT_EQ(b->getAsteroidHP(i), static_cast<int>(b->getAsteroidScale(i) * 250.0f));
	EXPECT_EQ(b->getAsteroidRespawn(i), 0.0f);
	EXPECT_EQ(b->getAsteroidPos(i).x, where.x);
	EXPECT_EQ(b->getAsteroidPos(i).z, where.z);
	EXPECT_NE(b->getAsteroidScale(i), scale);
	// The regrown rock keeps its x and z, but its height is drawn again within half of 5 times its
	// new scale.
	EXPECT_LE(std::fabs(b->getAsteroidPos(i).y), 0.5f * 5.0f * b->getAsteroidScale(i));

	// A jump of 600 s regrows every burst asteroid at once.
	auto c = layOut(12);
	// Bursts rocks (0,0) through (9,9); 100 seconds of processing and a 600-second jump together
	// exceed the 300-second wait.
	for (int k = 0; k < 10; k++)
	{
		c->hitSectorAsteroid(k, k, 1000, 0);
	}
	c->process(100000);
	c->advanceState(600);
	for (int k = 0; k < 10; k++)
	{
		EXPECT_GT(c->getSectorAsteroidHP(k, k), 0) << k;
	}
}

TEST_F(BeltTest, NearAsteroidsSpinAndFarOnesRest)
{
	auto b = layOut(13);
	// The player sits at sector 0's centre; sector 18 is 180 degrees round the belt, the farthest
	// sector.
	b->player = b->getSectorPos(0);
	const int near = b->getSectorAsteroidIndex(0, 0);
	const int far = b->getSectorAsteroidIndex(18, 0);
	point3df nearBefore = b->getAsteroidRotation(near);
	point3df farBefore = b->getAsteroidRotation(far);
	b->process(1000);
	point3df spin = b->getAsteroidRotationVelocity(near);
	// One second of processing adds one second of spin to a near rock, wrapped by clampAngle.
	EXPECT_FLOAT_EQ(b->getAsteroidRotation(near).x, clampAngle(nearBefore.x + spin.x));
	EXPECT_FLOAT_EQ(b->getAsteroidRotation(near).z, clampAngle(nearBefore.z + spin.z));
	EXPECT_TRUE(same(b->getAsteroidRotation(far), farBefore));
}

TEST_F(BeltTest, TheBeltSurvivesASaveAndDamagedRecordsAreRefused)
{
	auto b = layOut(21);
	// Bursts rock (4,4), then lets 2 seconds pass, so its saved respawn time is 298.
	b->hitSectorAsteroid(4, 4, 1000, 0);
	b->process(2000);
	ObjectBlob saved;
	b->saveState(&saved);
	EXPECT_EQ(saved.getDataLength("asteroidHP"), 2700);
	// The positions item holds three times as many values as there are asteroids.
	EXPECT_EQ(saved.getDataLength("asteroids"), 8100);
	EXPECT_EQ(saved.getDataType("asteroidRotation"), D_POINT3DF);
	EXPECT_EQ(saved.getDataLength("sectorAsteroids"), 36);
	int firsts[36];
	saved.getData("sectorAsteroids", firsts);
	EXPECT_EQ(firsts[0], 0);
	// Each sector's first asteroid index is 75 times the sector number.
	EXPECT_EQ(firsts[35], 35 * 75);
	std::vector<char> image = saved.saveBlob();

	auto restored = layOut(21);
	ObjectBlob record;
	// The record goes through a byte image and back, as a save file would.
	ASSERT_TRUE(record.loadBlob(image.data(), static_cast<int>(image.size())));
	restored->loadState(&record);
	const int i = b->getSectorAsteroidIndex(4, 4);
	EXPECT_EQ(restored->getAsteroidHP(i), 0);
	EXPECT_FLOAT_EQ(restored->getAsteroidRespawn(i), 298.0f);
	for (int k = 0; k < 2700; k += 97)
	{
		EXPECT_TRUE(same(restored->getAsteroidRotation(k), b->getAsteroidRotation(k)));
	}

	// A belt of another size: the record is ignored with a message.
	auto empty = makeBelt();
	testing::internal::CaptureStdout();
	empty->loadState(&record);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("ignored"), std::string::npos);
	EXPECT_EQ(empty->getNumAsteroids(), 0);

	// An item of the wrong length is not copied; the others are.
	auto fresh = layOut(21);
	const int before = fresh->getAsteroidHP(i);
	ObjectBlob bad;
	// The count matches, but the HP item holds 100 values instead of 2700: HP must stay untouched
	// while the respawn times are copied.
	const int count = 2700;
	std::vector<int> shortHP(100, 0);
	std::vector<float> respawn(2700, 5.0f);
	bad.addData("numAsteroids", &count, D_INT, 1);
	bad.addData("asteroidHP", shortHP.data(), D_INT, 100);
	bad.addData("asteroidRespawn", respawn.data(), D_FLOAT, 2700);
	testing::internal::CaptureStdout();
	fresh->loadState(&bad);
	EXPECT_NE(testing::internal::GetCapturedStdout().find("asteroidHP"), std::string::npos);
	EXPECT_EQ(fresh->getAsteroidHP(i), before);
	EXPECT_EQ(fresh->getAsteroidRespawn(i), 5.0f);
	EXPECT_EQ(fresh->getNumAsteroids(), 2700);
}

TEST_F(BeltTest, NearSectorsDrawInDetailAndFarOnesAsPoints)
{
	auto b = layOut(31);
	// A light at the belt's centre with constant attenuation, so rocks are lit however far out
	// they are.
	VYXLight* light = new VYXLight();
	light->setAttenuation(1, 0, 0);
	light->setPos(0, 0, 0);
	vyx->addLight(light);
	// The eye just above the belt, looking along it.
	const point3df eye = rotate({0, 0, RADIUS}, vec_y, 2.0f) + point3df{0, 30, 0};
	// The player under the eye, on the plane, decides which sectors are drawn in detail.
	b->player = {eye.x, 0, eye.z};
	vyx->getCamera()->setAngle(10, 0, 0);
	vyx->getCamera()->setPos(eye * -1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	b->drawSpaceFlight();
	glFinish();
	keepRender("belt-near", WIDTH, HEIGHT);
	int activeSectors = 0;
	for (int s = 0; s < 36; s++)
	{
		activeSectors += b->isSectorActive(s) ? 1 : 0;
	}
	// Only the sectors round the eye, between 2 and 4 of them, become active; the far side stays
	// inactive.
	EXPECT_GE(activeSectors, 2);
	EXPECT_LE(activeSectors, 4);
	EXPECT_TRUE(b->isSectorActive(0));
	EXPECT_FALSE(b->isSectorActive(18));
	int lit = 0;
	std::vector<unsigned char> px = readPixels(0, 0, WIDTH, HEIGHT);
	for (size_t k = 0; k < px.size(); k += 3)
	{
		// Pixels come back as three bytes each; one counts as lit when its channels add up to more
		// than 60.
		lit += px[k] + px[k + 1] + px[k + 2] > 60 ? 1 : 0;
	}
	EXPECT_GT(lit, 200) << "rocks in view";
}
