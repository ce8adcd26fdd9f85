// ZPHPlayerShipTest.cpp
// The arcade ".ship" reader on small files, and the shipped fighters' files.
#include "Support/texthelper.h"
#include "ZPH/ZPHPlayerShip.h"
#include "ZPH/arcadehelper.h"
#include "linuxhelper.h"
#include "support/HomeTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Writes the given text to a temporary file under the home folder and reads it with a fresh
// ZPHPlayerShip, keeping the reader's result in ok and everything it printed in output, so each
// test can check fields and printout together.
struct Read
{
	explicit Read(const std::string& text)
	{
		EXPECT_TRUE(dir.write("f.ship", text));
		testing::internal::CaptureStdout();
		// dir.rel gives the file's path relative to the home folder, and loadFromHomeDir turns it
		// into the path the reader opens; the reader maps the model, texture and engine values the
		// same way, as the checks below show.
		ok = ship.readShipFile(loadFromHomeDir(dir.rel("f.ship").c_str()).c_str());
		output = testing::internal::GetCapturedStdout();
	}
	HomeTempDir dir;
	ZPHPlayerShip ship;
	bool ok = false;
	std::string output;
};

// The 24 keys every shipped fighter file must carry exactly once; checked against each file's
// parsed lines below.
const char* const KEYS[] = {"model",       "texture",     "enginetexture",   "scale",       "maxvelocity",
							"maxacceleration", "maxturnrate", "guntype",       "gunpos",      "enginepos",
							"enginecolor", "enginescale", "enginezadjust",   "missiletype", "shields",
							"hull",        "energy",      "description",     "name",        "shortname",
							"manufacturer", "shortmanufacturer", "length", "wingspan"};
} // namespace

TEST(ZPHPlayerShip, ReadsEveryKey)
{
	// One comment line, then every key once; gunpos holds two points split by ';', which becomes
	// two guns.
	Read r("# a fighter\n"
		   "name=Test Fighter\nshortname=Test\nmanufacturer=Makers Guild\nshortmanufacturer=Makers\n"
		   "description=Fast, light.\nmodel=/m/f.vyx\ntexture=/m/f.tga\nenginetexture=/e/\n"
		   "scale=0.5,0.5,0.5\nmaxvelocity=30.5\nmaxacceleration=12\nmaxturnrate=150\nguntype=3\n"
		   "gunpos=1,0,2;-1,0,2\nmissiletype=2\nenginepos=0,0,-1\nenginecolor=1,0.5,0.25\n"
		   "enginescale=0.2,1,0.9\nenginezadjust=-0.1\nshields=70\nhull=80\nenergy=90\nlength=25.5\nwingspan=20\n");
	ASSERT_TRUE(r.ok);
	const ZPHPlayerShip& s = r.ship;
	EXPECT_STREQ(s.getName(), "Test Fighter");
	EXPECT_STREQ(s.getShortName(), "Test");
	EXPECT_STREQ(s.getManufacturer(), "Makers Guild");
	EXPECT_STREQ(s.getShortManufacturer(), "Makers");
	EXPECT_STREQ(s.getDescription(), "Fast, light.");
	EXPECT_EQ(s.getModelFile(), loadFromHomeDir("/m/f.vyx"));
	EXPECT_EQ(s.getTextureFile(), loadFromHomeDir("/m/f.tga"));
	EXPECT_EQ(s.getEngineFolder(), loadFromHomeDir("/e/"));
	EXPECT_FLOAT_EQ(s.getScale().y, 0.5f);
	EXPECT_FLOAT_EQ(s.getMaxVelocity(), 30.5f);
	EXPECT_FLOAT_EQ(s.getMaxAcceleration(), 12.0f);
	EXPECT_FLOAT_EQ(s.getMaxTurnRate(), 150.0f);
	EXPECT_EQ(s.getGunType(), 3);
	ASSERT_EQ(s.getNumGuns(), 2);
	EXPECT_FLOAT_EQ(s.getGunPos(1).x, -1.0f);
	EXPECT_EQ(s.getMissileType(), 2);
	ASSERT_EQ(s.getNumEngines(), 1);
	EXPECT_FLOAT_EQ(s.getEnginePos(0).z, -1.0f);
	EXPECT_FLOAT_EQ(s.getEngineColor().z, 0.25f);
	EXPECT_FLOAT_EQ(s.getEngineScale().z, 0.9f);
	EXPECT_FLOAT_EQ(s.getEngineZAdjust(), -0.1f);
	EXPECT_EQ(s.getMaxShields(), 70);
	EXPECT_EQ(s.getMaxHull(), 80);
	EXPECT_EQ(s.getMaxEnergy(), 90);
	EXPECT_FLOAT_EQ(s.getLength(), 25.5f);
	EXPECT_FLOAT_EQ(s.getWingspan(), 20.0f);
	// Points outside the lists are the zero vector.
	for (point3df p : {s.getGunPos(-1), s.getGunPos(2), s.getEnginePos(1)})
	{
		EXPECT_EQ(p.x + p.y + p.z, 0.0f);
	}
	// The reader also prints a summary of what it read, one labelled line per value.
	EXPECT_NE(r.output.find("Shields = 70\n"), std::string::npos) << r.output;
	EXPECT_NE(r.output.find("Short Manuf: Makers\n"), std::string::npos) << r.output;
}

