// ZPHSurvivalGameOverManager.cpp
// Building, animating and drawing the game-over scene, and its alert.
#include "ZPHSurvivalGameOverManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "GUIAlert.h"
#include "GUIButton.h"
#include "GUIPage.h"
#include "GUIPageManager.h"
#include "Music/music.h"
#include "Support/timer.h"
#include "VYX.h"
#include "VYXGLImage.h"
#include "VYXLight.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"
#include "ZPH/ZPHAnimImage.h"
#include "ZPH/ZPHCreditPlayer.h"
#include "glsetup.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

// Set by initUI through sgo_init_callback. The tap and alert callbacks act on it and do nothing
// while it is null.
ZPHSurvivalGameOverManager* survivalGameOverManager = nullptr;

namespace
{
// The one message shared by all three models of this scene.
const char* const MISSING_MODEL = "Error loading shield model.";
// The sky sphere is a unit sphere: it gets the size and image repeat the
// flight's sky gives it, or the near plane would cut it away.
const float STARFIELD_SCALE = 3.532952f;
// The sky's image is tiled 8 times across each direction of the sphere's texture.
const float STARFIELD_UV_REPEAT = 8.0f;
// The cover fades in five seconds; the tunnel streams at 50 units a second
// and rolls 60 degrees a second; the sky turns a degree a second.
const float FADE_RATE = 0.2f;
const float WARP_SPEED = 50.0f;
const float WARP_ROLL = 60.0f;
// The lowest point of the flame opacity's pulse; the highest is 1.
const float ENGINE_ALPHA_LOW = 0.75f;
// The ship's nozzles: 4 units behind its centre, 0.3 below, 0.6 either side.
const point3df ENGINE_OFFSET = {4.0f, -0.3f, 0.6f};
} // namespace

void sgo_init_callback(ZPHSurvivalGameOverManager* manager)
{
	survivalGameOverManager = manager;
}

void sgo_showAlertCallback()
{
	if (survivalGameOverManager)
	{
		survivalGameOverManager->showAlert(true);
	}
}

// Button 1 gives 1 and any other button gives 0. Either value differs from -1, which draw takes as
// the end of the screen.
void sgo_AlertCallback(int button)
{
	if (survivalGameOverManager)
	{
		survivalGameOverManager->setReplayOption(button == 1 ? 1 : 0);
	}
}

ZPHSurvivalGameOverManager::ZPHSurvivalGameOverManager()
	: clock(getTicks)
{
	ConfigManager* config = getConfigManager();
	audio = config ? config->getAudioManager() : nullptr;
	sp_lock = config ? config->getSpinLock() : nullptr;
	uiEventQueue = config ? config->getEventQueue() : nullptr;
	lastOrientation = getOrientation();
	// The scene is made with the window's height and width swapped, as the selection screen does.
	vyx = std::make_unique<VYX>(getScreenHeight(), getScreenWidth());
	const int W = vyx->getContextWidth();
	const int H = vyx->getContextHeight();
	vyx->getCamera()->setClearColor(0.0f, 0.0f, 0.0f);
	vyx->getCamera()->setPos(-15.0f, -1.0f, 0.0f);
	// The camera sits at (-15, -1, 0) and is turned -60 degrees about y.
	vyx->getCamera()->setAngle(0.0f, -60.0f, 0.0f);
	setDefaultProjectionMatrix(static_cast<float>(W), static_cast<float>(H));

	auto* sun = new VYXLight();
	sun->setDirectional(true);
	sun->setPos(-1.0f, 0.5f, 0.5f);
	sun->setAttenuation(1.0f, 0.0f, 0.0f);
	vyx->addLight(sun);
	// Two light-blue point lights for the nozzles start at the origin. drawEngine moves them onto
	// the nozzles every frame.
	for (VYXLight** light : {&engineLight1, &engineLight2})
	{
		*light = new VYXLight();
		(*light)->setPos(0.0f, 0.0f, 0.0f);
		(*light)->setAttenuation(1.0f, 0.2f, 0.08f);
		(*light)->setColor(0.0f, 0.75f, 1.0f);
		vyx->addLight(*light);
	}

	continued = std::make_unique<VYXGLImage>();
	// The title image that rises with the credits.
	continued->loadTGA(loadFromHomeDir("/assets/images/titles/title-continued.tga").c_str());

	loadRizOrer();
	loadStarfield();
	loadWarp();
	credits = std::make_unique<ZPHCreditPlayer>(vyx.get());
	ui = std::make_unique<GUIPageManager>(vyx.get());
	initUI();

	// The song plays once, after whatever played before is closed.
	stopMusic();
	// Whatever music was loaded is stopped and released before the song starts, and the song is
	// not looped.
	cleanupMusic();
	startSong(loadFromHomeDir("/assets/music/Long Road Ahead.m4a").c_str(), false);
	initTimer();
}

