// KXMessageLogGLTest.cpp
// The ticker drawn for real: its translucent panel, its lines in the normal UI
// font, the oldest line fading, and nothing at all once it is empty.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXMessageLog.h"
#include "support/Overlay2DTest.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <memory>

namespace
{
class KXMessageLogGLTest : public Overlay2DTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		config = std::make_unique<ConfigManager>();
		config->initFonts();
		previous = getConfigManager();
		setConfigManager(config.get());
		log = std::make_unique<KXMessageLog>(nullptr);
		setConfigManager(previous);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}

	void draw()
	{
		glClear(GL_COLOR_BUFFER_BIT);
		log->draw(80, 20);
		glFinish();
	}

	// Pixels with all channels above 200 in a band of rows: white text.
	static int whiteIn(int y, int h)
	{
		int count = 0;
		std::vector<unsigned char> px = readPixels(80, y, 480, h);
		for (size_t i = 0; i < px.size(); i += 3)
		{
			count += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200 ? 1 : 0;
		}
		return count;
	}

	TempConfigHome home;
	std::unique_ptr<ConfigManager> config;
	ConfigManager* previous = nullptr;
	std::unique_ptr<KXMessageLog> log;
};
} // namespace

TEST_F(KXMessageLogGLTest, DrawsPanelAndLinesAndFadesTheOldest)
{
	ASSERT_NE(config->getNormalUIFont(), nullptr);
	int h = config->getNormalUIFont()->fontHeight() + 3;
	ASSERT_GT(h, 3);
	log->addMessage("Bounty paid: 500 credits");
	log->addMessage("Picked up 2 Antimatter");
	draw();
	// The panel: grey at a quarter alpha over black, at its right end.
	RGB panel = pixelAt(80 + 470, 25);
	EXPECT_NEAR(panel.r, 32, 3);
	EXPECT_EQ(pixelAt(80 + 490, 25).r, 0) << "the panel is 480 wide";
	int oldest = whiteIn(25 + h, h);
	int newest = whiteIn(25, h);
	EXPECT_GT(oldest, 20);
	EXPECT_GT(newest, 20);

	// Half-way through its fade the oldest line is no longer white.
	log->process(9750.0f);
	draw();
	EXPECT_EQ(whiteIn(25 + h, h), 0);
	EXPECT_GT(whiteIn(25, h), 20);

	log->removeMessages(2);
	draw();
	EXPECT_EQ(pixelAt(80 + 470, 25).r, 0) << "an empty ticker draws nothing";
}
