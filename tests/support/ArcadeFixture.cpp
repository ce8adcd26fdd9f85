// ArcadeFixture.cpp
#include "ArcadeFixture.h"

#include "Config/confighelper.h"
#include "Events/JoyButtonEvent.h"
#include "Events/KeyEvent.h"
#include "Events/TouchEvent.h"
#include "glsetup.h"

#include <AL/al.h>
#include <GL/gl.h>

// Shared by every test of the fixture; SetUp sets it back to 0, so each test's clock starts at 0
// whatever an earlier test left.
unsigned int ArcadeFixture::ticks = 0;

void ArcadeFixture::SetUp()
{
	ASSERT_TRUE(openGLTestWindow(SIZE, SIZE));
	GL_Setup(SIZE, SIZE);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	ticks = 0;
	coal.init();
	config = std::make_unique<ConfigManager>();
	config->initFonts();
	config->setAudioManager(&coal);
	config->setSpinLock(&lock);
	config->setEventQueue(&queue);
	// The configuration in place before SetUp is kept so that TearDown can put it back.
	previous = getConfigManager();
	setConfigManager(config.get());
	// With every source idle, the next sound starts on the first one.
	firstSource = coal.playSound(coal.getNamedSound("ui_buttondown"), 1.0f);
	// The source is stopped at once, so it stays free for the test.
	coal.stopSound(firstSource);
}

void ArcadeFixture::TearDown()
{
	setConfigManager(previous);
}

void ArcadeFixture::pushTouch(int type, int x, int y, int h)
{
	auto* ev = new TouchEvent();
	ev->type = type;
	ev->button = 1;
	// The quarter turn maps (x, y from the top) to (h - y, x). For example, a tap at (10, 20) with
	// h = 480 is queued at x = 460, y = 10.
	ev->x = h - y;
	ev->y = x;
	std::lock_guard<std::mutex> hold(lock);
	queue.pushEvent(ev);
}

void ArcadeFixture::tap(int x, int y, int h)
{
	pushTouch(TQE_TOUCHDOWN, x, y, h);
	pushTouch(TQE_TOUCHUP, x, y, h);
}

void ArcadeFixture::pushKey(int type, int key)
{
	auto* ev = new KeyEvent();
	ev->type = type;
	ev->key = key;
	std::lock_guard<std::mutex> hold(lock);
	queue.pushEvent(ev);
}

void ArcadeFixture::pushPadButton(int type, int button)
{
	auto* ev = new JoyButtonEvent();
	ev->type = type;
	ev->button = button;
	std::lock_guard<std::mutex> hold(lock);
	queue.pushEvent(ev);
}

std::vector<unsigned int> ArcadeFixture::playingSounds() const
{
	std::vector<unsigned int> buffers;
	// Until SetUp has found the first source, there are no sources to look at.
	if (firstSource < 0)
	{
		return buffers;
	}
	// The manager's 32 sources were made one after another.
	for (int s = firstSource; s < firstSource + 32; s++)
	{
		if (coal.soundPlaying(s))
		{
			ALint buffer = 0;
			// The buffer bound to the source, which is the id the sound manager loaded the sound
			// into.
			alGetSourcei(static_cast<ALuint>(s), AL_BUFFER, &buffer);
			buffers.push_back(static_cast<unsigned int>(buffer));
		}
	}
	return buffers;
}

void ArcadeFixture::stopSounds()
{
	for (int s = firstSource; firstSource >= 0 && s < firstSource + 32; s++)
	{
		coal.stopSound(s);
	}
}