ZPHSurvivalGameOverManager::~ZPHSurvivalGameOverManager()
{
	if (survivalGameOverManager == this)
	{
		survivalGameOverManager = nullptr;
	}
	// The page manager and the credits were both made on the scene, so they go before it.
	ui.reset();
	credits.reset();
	vyx.reset();
}

// Without the model, rizorer stays null: there is no ship, no bobbing and no flames. The engine
// flip-book is still loaded.
void ZPHSurvivalGameOverManager::loadRizOrer()
{
	std::unique_ptr<VYXModel> model =
		loadArcadeModel("/assets/models/rizorer/rizorer.vyx", "/assets/models/rizorer/rizorer.tga",
						"/assets/models/rizorer/rizorer-glow.tga", MISSING_MODEL);
	if (model)
	{
		VYXModel* m = model.release();
		vyx->addModel(m);
		// Prints the model's radius to standard output.
		std::printf("Object size = %f\n", m->getMaxRadius());
		rizorer = new VYXObject();
		// The model just added is the last of the scene's models.
		rizorer->setModel(vyx->getModels()->size() - 1);
		rizorer->setPos(6.0f, 0.0f, -5.0f);
		rizorer->setAngle(0.0f, -90.0f, 10.0f);
		vyx->addObject(rizorer);
	}
	engine = std::make_unique<ZPHAnimImage>(loadFromHomeDir("/assets/images/vfx/red-nova-engine-01/").c_str(), 1.0f);
	// The flames start fully opaque and fade at 0.25 a second, so they reach 0.75 after one
	// second. The bob angle grows by 0.25 radians a second, a sine period of about 25 seconds.
	engineAlpha = 1.0f;
	engineAlphaRate = 0.25f;
	shipBob = 0.0f;
	shipBobRate = 0.25f;
}

void ZPHSurvivalGameOverManager::loadStarfield()
{
	starsAngle = 0.0f;
	std::unique_ptr<VYXModel> model = loadArcadeModel("/assets/models/starfield/starfield.vyx",
													  "/assets/models/starfield/starfield.tga", nullptr, MISSING_MODEL);
	if (!model)
	{
		return;
	}
	model->scale(STARFIELD_SCALE, STARFIELD_SCALE, STARFIELD_SCALE);
	model->scaleUVs(STARFIELD_UV_REPEAT, STARFIELD_UV_REPEAT);
	vyx->addModel(model.release());
	// The sky belongs to the manager and is not added to the scene. draw places it and draws it by
	// itself, before the scene.
	starfield = std::make_unique<VYXObject>();
	starfield->setModel(vyx->getModels()->size() - 1);
	starfield->setPos(*vyx->getCamera()->getPos());
	starfield->setAngle(0.0f, 0.0f, 0.0f);
	starfield->setIgnoreLights(true);
}

void ZPHSurvivalGameOverManager::loadWarp()
{
	warpmult = 3.0f;
	warpoffset = {0.0f, 0.0f, 0.0f};
	// Five copies of one tunnel piece at x = -180, -120, -60, 0 and 60 (places times 3). The
	// spacing of 60 matches the model's z scale of 3 times 20.
	const float places[5] = {-60.0f, -40.0f, -20.0f, 0.0f, 20.0f};
	for (int i = 0; i < 5; i++)
	{
		warpPos[i] = {places[i] * warpmult, 0.0f, 0.0f};
	}
	std::unique_ptr<VYXModel> model = loadArcadeModel("/assets/models/warpcloud/warpcloud.vyx",
													  "/assets/models/warpcloud/warpcloud.tga", nullptr, MISSING_MODEL);
	if (model)
	{
		model->scale(1.0f, 1.0f, warpmult);
		vyx->addModel(model.release());
		warp = std::make_unique<VYXObject>();
		warp->setModel(vyx->getModels()->size() - 1);
		warp->setPos(0.0f, 0.0f, 0.0f);
		// The turn of 90 degrees about y lays the stretched tunnel along x.
		warp->setAngle(0.0f, 90.0f, 0.0f);
		warp->setIgnoreLights(true);
	}
	blackhole = std::make_unique<ZPHAnimImage>(loadFromHomeDir("/assets/images/vfx/black-hole/").c_str(), 1.0f);
}

