// KXWeaponManagerTest.cpp
// The weapon table: reading rows, the lookups, bad rows, and the shipped
// weapons.txt against the equipment database it mirrors.
#include "KX/KXWeaponManager.h"

#include "KX/KXEquipmentLauncher.h"
#include "KX/KXEquipmentWeapon.h"
#include "KX/KXShipEquipmentManager.h"
#include "KX/KXWeapon.h"
#include "linuxhelper.h"
#include "support/HomeTempDir.h"
#include "support/ItemCatalogues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A row with the given head fields (type;subtype;...;capacity;price) and a name.
std::string row(const std::string& head, const std::string& name, const std::string& icon)
{
	// Joins the head, the name, a description built as "About <name>." and the icon with ';'. Each
	// head used below has 13 fields, so a full row has 16; for example, row("6;1", "Pulse",
	// "a.tga") gives "6;1;Pulse;About Pulse.;a.tga".
	return head + ";" + name + ";About " + name + ".;" + icon;
}

// Writes the given text as weapons.txt in a temporary home folder, then builds the table from its
// relative path. An icon loader records every icon path it is asked for into icons, and everything
// printed while reading is captured into output, so tests can check both the warnings and the icon
// requests.
struct ReadTable
{
	explicit ReadTable(const std::string& text)
	{
		EXPECT_TRUE(dir.write("weapons.txt", text));
		testing::internal::CaptureStdout();
		// dir and icons are declared before table, so both exist by the time the constructor body
		// runs and hands the table the loader.
		table = std::make_unique<KXWeaponManager>(dir.rel("weapons.txt").c_str(), recordingIconLoader(&icons));
		output = testing::internal::GetCapturedStdout();
	}
	HomeTempDir dir;
	std::vector<std::string> icons;
	std::unique_ptr<KXWeaponManager> table;
	std::string output;
};
} // namespace

TEST(KXWeaponManager, ReadsRowsInFileOrder)
{
	// Comment lines starting with '#' and runs of blank lines sit between the two rows; neither
	// counts as a row.
	ReadTable t("# guns\n\n" + row("6;1;30;-1;10;3;0.35;180;0;0;0;0;500", "Pulse", "a.tga") + "\n\n\n# racks\n" +
				row("7;2;95;0;0;5;2.2;0;1.5;1100;50;7.9;3500", "Hornet", "b.tga") + "\n");
	ASSERT_EQ(t.table->getNumWeapons(), 2);
	const KXWeapon* gun = t.table->getWeapon(0);
	EXPECT_EQ(gun->getType(), 6);
	EXPECT_EQ(gun->getSubType(), 1);
	EXPECT_EQ(gun->getWeight(), 30);
	EXPECT_EQ(gun->getAmmoType(), -1);
	EXPECT_EQ(gun->getDamage(), 10);
	EXPECT_FLOAT_EQ(gun->getEnergyUsage(), 3.0f);
	EXPECT_FLOAT_EQ(gun->getDelay(), 0.35f);
	EXPECT_FLOAT_EQ(gun->getVelocity(), 180.0f);
	EXPECT_EQ(gun->getBasePrice(), 500);
	EXPECT_STREQ(gun->getName(), "Pulse");
	EXPECT_STREQ(gun->getDescription(), "About Pulse.");
	EXPECT_NE(gun->getIcon(), nullptr);

	const KXWeapon* rack = t.table->getWeapon(1);
	EXPECT_FLOAT_EQ(rack->getLockTime(), 1.5f);
	EXPECT_FLOAT_EQ(rack->getLockRange(), 1100.0f);
	EXPECT_FLOAT_EQ(rack->getLockAngle(), 50.0f);
	// A capacity of 7.9 is stored as 7.
	EXPECT_EQ(rack->getLauncherCapacity(), 7);
	// Icons are asked for in row order, each under /assets/images/itemicons/, with the path
	// resolved against the home folder.
	EXPECT_EQ(t.icons, (std::vector<std::string>{loadFromHomeDir("/assets/images/itemicons/a.tga"),
												 loadFromHomeDir("/assets/images/itemicons/b.tga")}));
	// Comment and blank lines print nothing.
	EXPECT_EQ(t.output, "");
}

TEST(KXWeaponManager, Lookups)
{
	ReadTable t(row("6;1;30;-1;10;3;0.35;180;0;0;0;0;500", "First", "a.tga") + "\n" +
				row("6;2;30;-1;10;3;0.35;180;0;0;0;0;500", "Other", "a.tga") + "\n" +
				row("6;1;30;-1;10;3;0.35;180;0;0;0;0;500", "Second", "a.tga") + "\n");
	ASSERT_EQ(t.table->getNumWeapons(), 3);
	// Two rows of the same kind: the earlier one.
	EXPECT_STREQ(t.table->getWeapon(6, 1)->getName(), "First");
	EXPECT_EQ(t.table->getWeapon(7, 1), nullptr);
	// Indexes outside 0..count-1 give null; 3 is one past the last of the three rows.
	EXPECT_EQ(t.table->getWeapon(-1), nullptr);
	EXPECT_EQ(t.table->getWeapon(3), nullptr);
	EXPECT_EQ(t.table->getWeaponIdx(t.table->getWeapon(2)), 2);
	KXWeapon stranger;
	// A weapon the table does not hold, and null, both give -1.
	EXPECT_EQ(t.table->getWeaponIdx(&stranger), -1);
	EXPECT_EQ(t.table->getWeaponIdx(nullptr), -1);

	// addWeapon appends at the end, so the new weapon takes index 3. Its type of -1 and null name
	// come from KXWeapon's defaults.
	t.table->addWeapon(new KXWeapon());
	EXPECT_EQ(t.table->getNumWeapons(), 4);
	EXPECT_EQ(t.table->getWeapon(3)->getType(), -1);
	EXPECT_EQ(t.table->getWeapon(3)->getName(), nullptr);
}

