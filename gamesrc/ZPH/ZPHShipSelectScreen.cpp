// ZPHShipSelectScreen.cpp
// Building, stepping and drawing the fighter selection screen.
#include "ZPHShipSelectScreen.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIButton.h"
#include "GUILabel.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "GUIPowerBar.h"
#include "GUITextView.h"
#include "Support/timer.h"
#include "VYX.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "ZPH/ZPHPlayerShip.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

// The screen the arrow and Launch buttons act on. It is set when init registers a screen, and it
// is cleared only by the destructor of that same screen. Until a screen registers, the callbacks
// below do nothing.
ZPHShipSelectScreen* shipSelectScreen = nullptr;

namespace
{
// The fighter turns 30 degrees a second above the stand.
const float TURN_RATE = 30.0f;
// The height of each bar in pixels. It is also the gap that puts a caption above its bar or text,
// and part of the spacing between rows.
const int BAR_HEIGHT = 16;

// Gives a height of 0 when the font is missing, so the layout arithmetic in init still runs.
int fontHeight(const CFont* font)
{
	return font ? font->fontHeight() : 0;
}
} // namespace

// A later screen's init replaces the earlier registration.
void init_callback(ZPHShipSelectScreen* screen)
{
	shipSelectScreen = screen;
}

void nextShipCallback()
{
	if (shipSelectScreen)
	{
		shipSelectScreen->setShip(1);
	}
}

void prevShipCallback()
{
	if (shipSelectScreen)
	{
		shipSelectScreen->setShip(-1);
	}
}

void launchCallback()
{
	if (shipSelectScreen)
	{
		shipSelectScreen->setIsDone(true);
	}
}

// The order matters. The page manager is made on the scene, so the scene comes first. Fighters are
// loaded before init, which places each one in the scene. setShip(0) comes after init because it
// fills the bars and labels that init creates; a step of 0 just shows fighter 0.
ZPHShipSelectScreen::ZPHShipSelectScreen()
	: clock(getTicks)
{
	ConfigManager* config = getConfigManager();
	audio = config ? config->getAudioManager() : nullptr;
	sp_lock = config ? config->getSpinLock() : nullptr;
	uiEventQueue = config ? config->getEventQueue() : nullptr;
	vyx = std::make_unique<VYX>(getScreenHeight(), getScreenWidth());
	lastOrientation = getOrientation();
	ui = std::make_unique<GUIPageManager>(vyx.get());
	loadShips();
	init();
	setShip(0);
	loadProjector();
	initTimer();
}

ZPHShipSelectScreen::~ZPHShipSelectScreen()
{
	// A newer screen may have registered itself since; its registration is left alone.
	if (shipSelectScreen == this)
	{
		shipSelectScreen = nullptr;
	}
	// The page manager goes before the scene it was made on.
	ui.reset();
	// The fighters go next, while the scene they were placed in still exists.
	ships.clear();
	vyx.reset();
}

// A file whose fighter fails to load is skipped and does not count in the best values. The best
// values start at 0, so they only rise. For example, speeds 10 and 20 leave a best speed of 20.
void ZPHShipSelectScreen::loadShips()
{
	std::vector<std::string> files;
	listArcadeShipFiles(files);
	for (const std::string& file : files)
	{
		auto ship = std::make_unique<ZPHPlayerShip>();
		if (!ship->loadShip(vyx.get(), file.c_str()))
		{
			continue;
		}
		maxAccel = std::max(maxAccel, ship->getMaxAcceleration());
		maxVelocity = std::max(maxVelocity, ship->getMaxVelocity());
		maxTurnRate = std::max(maxTurnRate, ship->getMaxTurnRate());
		maxShield = std::max(maxShield, static_cast<float>(ship->getMaxShields()));
		maxHull = std::max(maxHull, static_cast<float>(ship->getMaxHull()));
		ships.push_back(std::move(ship));
	}
}

// Without the model nothing is added and the fighters float with no stand.
void ZPHShipSelectScreen::loadProjector()
{
	std::unique_ptr<VYXModel> model =
		loadArcadeModel("/assets/models/projector/projector.vyx", "/assets/models/projector/projector.tga", nullptr,
						"Error loading model.");
	if (!model)
	{
		return;
	}
	model->scale(1.25f, 1.25f, 1.25f);
	// The scene takes the model. It is then the last of the scene's models, which is the index the
	// stand uses.
	vyx->addModel(model.release());
	auto stand = new VYXObject();
	stand->setModel(vyx->getModels()->size() - 1);
	// The stand sits 1 unit behind the fighters (-6 against -5) and 0.5 below them (0.25 against
	// 0.75).
	stand->setPos(0.0f, 0.25f, -6.0f);
	stand->setAngle(45.0f, 0.0f, 0.0f);
	vyx->addObject(stand);
}