void ZPHSurvivalGameOverManager::initUI()
{
	// Registered first, so the callbacks reach this manager as soon as the page exists.
	sgo_init_callback(this);
	const int W = ui->getContextW();
	const int H = ui->getContextH();
	auto* page = new GUIPage("Intro");
	ui->addPage(page);
	ui->setPage(page->getGUID());

	// An invisible button over everything: a tap anywhere asks the question.
	auto* anywhere = new GUIButton();
	// The button covers the whole context, so a tap anywhere shows the alert.
	anywhere->setSize(W, H);
	anywhere->setPos(0, 0);
	anywhere->setColor(0.0f, 0.0f, 0.0f, 0.0f);
	anywhere->setButtonDownColor(0.0f, 0.0f, 0.0f, 0.0f);
	anywhere->setClickFunc(sgo_showAlertCallback);
	page->addWidget(anywhere);

	replayAlert = new GUIAlert();
	page->addWidget(replayAlert);
	const point2di box = replayAlert->getBoxSize();
	// Centres the alert's box in the context.
	replayAlert->setBoxPos(W / 2 - box.x / 2, H / 2 - box.y / 2);
	replayAlert->setAlertTitle("Mission Over");
	replayAlert->setAlertText("Thanks to your sacrifice, the Riz Orer has escaped!");
	replayAlert->setAcceptButtonText("Play Again");
	replayAlert->setCancelButtonText("Main Menu");
	replayAlert->setClickFunc(sgo_AlertCallback);
}

void ZPHSurvivalGameOverManager::showAlert(bool show)
{
	if (replayAlert)
	{
		replayAlert->showAlert(show);
	}
}

// side is +1 or -1 for the two nozzles. The offset is scaled by the ship's scale, turned about x
// by the negative of the ship's roll, then moved to the ship. Example with a scale of 1, no roll
// and the ship at (6, 0, -5): side +1 gives (10, -0.3, -4.4).
point3df ZPHSurvivalGameOverManager::enginePoint(float side) const
{
	point3df p = {ENGINE_OFFSET.x, ENGINE_OFFSET.y, ENGINE_OFFSET.z * side};
	p = p * rizOrerScale;
	p = rotate(p, {1.0f, 0.0f, 0.0f}, -rizorer->getAngle()->z);
	return p + *rizorer->getPos();
}

// The black hole stays at the far end of the tunnel, the first copy's resting place (x -180), and
// does not take the stream's offset. It is scaled to 15 by 15 and drawn with lighting off.
void ZPHSurvivalGameOverManager::drawBlackhole() const
{
	glDisable(GL_LIGHTING);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	glLoadIdentity();
	vyx->cameraTransform();
	glTranslatef(warpPos[0].x, warpPos[0].y, warpPos[0].z);
	glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
	glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
	glScalef(15.0f, 1.0f, 15.0f);
	blackhole->draw();
	glLoadIdentity();
	glEnable(GL_LIGHTING);
}

