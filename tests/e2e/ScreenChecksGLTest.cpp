// ScreenChecksGLTest.cpp
// The end-to-end tests read the game's screen through the checks of
// tests/e2e/lib.sh: is the console open, is this the pause page, is the ring
// up. Here those checks read pictures of the real game, drawn by the flight
// manager as the player sees them, at places whose view is bright, dark or
// busy behind what a check looks for (a bright nebula, the star's glare, a
// planet or the station close up, the dark sky). Each check must tell the
// thing it looks for from everything else the game shows there, at every
// place. With VANTREL_RENDER_DIR set the pictures are kept there as PNGs.
#include "Config/KeyboardConfig.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipObject.h"
#include "KX/KXSpaceflightManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStarSystemManager.h"
#include "KX/KXStationManager.h"
#include "KX/KXSystemShips.h"
#include "Menus/GUIRadialMenu.h"
#include "VYXObject.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "support/FlightGLTest.h"
#include "support/GLTestWindow.h"
#include "support/TempDir.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int W = FlightGLTest::W;
constexpr int H = FlightGLTest::H;
constexpr float DEGREES = 3.14159265f / 180.0f;

const std::string LIB = std::string(VANTREL_TEST_DATA_DIR) + "/../e2e/lib.sh";
const std::string PICTURES = std::string(VANTREL_TEST_DATA_DIR) + "/pictures";

// A check of the library and what it must say: a line of bash run in the
// folder of the pictures, each named after what it shows ("console.ppm").
struct Reading
{
	std::string check;
	bool reads;
};

// Runs the readings in one bash that has sourced the library, in folder;
// each one's exit status, 0 for true.
std::vector<int> runReadings(const std::string& folder, const std::vector<Reading>& readings)
{
	std::ostringstream script;
	script << "source '" << LIB << "'\nWORK_DIR='" << folder << "/work'\nmkdir -p \"$WORK_DIR\"\ncd '" << folder
		   << "'\n";
	// A reading of two pictures: the console's log has changed from the
	// picture $1 to the picture $2.
	script << "log_changed_since() { console_log \"$1\" \"$WORK_DIR/log-before.png\"; "
			  "console_log_changed \"$2\" \"$WORK_DIR/log-before.png\"; }\n";
	for (size_t i = 0; i < readings.size(); i++)
	{
		script << "( " << readings[i].check << " ) >/dev/null 2>&1; echo \"" << i << " $?\"\n";
	}
	const std::string path = folder + "/readings.sh";
	FILE* file = std::fopen(path.c_str(), "w");
	if (!file)
	{
		return {};
	}
	std::fputs(script.str().c_str(), file);
	std::fclose(file);

	std::vector<int> status(readings.size(), -1);
	FILE* out = popen(("bash '" + path + "'").c_str(), "r");
	if (!out)
	{
		return status;
	}
	std::array<char, 256> line{};
	while (std::fgets(line.data(), static_cast<int>(line.size()), out))
	{
		size_t i = 0;
		int s = -1;
		if (std::sscanf(line.data(), "%zu %d", &i, &s) == 2 && i < status.size())
		{
			status[i] = s;
		}
	}
	pclose(out);
	return status;
}

void expectReadings(const std::string& where, const std::string& folder, const std::vector<Reading>& readings)
{
	const std::vector<int> status = runReadings(folder, readings);
	ASSERT_EQ(status.size(), readings.size());
	for (size_t i = 0; i < readings.size(); i++)
	{
		ASSERT_NE(status[i], -1) << where << ": " << readings[i].check << " did not run";
		EXPECT_EQ(status[i] == 0, readings[i].reads)
			<< where << ": '" << readings[i].check << "' reads " << (status[i] == 0 ? "true" : "false");
	}
}

// The back buffer as a binary PPM, rows from the top as a screenshot has them.
void writePicture(const std::string& path)
{
	const std::vector<unsigned char> px = readPixels(0, 0, W, H);
	FILE* file = std::fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr) << path;
	std::fprintf(file, "P6\n%d %d\n255\n", W, H);
	for (int y = H - 1; y >= 0; y--)
	{
		std::fwrite(&px[static_cast<size_t>(3 * W * y)], 1, 3 * W, file);
	}
	std::fclose(file);
}