TEST(ZPHPlayerShip, LineEdgeCases)
{
	struct Case
	{
		const char* text;
		const char* name;        // expected name, null for none
		const char* description; // expected description, null for none
		float scaleX;
		float colourZ;
		int shields;
	};
	// Each case lists what should survive the reader; a null name means no name line was accepted,
	// and 0 means the field was never set.
	const Case cases[] = {
		// The last line without a line end loses a real character.
		{"name=Kite", "Kit", nullptr, 0, 0, 0},
		// A second '=' ends the value; the rest of the line is lost.
		{"description=Fast=light\n", nullptr, "Fast", 0, 0, 0},
		// "scale" with two points keeps the value before; one point sets a colour.
		{"scale=2,2,2\nscale=1,1,1;3,3,3\nenginecolor=0,0,0.5\n", nullptr, nullptr, 2, 0.5f, 0},
		// Keys are exact: spaces and case count; lines without a value or key go.
		{" name=A\nName=B\nname =C\nname=\n=D\nshields=5\n", nullptr, nullptr, 0, 0, 5},
		// A later line replaces an earlier one; comments are skipped.
		{"name=First\n#name=Comment\nname=Second\nshields=40\nshields=45\n", "Second", nullptr, 0, 0, 45},
		// Values are taken as they stand, spaces and all.
		{"name= Spaced \n", " Spaced ", nullptr, 0, 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		Read r(c.text);
		ASSERT_TRUE(r.ok);
		if (c.name)
		{
			EXPECT_STREQ(r.ship.getName(), c.name);
		}
		else
		{
			EXPECT_EQ(r.ship.getName(), nullptr);
		}
		if (c.description)
		{
			EXPECT_STREQ(r.ship.getDescription(), c.description);
		}
		EXPECT_FLOAT_EQ(r.ship.getScale().x, c.scaleX);
		EXPECT_FLOAT_EQ(r.ship.getEngineColor().z, c.colourZ);
		EXPECT_EQ(r.ship.getMaxShields(), c.shields);
	}
}

TEST(ZPHPlayerShip, MissingFileIsReported)
{
	ZPHPlayerShip ship;
	testing::internal::CaptureStdout();
	// An unreadable path makes readShipFile return false and print a message, leaving the guns and
	// name empty.
	EXPECT_FALSE(ship.readShipFile("/no-such-folder/x.ship"));
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Could not open ship file"), std::string::npos);
	EXPECT_EQ(ship.getNumGuns(), 0);
	EXPECT_EQ(ship.getName(), nullptr);
}

// The shipped fighters: three files, read in name order, each with every key
// written plainly, and statistics that set them apart.
TEST(ZPHPlayerShip, ShippedFightersCarryEveryKey)
{
	std::vector<std::string> files;
	ASSERT_TRUE(listArcadeShipFiles(files));
	ASSERT_EQ(files.size(), 3u);
	std::set<std::string> names, makers;
	std::set<float> speeds, turns;
	std::set<int> shields, guns;
	for (const std::string& file : files)
	{
		SCOPED_TRACE(file);
		std::string text;
		// Reads each listed file by its bare name from the ships folder, so the raw text can be
		// checked before the reader sees it.
		ASSERT_TRUE(loadTextFile(("/assets/ships/" + std::filesystem::path(file).filename().string()).c_str(), text));
		ASSERT_FALSE(text.empty());
		// A final line without a line end would lose a character, as the "Kite" case shows.
		EXPECT_EQ(text.back(), '\n');
		// A carriage return would stay inside the values, since the reader keeps values exactly as
		// written.
		EXPECT_EQ(text.find('\r'), std::string::npos);
		std::map<std::string, std::string> keys;
		for (const std::string& line : splitString(text.c_str(), "\n"))
		{
			if (line[0] == '#')
			{
				continue;
			}
			size_t eq = line.find('=');
			ASSERT_NE(eq, std::string::npos) << line;
			// A second '=' would cut the value short, so each line may hold only one.
			EXPECT_EQ(line.find('=', eq + 1), std::string::npos) << line;
			// The reader keeps spaces round '=' as part of the key or value, so neither side may
			// have one.
			EXPECT_NE(line[eq - 1], ' ') << line;
			EXPECT_NE(line[eq + 1], ' ') << line;
			keys[line.substr(0, eq)] = line.substr(eq + 1);
		}
		for (const char* key : KEYS)
		{
			EXPECT_EQ(keys.count(key), 1u) << key;
		}
		std::vector<point3df> scale;
		// More than one point would make the reader ignore the scale line, so the value must parse
		// to exactly one point.
		EXPECT_TRUE(loadPoint3DList(keys["scale"].c_str(), scale));
		EXPECT_EQ(scale.size(), 1u);

		testing::internal::CaptureStdout();
		ZPHPlayerShip ship;
		ASSERT_TRUE(ship.readShipFile(file.c_str()));
		testing::internal::GetCapturedStdout();
		EXPECT_GE(ship.getGunType(), 0);
		EXPECT_LE(ship.getGunType(), 4);
		EXPECT_GT(ship.getMaxEnergy(), 0);
		EXPECT_GT(ship.getNumGuns(), 0);
		EXPECT_GT(ship.getNumEngines(), 0);
		EXPECT_TRUE(std::filesystem::is_directory(ship.getEngineFolder()));
		EXPECT_EQ(ship.getEngineFolder().back(), '/');
		EXPECT_TRUE(fileExists(ship.getModelFile().c_str()));
		EXPECT_TRUE(fileExists(ship.getTextureFile().c_str()));
		names.insert(ship.getName());
		makers.insert(ship.getManufacturer());
		speeds.insert(ship.getMaxVelocity());
		turns.insert(ship.getMaxTurnRate());
		shields.insert(ship.getMaxShields());
		guns.insert(ship.getGunType());
	}
	// Three distinct values in each set means no two fighters share a name, maker, speed, turn
	// rate, shield value or gun type.
	EXPECT_EQ(names.size(), 3u);
	EXPECT_EQ(makers.size(), 3u);
	EXPECT_EQ(speeds.size(), 3u);
	EXPECT_EQ(turns.size(), 3u);
	EXPECT_EQ(shields.size(), 3u);
	EXPECT_EQ(guns.size(), 3u);
	// No ship type of the main game is read as a fighter.
	std::string list;
	// The main game's ship list must name no ".ship" file.
	ASSERT_TRUE(loadTextFile("/assets/ships/ships.txt", list));
	EXPECT_EQ(list.find(".ship"), std::string::npos);
}