// The bar shows a share from 0 to 1 and starts at 0.5 until setShip sets it. The page keeps the
// caption label; only the bar is returned.
GUIPowerBar* ZPHShipSelectScreen::addBar(int x, int y, int w, const char* caption)
{
	GUIPage* page = ui->getPage(ui->getPageID("Main"));
	auto* bar = new GUIPowerBar();
	bar->setPos(x, y);
	bar->setSize(w, BAR_HEIGHT);
	bar->setMaxValue(1.0f);
	bar->setValue(0.5f);
	page->addWidget(bar);
	auto* label = new GUILabel();
	page->addWidget(label);
	label->setFont(ui->getSmallFont());
	label->setText(caption);
	label->setPos(x, y + BAR_HEIGHT + 4);
	return bar;
}

// The text sits at x 20 in the page's default font, and its small caption sits at x 10 above it.
// Only the text is returned; setShip fills it.
GUILabel* ZPHShipSelectScreen::addText(int y, const char* caption)
{
	GUIPage* page = ui->getPage(ui->getPageID("Main"));
	auto* text = new GUILabel();
	text->setPos(20, y);
	page->addWidget(text);
	auto* label = new GUILabel();
	page->addWidget(label);
	label->setFont(ui->getSmallFont());
	label->setText(caption);
	label->setPos(10, y + BAR_HEIGHT + 4);
	return text;
}

void ZPHShipSelectScreen::init()
{
	// All positions below count y upward from the bottom of the context.
	const int W = ui->getContextW();
	const int H = ui->getContextH();
	const int LF = fontHeight(ui->getLargeFont());
	const int SF = fontHeight(ui->getSmallFont());

	auto* page = new GUIPage("Main");
	ui->addPage(page);
	ui->setPage(page->getGUID());

	auto* title = new GUILabel();
	page->addWidget(title);
	title->setFont(ui->getLargeFont());
	title->setText("Fighter Selection");
	title->setCentered(true);
	// Worked layout for H 480, a large font of 24 and a small font of 12: titleY = 436, step = 36,
	// y0 = 376. That puts the rows at 376, 340, 304, 268 and 232, all above the description box,
	// which ends at 10 + 120 = 130.
	const int titleY = H - LF - 20;
	title->setPos(W / 2, titleY);

	shipDescriptionText = new GUITextView();
	const int descriptionW = W - 100;
	const int descriptionH = static_cast<int>(0.25f * static_cast<float>(H));
	shipDescriptionText->setSize(descriptionW, descriptionH);
	shipDescriptionText->setPos(W / 2 - descriptionW / 2, 10);
	page->addWidget(shipDescriptionText);

	// Each arrow is as tall as the description box and sits 10 pixels in from its side of the
	// screen.
	auto* right = new GUIButton();
	right->setSize(32, descriptionH);
	right->setPos(W - 42, 10);
	right->setImage("/assets/images/ui/button-arrow-right.tga");
	right->setClickFunc(nextShipCallback);
	page->addWidget(right);
	auto* left = new GUIButton();
	left->setSize(32, descriptionH);
	left->setPos(10, 10);
	left->setImage("/assets/images/ui/button-arrow-left.tga");
	left->setClickFunc(prevShipCallback);
	page->addWidget(left);

	auto* launch = new GUIButton();
	launch->setSize(64, 25);
	launch->setPos(W - 74, H - 35);
	launch->setText("Launch");
	launch->setClickFunc(launchCallback);
	page->addWidget(launch);

	// The bars in a column on the right, the fighter's texts on the left.
	const int barX = 2 * W / 3;
	const int barW = W / 3 - 10;
	const int step = SF + BAR_HEIGHT + 8;
	const int y0 = titleY - BAR_HEIGHT - LF - SF - 8;
	speedBar = addBar(barX, y0, barW, "Speed");
	accelBar = addBar(barX, y0 - step, barW, "Acceleration");
	turnBar = addBar(barX, y0 - 2 * step, barW, "Turn Rate");
	armorBar = addBar(barX, y0 - 3 * step, barW, "Armor");
	shieldBar = addBar(barX, y0 - 4 * step, barW, "Shields");
	nameLabel = addText(y0, "Name");
	manufacturerLabel = addText(y0 - step, "Manufacturer");
	lengthLabel = addText(y0 - 2 * step, "Length");
	wingspanLabel = addText(y0 - 3 * step, "Wingspan");

	// Every fighter is put in the scene once. Only the selected one (0 at this point) is visible.
	// Its pose here is replaced by the angle draw sets each frame.
	for (size_t i = 0; i < ships.size(); i++)
	{
		ships[i]->placeInScene(vyx.get());
		VYXObject* o = ships[i]->getObject();
		o->setPos(0.0f, 0.75f, -5.0f);
		o->setAngle(45.0f, 0.0f, 0.0f);
		o->setVisible(static_cast<int>(i) == selectedShip);
	}

	// The camera sits at the origin, so the fighter at z -5 is 5 units in front of it.
	vyx->getCamera()->setPos(0.0f, 0.0f, 0.0f);
	vyx->getCamera()->setAngle(0.0f, 0.0f, 0.0f);
	auto* light = new VYXLight();
	light->setDirectional(true);
	light->setPos(1.0f, 1.0f, 1.0f);
	light->setAttenuation(1.0f, 0.0f, 0.0f);
	vyx->addLight(light);

	// Registration comes last, once the widgets the callbacks reach exist.
	init_callback(this);
}