TEST(KXWeaponManager, CarriageReturnLineEndsAndShortRows)
{
	// CR LF line ends: the icon name loses its carriage return; the blank CR
	// line and the row with an empty field (runs of ';' are one) are skipped.
	ReadTable t("# table\r\n" + row("6;1;30;-1;10;3;0.35;180;0;0;0;0;500", "Pulse", "a.tga") + "\r\n\r\n" +
				row("6;2;30;-1;10;3;;180;0;0;0;0;500", "Gap", "b.tga") + "\r\n" +
				row("7;1;80;0;0;5;3.0;0;2.0;900;40;4;900", "Wasp", "c.tga") + "\r\n");
	ASSERT_EQ(t.table->getNumWeapons(), 2);
	EXPECT_STREQ(t.table->getWeapon(1)->getName(), "Wasp");
	EXPECT_EQ(t.icons, (std::vector<std::string>{loadFromHomeDir("/assets/images/itemicons/a.tga"),
												 loadFromHomeDir("/assets/images/itemicons/c.tga")}));
	EXPECT_NE(t.output.find("line 3: 1 fields, 16 needed; row skipped"), std::string::npos) << t.output;
	EXPECT_NE(t.output.find("line 4: 15 fields, 16 needed; row skipped"), std::string::npos) << t.output;
}

TEST(KXWeaponManager, MissingFileGivesAnEmptyTable)
{
	std::vector<std::string> icons;
	testing::internal::CaptureStdout();
	// An unopenable path leaves the table empty and prints a message; the constructor still
	// returns normally.
	KXWeaponManager table("/no-such-folder/weapons.txt", recordingIconLoader(&icons));
	std::string output = testing::internal::GetCapturedStdout();
	EXPECT_EQ(table.getNumWeapons(), 0);
	EXPECT_NE(output.find("Could not open"), std::string::npos) << output;
}

// Every row of the shipped table mirrors a gun or launcher record of the
// equipment database, and its icon is built.
TEST(KXWeaponManager, ShippedTableMirrorsTheEquipment)
{
	std::vector<std::string> icons;
	std::vector<std::string> equipmentIcons;
	testing::internal::CaptureStdout();
	// The weapon table and the equipment database are both read with stdout captured, so any
	// skipped row in the shipped file shows up in the check below.
	KXWeaponManager table(KXWeaponManager::WEAPONS_FILE, recordingIconLoader(&icons));
	KXShipEquipmentManager equipment(KXShipEquipmentManager::EQUIPMENT_FOLDER, recordingIconLoader(&equipmentIcons));
	std::string output = testing::internal::GetCapturedStdout();
	EXPECT_EQ(output.find("row skipped"), std::string::npos) << output;

	// Besides the equal counts, each row is looked up by type and subtype below, so every row must
	// match some gun or launcher record.
	ASSERT_EQ(table.getNumWeapons(), equipment.getNumSubTypes(EQUIP_WEAPON) + equipment.getNumSubTypes(EQUIP_LAUNCHER));
	for (int i = 0; i < table.getNumWeapons(); i++)
	{
		const KXWeapon* w = table.getWeapon(i);
		ASSERT_TRUE(w->getType() == EQUIP_WEAPON || w->getType() == EQUIP_LAUNCHER) << i;
		const KXShipEquipment* record = equipment.getEquipmentFromUID(w->getType(), w->getSubType());
		ASSERT_NE(record, nullptr) << w->getName();
		EXPECT_STREQ(w->getName(), record->getName());
		EXPECT_STREQ(w->getDescription(), record->getDescription());
		EXPECT_EQ(w->getWeight(), record->getWeight()) << w->getName();
		EXPECT_EQ(w->getBasePrice(), record->getPrice()) << w->getName();
		// The cast picks which fields to compare: gun records check damage, energy and velocity,
		// while launcher records check the lock values.
		if (const auto* gun = dynamic_cast<const KXEquipmentWeapon*>(record))
		{
			EXPECT_EQ(w->getDamage(), gun->getDamage()) << w->getName();
			EXPECT_FLOAT_EQ(w->getDelay(), gun->getDelay()) << w->getName();
			EXPECT_FLOAT_EQ(w->getEnergyUsage(), gun->getEnergyUsage()) << w->getName();
			EXPECT_FLOAT_EQ(w->getVelocity(), gun->getVelocity()) << w->getName();
		}
		else if (const auto* rack = dynamic_cast<const KXEquipmentLauncher*>(record))
		{
			EXPECT_FLOAT_EQ(w->getDelay(), rack->getDelay()) << w->getName();
			EXPECT_FLOAT_EQ(w->getLockTime(), rack->getLockTime()) << w->getName();
			EXPECT_FLOAT_EQ(w->getLockRange(), rack->getLockRange()) << w->getName();
			EXPECT_FLOAT_EQ(w->getLockAngle(), rack->getLockAngle()) << w->getName();
		}
		// Checks that the icon list is long enough before indexing it by row. Icons are recorded
		// one per row in file order, so icons[i] belongs to weapon i.
		ASSERT_LT(static_cast<size_t>(i), icons.size());
		EXPECT_TRUE(fileExists(icons[i].c_str())) << icons[i];
	}
}