void ZPHSurvivalGameOverManager::drawEngine()
{
	if (!rizorer)
	{
		return;
	}
	// The engine lights follow the nozzles so the scene drawn next frame is lit from there.
	const point3df points[2] = {enginePoint(1.0f), enginePoint(-1.0f)};
	engineLight1->setPos(points[0]);
	engineLight2->setPos(points[1]);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	glColor4f(1.0f, 1.0f, 1.0f, engineAlpha);
	// The -1 side is drawn first, then the +1 side. Each flip-book is turned onto the ship's axis
	// and is twice as long as it is wide.
	for (int i = 1; i >= 0; i--)
	{
		glLoadIdentity();
		vyx->cameraTransform();
		glTranslatef(points[i].x, points[i].y, points[i].z);
		glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
		glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
		glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
		glScalef(2.0f * rizOrerScale, 1.0f, rizOrerScale);
		engine->draw();
	}
	glLoadIdentity();
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool ZPHSurvivalGameOverManager::draw()
{
	const int W = vyx->getContextWidth();
	const int H = vyx->getContextHeight();
	if (getOrientation() != lastOrientation)
	{
		lastOrientation = getOrientation();
		setDefaultProjectionMatrix(static_cast<float>(W), static_cast<float>(H));
	}
	elapsed = arcadeElapsed(clock(), current, last);
	const float dt = elapsed / 1000.0f;

	// The cover fades first; only then do the credits start to rise.
	ui->process(elapsed);
	if (fadeInAlpha <= 0.0f)
	{
		credits->process(elapsed);
	}
	else
	{
		// Clamped at 0 so the credits begin on the next frame.
		fadeInAlpha = std::fmax(fadeInAlpha - FADE_RATE * dt, 0.0f);
	}
	timeSinceLastFrame += dt;

	shipBob += shipBobRate * dt;
	if (rizorer)
	{
		// The ship rises and falls by 1 unit and rolls up to 10 degrees, both following the same
		// sine.
		rizorer->getPos()->y = std::sin(shipBob);
		rizorer->setAngle(0.0f, -90.0f, 10.0f * std::sin(shipBob));
	}
	// dt in seconds as degrees, so the sky turns one degree a second.
	starsAngle -= dt;
	warpAngle += WARP_ROLL * dt;
	if (warpAngle > 360.0f)
	{
		warpAngle -= 360.0f;
	}
	warpoffset.x += WARP_SPEED * dt;
	// The offset wraps after one spacing of 60 units, so the five copies appear to stream without
	// a jump.
	if (warpoffset.x >= 20.0f * warpmult)
	{
		warpoffset.x = 0.0f;
	}
	// The direction flips only at the edges and only when the rate points outward. This stops the
	// direction from flipping back every frame.
	if ((engineAlpha >= 1.0f && engineAlphaRate > 0.0f) || (engineAlpha <= ENGINE_ALPHA_LOW && engineAlphaRate < 0.0f))
	{
		engineAlphaRate = -engineAlphaRate;
	}
	// A long frame (the first one measures everything since start-up) would
	// carry the pulse out of its range: it stays between 0.75 and 1.
	engineAlpha = std::fmin(std::fmax(engineAlpha + engineAlphaRate * dt, ENGINE_ALPHA_LOW), 1.0f);

	// The sky, the tunnel, the scene with the ship, the black hole, the flames.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	// With depth testing off, the sky and tunnel write no depth. Everything drawn after them
	// covers them.
	glDisable(GL_DEPTH_TEST);
	glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
	if (starfield)
	{
		const point3df* eye = vyx->getCamera()->getPos();
		starfield->setAngle(0.0f, starsAngle, 0.0f);
		// The sky is moved to the negative of the camera's position before it is drawn, and no
		// culling is applied to it.
		starfield->setPos(-eye->x, -eye->y, -eye->z);
		vyx->drawObjectNoCull(starfield.get());
	}
	glLoadIdentity();
	if (warp)
	{
		warp->setAngle(0.0f, 90.0f, warpAngle);
		for (const point3df& place : warpPos)
		{
			warp->setPos(place + warpoffset);
			// The same tunnel object is drawn five times, once at each place shifted by the
			// stream's offset.
			vyx->drawObject(warp.get(), true, false);
		}
	}
	glEnable(GL_DEPTH_TEST);
	glLoadIdentity();
	vyx->draw(false);
	drawBlackhole();
	glLoadIdentity();
	drawEngine();

	vyx->draw2DStart();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_LIGHTING);
	credits->draw();
	// The title starts centred and rises with the credits' offset, and stops being drawn once it
	// is 10 pixels past the top. Example with H 480 and an image 64 high: it starts at y 208 and
	// is dropped once the offset reaches 282.
	const int titleY = H / 2 - continued->getHeight() / 2 + static_cast<int>(credits->getOffset());
	if (titleY < H + 10)
	{
		continued->setPos(W / 2 - continued->getWidth() / 2, titleY);
		continued->draw();
	}
	// The black cover goes over the credits and title but under the page. The texture is unbound
	// so the rectangle is plain black.
	if (fadeInAlpha > 0.0f)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		glColor4f(0.0f, 0.0f, 0.0f, fadeInAlpha);
		drawRectangle(0, 0, W, H);
	}
	ui->draw();
	glEnable(GL_LIGHTING);
	glEnable(GL_DEPTH_TEST);
	vyx->draw2DEnd();

	drainArcadeEvents(sp_lock, uiEventQueue, ui.get(), H);
	// A replay choice from the alert, made during the drain, ends the screen in this same frame.
	if (replayOption != -1)
	{
		isDone = true;
	}
	return isDone;
}