// Where the ship is put and where it looks, in the start system.
struct Place
{
	const char* name;
	// What the ship looks at: -1 nothing (it stays where a new game puts it),
	// 0 the star, 1-4 a planet, 5 the station.
	int target;
	// How far from it, along the bearing from where a new game starts.
	float distance;
	// The nose turned (positive: left) off the target, or off the start's
	// heading.
	float look;
	// Whether the station is in docking range there (and so the boost
	// gives way).
	bool dockable;
};

const Place PLACES[] = {
	{"bright_nebula", -1, 0.0f, 300.0f, false},  {"dark_sky", -1, 0.0f, 135.0f, false},
	{"star_glare", 0, 1000.0f, 0.0f, false},     {"star_top_right", 0, 600.0f, 35.0f, false},
	{"star_top_left", 0, 600.0f, -35.0f, false}, {"star_filling", 0, 120.0f, -15.0f, false},
	{"planet_close", 3, 100.0f, 0.0f, false},    {"station_hull", 5, 40.0f, 0.0f, true},
};

// A place is named by its name in the test's output.
void PrintTo(const Place& place, std::ostream* out)
{
	*out << place.name;
}

class ScreenChecksGLTest : public FlightGLTest
{
protected:
	void tap(int action)
	{
		key(TQE_KEYDOWN, action);
		key(TQE_KEYUP, action);
	}
	// A click at window pixel (x, y), y from the top, as xdotool clicks.
	void clickWindow(int x, int y) { click(x, H - y); }
	void clickOption(int option)
	{
		GUIRadialMenu* menu = flight->getShipMenu();
		const point2df icon = menu->getOptionPos(option);
		click(static_cast<int>(icon.x), static_cast<int>(icon.y));
	}
	void openRing()
	{
		const point2di centre = flight->getShipMenu()->getPos();
		click(centre.x, centre.y);
	}
	// The picture of what the game shows now, named for it.
	void shot(const std::string& name)
	{
		quietFrames(1, 20);
		writePicture(folder.path(name + ".ppm"));
		names.push_back(name);
	}
	// Keeps the pictures as PNGs for a person to look at, with
	// VANTREL_RENDER_DIR set.
	void keepPictures(const std::string& prefix) const
	{
		const char* dir = std::getenv("VANTREL_RENDER_DIR");
		for (const std::string& name : dir ? names : std::vector<std::string>())
		{
			const std::string command =
				"convert '" + folder.path(name + ".ppm") + "' '" + dir + "/" + prefix + "-" + name + ".png'";
			EXPECT_EQ(std::system(command.c_str()), 0) << command;
		}
	}

	// The ship at rest at (x, z), its nose along yaw degrees (0: +z).
	void putShip(float x, float z, float yaw)
	{
		KXShipObject* player = flight->getPlayerShip();
		VYXObject* ship = player->getShipObject();
		ship->setPos(point3df{x, 0.0f, z});
		player->setShipAngle(180.0f - yaw);
		ship->setAngle(0.0f, yaw, 0.0f);
		ZPHObjectPhysics* physics = getGameManager()->getPhysicsManager();
		physics->updateObjectPosition(ship);
		physics->setObjectVelocity(ship, point3df{0.0f, 0.0f, 0.0f});
		// The chase camera catches up.
		quietFrames(20, 50);
	}
	void goTo(const Place& place)
	{
		VYXObject* ship = flight->getPlayerShip()->getShipObject();
		const point3df start = *ship->getPos();
		if (place.target < 0)
		{
			putShip(start.x, start.z, ship->getAngle()->y + place.look);
			return;
		}
		KXStarSystem* system = getGameManager()->getSystemManager()->getCurrentSystem();
		const point3df at = place.target <= 4 ? system->getBody(place.target)->getPosition()
											  : *system->getStations()->getStation(0)->getPos();
		const float bearing = std::atan2(start.x - at.x, start.z - at.z);
		const float dx = std::sin(bearing) * place.distance;
		const float dz = std::cos(bearing) * place.distance;
		putShip(at.x + dx, at.z + dz, std::atan2(-dx, -dz) / DEGREES + place.look);
	}

