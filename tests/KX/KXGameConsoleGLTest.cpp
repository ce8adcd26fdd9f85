// KXGameConsoleGLTest.cpp
// The console drawn for real: a translucent panel over the upper half with
// the prompt, the typed line and the newest reply; nothing while closed.
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameConsole.h"
#include "VYX.h"
#include "support/Overlay2DTest.h"
#include "support/TempConfigHome.h"

#include <GL/glew.h>

#include <memory>
#include <vector>

namespace
{
class KXGameConsoleGLTest : public Overlay2DTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Overlay2DTest::SetUp());
		config = std::make_unique<ConfigManager>();
		config->initFonts();
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}

	void draw(const KXGameConsole& console)
	{
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		console.draw();
		glFinish();
	}

	// Pixels of a band of rows that are the panel's grey (about half of 0.5
	// over black), and that are white (text).
	static void countIn(int y, int h, int& grey, int& white)
	{
		grey = white = 0;
		std::vector<unsigned char> px = readPixels(0, y, WIDTH, h);
		for (size_t i = 0; i < px.size(); i += 3)
		{
			grey += px[i] > 40 && px[i] < 90 && px[i + 1] > 40 && px[i + 1] < 90 ? 1 : 0;
			white += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200 ? 1 : 0;
		}
	}

	TempConfigHome home;
	std::unique_ptr<ConfigManager> config;
	VYX scene{WIDTH, HEIGHT};
};
} // namespace

TEST_F(KXGameConsoleGLTest, PanelPromptLineAndLog)
{
	ASSERT_NE(config->getNormalUIFont(), nullptr);
	KXGameConsole console(&scene, config->getNormalUIFont());
	int grey = 0, white = 0;
	draw(console);
	countIn(0, HEIGHT, grey, white);
	EXPECT_EQ(grey + white, 0) << "nothing while closed";

	console.addChar(96, '~');
	console.addLine("Giving player 500 credits.");
	for (char c : std::string("givecredits"))
	{
		console.addChar(c, c);
	}
	draw(console);
	// The lower half stays clear; the upper half is the grey panel.
	countIn(0, HEIGHT / 2 - 2, grey, white);
	EXPECT_EQ(grey + white, 0);
	countIn(HEIGHT / 2 + 60, 100, grey, white);
	EXPECT_GT(grey, WIDTH * 90);
	// Prompt and typed line on the bottom row of the panel, the reply above.
	const int h = config->getNormalUIFont()->fontHeight();
	countIn(HEIGHT / 2 + 10, h, grey, white);
	EXPECT_GT(white, 40);
	countIn(HEIGHT / 2 + 10 + h + 3, h, grey, white);
	EXPECT_GT(white, 40);
}
