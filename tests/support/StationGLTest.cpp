// StationGLTest.cpp
#include "support/StationGLTest.h"

#include "Config/confighelper.h"
#include "GUIPage.h"
#include "KX/KXGameManager.h"
#include "KX/KXPlayerManager.h"
#include "KX/KXStarSystem.h"

std::unique_ptr<TempConfigHome> StationGLTest::galaxyHome;
std::unique_ptr<KXStarMapManager> StationGLTest::galaxy;

// The galaxy is built once per suite, after its own temporary config home, so that whatever the
// galaxy reads or writes lands in that folder.
void StationGLTest::SetUpTestSuite()
{
	galaxyHome = std::make_unique<TempConfigHome>();
	testing::internal::CaptureStdout();
	galaxy = std::make_unique<KXStarMapManager>(nullptr);
	testing::internal::GetCapturedStdout();
}

void StationGLTest::TearDownTestSuite()
{
	// The galaxy goes before the folder it may use.
	galaxy.reset();
	galaxyHome.reset();
}

void StationGLTest::SetUp()
{
	// If the base set-up failed, ASSERT_NO_FATAL_FAILURE returns from SetUp early and leaves gm
	// null, which TearDown checks for.
	ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
	// The previous global config is kept so that TearDown can put it back before this config is
	// freed.
	previousConfig = getConfigManager();
	config = std::make_unique<ConfigManager>();
	config->initFonts();
	setConfigManager(config.get());
	world = std::make_unique<ShipWorld>();
	world->withShips();
	gm = world->gm.get();
	testing::internal::CaptureStdout();
	gm->setStarMapManager(galaxy.get());
	systems = std::make_unique<KXStarSystemManager>(&scene);
	gm->setSystemManager(systems.get());
	// Each per-star store is sized for NUM_STARS stars.
	markets = std::make_unique<KXShipEquipmentMarketManager>(NUM_STARS);
	storage = std::make_unique<KXStationStorageManager>(NUM_STARS);
	parked = std::make_unique<KXStationShipStorageManager>(NUM_STARS);
	boards = std::make_unique<KXSystemMissionManager>(NUM_STARS);
	missions = std::make_unique<KXMissionManager>();
	gm->setStationEquipmentMarketManager(markets.get());
	gm->setStationStorageManager(storage.get());
	gm->setStationShipStorageManager(parked.get());
	gm->setSystemMissionManager(boards.get());
	gm->setMissionManager(missions.get());
	systems->setPlayerSystemActive();
	const bool generated = systems->generateSystem(OSIWA, "Osiwa");
	// Generation output is kept only so that it can be shown if generating Osiwa fails.
	const std::string out = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(generated) << out;
	system = systems->getCurrentSystem();
	testing::internal::CaptureStdout();
	// The market is updated only once the current system exists.
	gm->updateSystemMarket();
	ui = std::make_unique<GUIPageManager>(&scene);
	hub = std::make_unique<KXStationViewManager>(&scene, ui.get());
	gm->setStationViewManager(hub.get());
	hub->init();
	testing::internal::GetCapturedStdout();
}

void StationGLTest::TearDown()
{
	// The screens go first, then the stores; world goes last of these because it owns gm, with
	// which the stores and screens were registered.
	hub.reset();
	ui.reset();
	// The parked lists go while the system ships still own the player's ship.
	if (gm)
	{
		gm->setStationShipStorageManager(nullptr);
		parked.reset();
		gm->setSystemManager(nullptr);
	}
	systems.reset();
	missions.reset();
	boards.reset();
	parked.reset();
	storage.reset();
	markets.reset();
	world.reset();
	setConfigManager(previousConfig);
	config.reset();
}

void StationGLTest::settle()
{
	// 120 frames of FRAME_MS (1000 / 60 ms each) make two seconds.
	for (int i = 0; i < 120; i++)
	{
		ui->process(FRAME_MS);
	}
}

bool StationGLTest::click(int x, int yUp)
{
	// The page manager's mouse calls measure y down from the top: in a context 720 high, yUp 100
	// becomes 620.
	const int yTop = ui->getContextH() - yUp;
	// The release is sent only when the press was taken.
	return ui->mouseDown(x, yTop, 0) && ui->mouseUp(x, yTop, 0);
}

std::string StationGLTest::currentPageName() const
{
	return ui->getPage(ui->getCurrentPage())->getName();
}

int StationGLTest::credits() const
{
	return gm->getPlayerManager()->getCredits();
}