	// Each thing the checks look for, shown over the place's view, and the
	// view without it; a picture each.
	void picturesInFlight()
	{
		shot("flight");
		typed('`', '~');
		quietFrames(3, 50);
		shot("console");
		for (char c : std::string("givecredits 5"))
		{
			typed(c, c);
		}
		quietFrames(3, 50);
		shot("console-typed");
		typed(13, 13);
		quietFrames(3, 50);
		shot("console-ran");
		typed(27, 27);
		quietFrames(3, 50);

		openRing();
		shot("ring");
		clickOption(0);
		shot("shipmenu");
		clickWindow(320, 240);
		shot("cargo");
		clickWindow(955, 684);
		clickWindow(640, 240);
		shot("missions");
		clickWindow(957, 699);
		clickWindow(1244, 36);

		tap(C_KEY_PAUSE);
		settle();
		shot("pause");
		clickWindow(640, 288);
		shot("save");
		clickWindow(1120, 684);
		clickWindow(640, 432);
		shot("options");
		clickWindow(940, 675);
		clickWindow(640, 144);

		openRing();
		clickOption(2);
		shot("starmap");
		clickWindow(1256, 24);
		openRing();
		clickOption(1);
		shot("systemmap");
		clickWindow(1256, 24);
		quietFrames(10, 50);

		// A ship just ahead, targeted (the target panel top right), and a
		// course plotted to a neighbouring star (the jump drive's lines
		// beside the panel).
		VYXObject* ship = flight->getPlayerShip()->getShipObject();
		const float yaw = ship->getAngle()->y * DEGREES;
		const point3df at = *ship->getPos();
		getGameManager()->getSystemShips()->addShip(
			1, point3df{at.x + 80.0f * std::sin(yaw), 0.0f, at.z + 80.0f * std::cos(yaw)});
		KXStarMapManager* galaxy = getGameManager()->getStarMapManager();
		galaxy->setSelectedSystem((galaxy->getCurrentSystem() + 1) % galaxy->getNumStars());
		galaxy->plotCourseToSelectedStar();
		key(TQE_KEYDOWN, C_KEY_TARGET_NEXT);
		settle(6, 50);
		key(TQE_KEYUP, C_KEY_TARGET_NEXT);
		settle(10, 50);
		shot("target");

		// Last, as it flies the ship away: the slipstream, read on the speed
		// line, then the boost let go and the ship coasting.
		tap(C_KEY_SLIPSTREAM);
		quietFrames(10, 50);
		shot("slipstream");
		quietFrames(10, 50);
		shot("slipstream-later");
		tap(C_KEY_SLIPSTREAM);
		quietFrames(40, 50);
		shot("coasting");
	}

	TempDir folder;
	std::vector<std::string> names;
};

class ScreenChecksAtPlaceGLTest : public ScreenChecksGLTest, public testing::WithParamInterface<Place>
{
};

} // namespace

