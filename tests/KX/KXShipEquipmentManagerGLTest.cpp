// KXShipEquipmentManagerGLTest.cpp
// The information block drawn with the shipped database, its icons and the
// UI font, checked by pixels.
#include "CFont/CFont.h"
#include "KX/KXShipEquipment.h"
#include "KX/KXShipEquipmentManager.h"
#include "Menus/GUIGLTest.h"
#include "VYXGLImage.h"
#include "linuxhelper.h"

#include <cstdlib>
#include <memory>

namespace
{
class KXShipEquipmentManagerGLTest : public GUIGLTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(GUIGLTest::SetUp());
		font = std::make_unique<CFont>(loadFromHomeDir("/assets/fonts/armata/armata14.cft").c_str());
		ASSERT_GT(font->fontHeight(), 0);
		testing::internal::CaptureStdout();
		equipment = std::make_unique<KXShipEquipmentManager>();
		testing::internal::GetCapturedStdout();
	}

	// Pixels of the rectangle that are not the panel's grey and not black.
	static int colouredPixels(int x, int y, int w, int h)
	{
		int count = 0;
		std::vector<unsigned char> px = readPixels(x, y, w, h);
		for (size_t i = 0; i < px.size(); i += 3)
		{
			bool grey = std::abs(px[i] - px[i + 1]) < 6 && std::abs(px[i + 1] - px[i + 2]) < 6;
			count += grey ? 0 : 1;
		}
		return count;
	}

	std::unique_ptr<CFont> font;
	std::unique_ptr<KXShipEquipmentManager> equipment;
};
} // namespace

TEST_F(KXShipEquipmentManagerGLTest, DrawsPanelIconAndTexts)
{
	// An engine with two attributes: name, type, one kind line, and the two
	// attributes, too wide for one row beside the icon, on two rows.
	const KXShipEquipment* engine = equipment->getEquipmentFromUID(EQUIP_ENGINE, 3);
	ASSERT_NE(engine, nullptr);
	ASSERT_NE(engine->getIcon(), nullptr);
	ASSERT_EQ(engine->getIcon()->getWidth(), 32);
	const int x = 100;
	const int y = 400;
	const int fH = font->fontHeight();
	const int h = equipment->getInfoBlockHeight(engine, font.get());
	EXPECT_EQ(h, (fH + 5) + (fH + 3) * 4);
	drawGUI([&] { equipment->drawInfoBlock(x, y, engine, font.get()); });

	// The panel: grey at 75 % over black, left of the icon and right of the name.
	for (RGB p : {pixelAt(x + 2, y - 20), pixelAt(x + 2, y - h + 2), pixelAt(x + 298, y - 3)})
	{
		EXPECT_NEAR(p.r, 96, 4);
		EXPECT_NEAR(p.g, 96, 4);
		EXPECT_NEAR(p.b, 96, 4);
	}
	// Nothing outside it.
	for (RGB p :
		 {pixelAt(x - 1, y - 20), pixelAt(x + 301, y - 20), pixelAt(x + 150, y + 1), pixelAt(x + 150, y - h - 1)})
	{
		EXPECT_EQ(p.r + p.g + p.b, 0);
	}
	// The icon's colours at (x + 5, y - 42), none beside it.
	EXPECT_GT(colouredPixels(x + 5, y - 42, 32, 32), 300);
	EXPECT_EQ(colouredPixels(x + 40, y - h, 2, h), 0);
	// White text on each line of the text column.
	const int textX = x + 32 + 10;
	for (int line = 0; line < 5; line++)
	{
		int ly = y - (fH + 5) - line * (fH + 3);
		EXPECT_GT(whitePixels(textX, ly, 300 - 42, fH), 10) << "line " << line;
	}
	// No text left of the column.
	EXPECT_EQ(whitePixels(x, y - h, 5, h), 0);
}

TEST_F(KXShipEquipmentManagerGLTest, NullRecordDrawsNothing)
{
	drawGUI([&] { equipment->drawInfoBlock(100, 400, nullptr, font.get()); });
	EXPECT_EQ(whitePixels(0, 0, WIDTH, HEIGHT), 0);
	EXPECT_EQ(colouredPixels(0, 0, WIDTH, HEIGHT), 0);
	RGB p = pixelAt(150, 380);
	EXPECT_EQ(p.r + p.g + p.b, 0);
}