ZPHPlayerShip* ZPHShipSelectScreen::getShip(int i) const
{
	return i >= 0 && i < getNumShips() ? ships[i].get() : nullptr;
}

// selectedShip is always from 0 to n - 1 when this runs with fighters. It starts at 0 and each
// step wraps it back into range, so indexing the current fighter before stepping is in range.
void ZPHShipSelectScreen::setShip(int step)
{
	const int n = getNumShips();
	if (n == 0)
	{
		// Nothing to show or compare: the bars stay empty.
		for (GUIPowerBar* bar : {speedBar, accelBar, turnBar, shieldBar, armorBar})
		{
			bar->setValue(0.0f);
		}
		return;
	}
	ships[selectedShip]->getObject()->setVisible(false);
	selectedShip += step;
	// Wrap both ways, however far the step goes.
	selectedShip = ((selectedShip % n) + n) % n;
	const ZPHPlayerShip* ship = ships[selectedShip].get();
	ship->getObject()->setVisible(true);

	// snprintf cuts the text to fit the 64 bytes rather than overrun them.
	char buf[64];
	// A missing name, manufacturer or description shows as empty text.
	nameLabel->setText(ship->getName() ? ship->getName() : "");
	manufacturerLabel->setText(ship->getShortManufacturer() ? ship->getShortManufacturer() : "");
	std::snprintf(buf, sizeof buf, "%.2f m", ship->getLength());
	lengthLabel->setText(buf);
	std::snprintf(buf, sizeof buf, "%.2f m", ship->getWingspan());
	wingspanLabel->setText(buf);
	shipDescriptionText->setText(ship->getDescription() ? ship->getDescription() : "");

	// The best values are never 0 here: the fighter itself counts in them,
	// unless all fighters have none, and then the bar stays empty.
	auto share = [](float value, float best) { return best > 0.0f ? value / best : 0.0f; };
	speedBar->setValue(share(ship->getMaxVelocity(), maxVelocity));
	accelBar->setValue(share(ship->getMaxAcceleration(), maxAccel));
	turnBar->setValue(share(ship->getMaxTurnRate(), maxTurnRate));
	shieldBar->setValue(share(static_cast<float>(ship->getMaxShields()), maxShield));
	armorBar->setValue(share(static_cast<float>(ship->getMaxHull()), maxHull));
}

bool ZPHShipSelectScreen::draw()
{
	const int W = vyx->getContextWidth();
	const int H = vyx->getContextHeight();
	// The projection is rebuilt only when the orientation changes, not every frame.
	if (getOrientation() != lastOrientation)
	{
		lastOrientation = getOrientation();
		setDefaultProjectionMatrix(static_cast<float>(W), static_cast<float>(H));
	}
	// elapsed is in milliseconds; dt is the same time in seconds.
	elapsed = arcadeElapsed(clock(), current, last);
	const float dt = elapsed / 1000.0f;

	// At 30 degrees a second, a frame of 1/60 s turns the fighter by 0.5 degrees.
	shipAngleY += TURN_RATE * dt;
	if (shipAngleY > 360.0f)
	{
		shipAngleY -= 360.0f;
	}
	// With no fighters there is nothing to turn.
	if (ZPHPlayerShip* ship = getShip(selectedShip))
	{
		ship->getObject()->setAngle(50.0f, shipAngleY, 0.0f);
	}
	timeSinceLastFrame += dt;

	// The 3D scene is drawn first. The page is then drawn flat over it with depth testing and
	// lighting off, and both are restored for the next frame.
	ui->process(elapsed);
	vyx->draw(true);
	vyx->draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	ui->draw();
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	vyx->draw2DEnd();

	// isDone is read after the drain, so whatever the drained input sets is returned in this same
	// frame.
	drainArcadeEvents(sp_lock, uiEventQueue, ui.get(), H);
	return isDone;
}