TEST_P(ScreenChecksAtPlaceGLTest, EachCheckTellsWhatItLooksForFromTheRest)
{
	const Place& place = GetParam();
	startFlight();
	goTo(place);
	picturesInFlight();
	keepPictures(place.name);
	ASSERT_FALSE(HasFatalFailure());

	// What the game shows at the place, and which check must find it.
	std::vector<Reading> readings = {
		// The flight HUD, and flight with nothing over it.
		{"hud_shown flight.ppm", true},
		{"weapon_slot_ready flight.ppm", true},
		{"is_main_menu flight.ppm", false},
		{"in_flight flight.ppm", true},
		{"in_flight ring.ppm", false},
		{"in_flight shipmenu.ppm", false},
		{"in_flight cargo.ppm", false},
		{"in_flight missions.ppm", false},
		// The console: open with its prompt, closed without it, and its log
		// grown by a line once a line has run (not while it is typed).
		{"console_open console.ppm", true},
		{"console_open console-ran.ppm", true},
		{"console_open flight.ppm", false},
		{"console_closed flight.ppm", true},
		{"console_closed console.ppm", false},
		{"log_changed_since console.ppm console-ran.ppm", true},
		{"log_changed_since console.ppm console-typed.ppm", false},
		// The ship menu's ring round the ship, its dock option lit only in
		// the station's range.
		{"ring_shown ring.ppm", true},
		{"ring_shown flight.ppm", false},
		{"ring_shown shipmenu.ppm", false},
		{"ring_gone flight.ppm", true},
		{"ring_option_lit ring.ppm dock", place.dockable},
		// The ship menu page and its cells' pages.
		{"ship_menu_page shipmenu.ppm", true},
		{"ship_menu_page flight.ppm", false},
		{"ship_menu_page ring.ppm", false},
		{"ship_menu_page cargo.ppm", false},
		{"ship_menu_cell_page cargo.ppm", true},
		{"ship_menu_cell_page missions.ppm", true},
		{"ship_menu_cell_page shipmenu.ppm", false},
		{"ship_menu_cell_page flight.ppm", false},
		{"cell_page_texts flight.ppm", false},
		{"cell_page_texts ring.ppm", false},
		// The pause page and the save page over the paused view.
		{"is_pause_page pause.ppm", true},
		{"is_pause_page flight.ppm", false},
		{"is_pause_page save.ppm", false},
		{"is_not_pause_page flight.ppm", true},
		{"is_save_page save.ppm", true},
		{"is_save_page pause.ppm", false},
		{"is_options_page options.ppm", true},
		{"is_options_page pause.ppm", false},
		{"is_options_page save.ppm", false},
		{"is_options_page flight.ppm", false},
		// The star map and the system map, opened over the ring.
		{"is_star_map starmap.ppm", true},
		{"is_star_map ring.ppm", false},
		{"is_star_map systemmap.ppm", false},
		// The target panel and the jump drive's line, top right.
		{"target_panel_shown target.ppm", true},
		{"target_panel_shown target.ppm flight.ppm", true},
		{"target_panel_shown flight.ppm", false},
		{"jump_line_shown target.ppm", true},
		{"jump_line_shown flight.ppm", false},
		// The station's header bar is never read into flight.
		{"is_station_header flight.ppm", false},
		{"is_station_header ring.ppm", false},
	};
	if (!place.dockable)
	{
		// The speed line: "Slipstream" read against the line at rest, the
		// same a moment later while the ship streams on, and a speed again
		// once the boost has wound down.
		readings.push_back({"speed_lines_differ flight.ppm slipstream.ppm 30", true});
		readings.push_back({"speed_lines_differ slipstream.ppm slipstream-later.ppm 10", false});
		readings.push_back({"speed_lines_differ slipstream.ppm coasting.ppm 30", true});
	}
	expectReadings(place.name, folder.path("."), readings);
}

INSTANTIATE_TEST_SUITE_P(Places, ScreenChecksAtPlaceGLTest, testing::ValuesIn(PLACES),
						 [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// The screens before flight and after docking: the title over the turning
// galaxy, "Main" over it, and the station hub, which stand in for the view
// where no flight is.
TEST_F(ScreenChecksGLTest, ScreensAroundFlight)
{
	settle();
	shot("title");
	click(W / 2, H / 2);
	shot("main");
	click(W / 2, 540);
	ASSERT_EQ(currentPageName(), "Home");
	settle(30, 50);
	shot("flight");
	dockAtStationZero();
	settle();
	shot("hub");
	keepPictures("around");
	ASSERT_FALSE(HasFatalFailure());

	expectReadings("around flight", folder.path("."),
				   {
					   {"is_title title.ppm", true},
					   {"is_title main.ppm", false},
					   {"is_title flight.ppm", false},
					   {"is_main_menu main.ppm", true},
					   {"is_main_menu title.ppm", false},
					   {"is_main_menu flight.ppm", false},
					   {"hud_shown flight.ppm", true},
					   {"hud_shown title.ppm", false},
					   {"hud_shown main.ppm", false},
					   {"hud_shown hub.ppm", false},
					   {"is_station_header hub.ppm", true},
					   {"is_station_header flight.ppm", false},
				   });
}

// A screenshot of a real run, where the old reading of the panel's
// brightness took the open console over a bright nebula for closed.
TEST(ScreenChecksPicturesTest, ConsoleOverABrightNebulaReadsOpen)
{
	TempDir folder;
	expectReadings("a kept screenshot", folder.path("."),
				   {{"console_open '" + PICTURES + "/console-open-over-nebula.png'", true}});
}
