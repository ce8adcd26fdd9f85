// KXStarSystemManager.cpp
// The shared system assets, star-system generation, and the player's and
// destination systems.
#include "KXStarSystemManager.h"

#include "KX/KXAsteroidAssets.h"
#include "KX/KXAsteroidManager.h"
#include "KX/KXBodyHalo.h"
#include "KX/KXGameManager.h"
#include "KX/KXShipEquipmentMarketManager.h"
#include "KX/KXStarMapManager.h"
#include "KX/KXStarSystem.h"
#include "KX/KXStarSystemBody.h"
#include "KX/KXStationAssets.h"
#include "KX/KXStationManager.h"
#include "KX/KXStationShipStorageManager.h"
#include "KX/KXStationStorageManager.h"
#include "KX/KXSystemMissionManager.h"
#include "Support/proctex.h"
#include "Support/rnghelper.h"
#include "Support/texthelper.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXObject.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Names read from the list files are appended to these directory paths, which end in a slash for
// that reason.
const char* const BODIES_FILE = "/assets/systemdata/bodies.txt";
const char* const HALOS_FILE = "/assets/systemdata/halos.txt";
const char* const STATIONS_FILE = "/assets/systemdata/stations.txt";
const char* const PLANET_IMAGE_DIR = "/assets/images/planets/";
const char* const HALO_IMAGE_DIR = "/assets/images/planets/halos/";
const char* const STATION_FILE_DIR = "/assets/systemdata/stations/";

// The single-precision constant one step above the nearest to 0.025: the
// orbital speed base of the innermost planet.
constexpr float ORBITAL_SPEED_BASE = 0.025000002f;

// The body type of a bodies.txt type word; -1 for any other word.
int bodyTypeFromWord(const std::string& word)
{
	// The returned type is the word's index here, and the rest of the file compares it with the
	// BODY_ constants, so this order and those values go together; matching is exact, so "rocky"
	// gives -1.
	static const char* const WORDS[] = {"ROCKY", "GAS", "STAR", "MOON"};
	for (int t = 0; t < 4; t++)
	{
		if (word == WORDS[t])
		{
			return t;
		}
	}
	return -1;
}

// Uniform scale of a body's main object by its type.
float bodyScale(int type)
{
	// Any type not listed, including the -1 of an unknown word or an out-of-range entry, gets the
	// scale of 50.
	switch (type)
	{
	case BODY_GAS:
		return 120.0f;
	case BODY_STAR:
		return 150.0f;
	case BODY_MOON:
		return 12.5f;
	default:
		return 50.0f;
	}
}

// Uploads a texture read into memory (its pixels are released) and hands it
// to the scene's texture list.
VYXTexture* uploadToScene(VYX* vyx, VYXTexture* tex)
{
	// The GL texture is made from the texture's own width, height, bytes per pixel and data; the
	// scene's texture list then holds it, and the manager keeps only the pointer.
	tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	vyx->addTexture(tex);
	return tex;
}

// The spacing of the next orbit: 2025 to 3375 units, one fresh draw.
float orbitStep()
{
	// For example, u = 0 gives 2025, u = 0.5 gives 2700 and u = 1 gives 3375. Each call takes one
	// draw of the shared generator, so adding or removing a call shifts every later draw.
	const float u = randp();
	return 2700.0f + ((u * 1350.0f) - 675.0f);
}
} // namespace

// The displayed case: delegates with upload on.
KXStarSystemManager::KXStarSystemManager(VYX* vyx)
	: KXStarSystemManager(vyx, true)
{
}

KXStarSystemManager::KXStarSystemManager(VYX* vyx, bool upload)
	: vyx(vyx)
	, upload(upload)
{
	initRNG();
	// With upload the asset classes load and upload their own images. Without it they are made in
	// no-display mode, and the station types are read here from the same list files.
	if (upload)
	{
		stationAssets = std::make_unique<KXStationAssets>(vyx);
		asteroidAssets = std::make_unique<KXAsteroidAssets>(vyx);
	}
	else
	{
		stationAssets = std::make_unique<KXStationAssets>(vyx, false);
		// Must follow the creation of stationAssets, since it appends the types to it.
		readStationTypes();
		asteroidAssets = std::make_unique<KXAsteroidAssets>(vyx, false);
	}
	// Last, after the station and asteroid assets exist.
	loadData();
}

KXStarSystemManager::~KXStarSystemManager()
{
	// The systems first: their station managers read the station assets.
	destinationSystem.reset();
	// Members are destroyed in reverse order of declaration, so stationAssets and asteroidAssets,
	// declared after the systems, would otherwise go first.
	playerSystem.reset();
}

void KXStarSystemManager::readStationTypes()
{
	std::string list;
	// A missing list adds no station types, which checkGenerationData then reports.
	if (!loadTextFile(STATIONS_FILE, list))
	{
		return;
	}
	for (std::string line : splitString(list.c_str(), "\n"))
	{
		trimStr(line);
		if (line.empty())
		{
			continue;
		}
		KXStationTypeFile file;
		KXStationAssets::readStationType((STATION_FILE_DIR + line).c_str(), file);
		float radius = 0.0f;
		// A type whose model did not load gets radius 0. With a model, the radius is its Y radius
		// after computeMaxRadius has filled it in.
		if (file.model)
		{
			file.model->computeMaxRadius();
			radius = file.model->getMaxYRadius();
		}
		// The hitbox is moved out of the file record; rotation speed and launch bays are copied
		// from it.
		stationAssets->addStationType(-1, radius, file.rotationSpeed, file.launchBays, std::move(file.hitbox));
	}
}

int KXStarSystemManager::addSceneModel(const char* path)
{
	// One model is added whether or not the file loads, so the index returned is always the last
	// one and the model indices stay in sequence.
	VYXModel* model = VYXFileLoader::loadVYX(loadFromHomeDir(path).c_str());
	vyx->addModel(model ? model : new VYXModel());
	return vyx->getModels()->size() - 1;
}

void KXStarSystemManager::loadData()
{
	planetModel = addSceneModel("/assets/models/planet/planet.vyx");
	std::printf("PLANET RADIUS = %f\n", vyx->getModels()->getModel(planetModel)->getMaxRadius());
	planetModelMedres = addSceneModel("/assets/models/planet/planet-medres.vyx");
	planetModelLowres = addSceneModel("/assets/models/planet/planet-lowres.vyx");
	ringModel = addSceneModel("/assets/models/ring/ring.vyx");
	// Needs ringModel, so it runs only after the ring model has joined the scene.
	relightRingModel();
	// The order matters for the generator: loadRingTextures reseeds it, so any draws made after it
	// during loading start from the ring seed's sequence.
	loadPlanetTextures();
	loadRingTextures();
	loadBodyHalos();
}

void KXStarSystemManager::relightRingModel()
{
	VYXModel* ring = vyx->getModels()->getModel(ringModel);
	const point3df origin = {0.0f, 0.0f, 0.0f};
	// The lit face of the ring follows the vertex's heading from the centre:
	// +z within 30 degrees either side of +z, -z elsewhere.
	for (int t = 0; t < ring->getTriangles()->size(); t++)
	{
		VYXTriangle* triangle = ring->getTriangles()->getTriangle(t);
		for (int k = 0; k < 3; k++)
		{
			// Angles above 180 are folded to their distance from 360, and those below -180 are
			// moved up by 360. For example, 350 becomes 10 and gets +z, 90 gets -z, and -200
			// becomes 160 and gets -z.
			float a = getAngleY(ring->getPoints()->getPoint(triangle->getPoints()[k]), origin);
			if (a > 180.0f)
			{
				a = std::fabs(a - 360.0f);
			}
			else if (a < -180.0f)
			{
				a = 360.0f + a;
			}
			triangle->getNormals()[k] = a < 30.0f ? point3df{0.0f, 0.0f, 1.0f} : point3df{0.0f, 0.0f, -1.0f};
		}
	}
	// Rebuilt so that drawing uses the new normals rather than the old arrays.
	ring->computeVertexArrays();
}

void KXStarSystemManager::loadPlanetTextures()
{
	std::string text;
	if (!loadTextFile(BODIES_FILE, text))
	{
		return;
	}
	// Counts every split line, including blank ones, so the messages give the line's place in the
	// file.
	int lineNumber = 0;
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		lineNumber++;
		const std::vector<std::string> fields = splitString(line.c_str(), ";");
		// A blank or short line prints a message and adds no entry, so entry numbers count only
		// accepted lines.
		if (fields.size() < 3)
		{
			std::printf("%s line %i: not \"image;type;red,green,blue\"; skipped.\n", BODIES_FILE, lineNumber);
			continue;
		}
		// A line whose image does not load is left out, so later entries
		// move up.
		const std::string path = loadFromHomeDir((PLANET_IMAGE_DIR + fields[0]).c_str());
		VYXTexture* texture = nullptr;
		// Without upload the image is still read to check that it loads, so the entries and their
		// numbers match the displayed case. Its data is then dropped, and the entry's texture
		// stays null.
		if (upload)
		{
			texture = VYXFileLoader::loadTGA(path.c_str());
			if (!texture)
			{
				continue;
			}
			uploadToScene(vyx, texture);
		}
		else
		{
			VYXImageData image;
			if (!VYXFileLoader::readTGA(path.c_str(), image))
			{
				continue;
			}
		}
		// Missing colour components stay 0, so "1,0.5" gives (1, 0.5, 0); extra components are
		// ignored, and atof turns text that is not a number into 0.
		const std::vector<std::string> rgb = splitString(fields[2].c_str(), ",");
		float c[3] = {0.0f, 0.0f, 0.0f};
		for (size_t k = 0; k < 3 && k < rgb.size(); k++)
		{
			c[k] = static_cast<float>(std::atof(rgb[k].c_str()));
		}
		// The three lists grow together, one element each per accepted line, so one entry index
		// addresses all three.
		planetTextures.push_back(texture);
		// An unknown type word is stored as -1, which neither random picker ever returns.
		planetTypes.push_back(bodyTypeFromWord(fields[1]));
		planetAlbedoColors.push_back(setColor(c[0], c[1], c[2], 1.0f));
	}
}

void KXStarSystemManager::loadRingTextures()
{
	// The same ten rings in every game, whatever ran before.
	seedRNG(RING_TEXTURE_SEED);
	for (int i = 0; i < NUM_RING_TEXTURES; i++)
	{
		// ringtex draws from the generator seeded above, so the ten textures differ from one
		// another but are the same on every run.
		std::vector<unsigned char> pixels = ringtex(RING_TEXTURE_WIDTH, RING_TEXTURE_HEIGHT, 0);
		VYXTexture* texture = nullptr;
		// Without upload no texture is made and the slot holds null, so there are ten slots either
		// way.
		if (upload)
		{
			texture = new VYXTexture();
			texture->setDimensions(RING_TEXTURE_WIDTH, RING_TEXTURE_HEIGHT, 4);
			texture->setData(pixels.data());
			uploadToScene(vyx, texture);
		}
		ringTextures.push_back(texture);
	}
	// The constant matches the ten slots pushed above; addPlanet uses it as the modulus when it
	// draws a ring.
	numRingTextures = NUM_RING_TEXTURES;
}

void KXStarSystemManager::loadBodyHalos()
{
	std::string text;
	if (!loadTextFile(HALOS_FILE, text))
	{
		return;
	}
	int lineNumber = 0;
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		lineNumber++;
		// halos.txt separates its fields with commas, unlike the semicolons of bodies.txt.
		const std::vector<std::string> fields = splitString(line.c_str(), ",");
		if (fields.size() < 3)
		{
			std::printf("%s line %i: not \"image,scale,glow\"; skipped.\n", HALOS_FILE, lineNumber);
			continue;
		}
		const std::string path = loadFromHomeDir((HALO_IMAGE_DIR + fields[0]).c_str());
		// Without upload the halo gets a null path and so loads no image.
		auto halo = std::make_unique<KXBodyHalo>(upload ? path.c_str() : nullptr);
		halo->setHaloScale(static_cast<float>(std::atof(fields[1].c_str())));
		// Only the exact, untrimmed text "yes" turns the glow on.
		halo->setGlowHalo(fields[2] == "yes");
		bodyHalos.push_back(std::move(halo));
	}
}

bool KXStarSystemManager::checkGenerationData() const
{
	// The same checks, fed with the manager's own loaded lists.
	return checkGenerationData(planetTypes, getNumHalos(), stationAssets->getNumStationTypes());
}

bool KXStarSystemManager::checkGenerationData(const std::vector<int>& entryTypes, int numHalos, int numStationTypes)
{
	const int entries = static_cast<int>(entryTypes.size());
	// Tells whether any entry has type a or b; passing the same type twice asks for that type
	// alone.
	auto has = [&entryTypes](int a, int b)
	{ return std::any_of(entryTypes.begin(), entryTypes.end(), [a, b](int t) { return t == a || t == b; }); };
	// The checks run in this order and stop at the first failure, so only one line is printed even
	// when several things are missing.
	if (entries <= STAR_ENTRY)
	{
		std::printf("%s: %i body entries load; star systems need at least %i, entry %i the star.\n", BODIES_FILE,
					entries, STAR_ENTRY + 1, STAR_ENTRY);
		return false;
	}
	if (entryTypes[STAR_ENTRY] != BODY_STAR)
	{
		std::printf("%s: entry %i, every system's star, is not a STAR.\n", BODIES_FILE, STAR_ENTRY);
		return false;
	}
	if (!has(BODY_ROCKY, BODY_GAS))
	{
		std::printf("%s: no ROCKY or GAS entry for planets.\n", BODIES_FILE);
		return false;
	}
	if (!has(BODY_MOON, BODY_MOON))
	{
		std::printf("%s: no MOON entry for moons.\n", BODIES_FILE);
		return false;
	}
	// With BODY_HALO 1 this asks for two halos, which also covers STAR_HALO 0.
	if (numHalos <= BODY_HALO)
	{
		std::printf("%s: %i halos; star systems need %i (the star's and every other body's).\n", HALOS_FILE, numHalos,
					BODY_HALO + 1);
		return false;
	}
	if (numStationTypes <= 0)
	{
		std::printf("%s: no station types.\n", STATIONS_FILE);
		return false;
	}
	return true;
}

int KXStarSystemManager::getPlanetType(int entry) const
{
	return entry >= 0 && entry < getNumPlanetTextures() ? planetTypes[entry] : -1;
}

color KXStarSystemManager::getPlanetAlbedoColor(int entry) const
{
	return entry >= 0 && entry < getNumPlanetTextures() ? planetAlbedoColors[entry] : setColor(1, 1, 1, 1);
}

KXBodyHalo* KXStarSystemManager::getBodyHalo(int i) const
{
	return i >= 0 && i < getNumHalos() ? bodyHalos[i].get() : nullptr;
}

namespace
{
// The entry picked by one draw among the entries of type a or b, in entry
// order; -1 when there is none.
int pickEntry(const std::vector<int>& types, int a, int b)
{
	// The draw comes before the count, so exactly one value is used even when nothing matches and
	// the draws that follow stay in place.
	const unsigned int draw = getRNG();
	const int count =
		static_cast<int>(std::count_if(types.begin(), types.end(), [a, b](int t) { return t == a || t == b; }));
	if (count == 0)
	{
		return -1;
	}
	// n counts down through the matching entries only, since n-- runs only after a type test
	// passes. For example, with types {ROCKY, MOON, GAS, ROCKY}, a ROCKY/GAS pick and draw 5: the
	// count is 3 and n is 2, so the third match, entry 3, is returned.
	int n = static_cast<int>(draw % static_cast<unsigned int>(count));
	for (int e = 0; e < static_cast<int>(types.size()); e++)
	{
		if ((types[e] == a || types[e] == b) && n-- == 0)
		{
			return e;
		}
	}
	return -1;
}
} // namespace

int KXStarSystemManager::getRandomPlanet() const
{
	return pickEntry(planetTypes, BODY_ROCKY, BODY_GAS);
}

int KXStarSystemManager::getRandomMoon() const
{
	return pickEntry(planetTypes, BODY_MOON, BODY_MOON);
}

KXStarSystemBody* KXStarSystemManager::makeBody(int tex, int ring)
{
	// An out-of-range tex gives type -1, scale 50, no texture, white albedo and the ordinary body
	// halo.
	const int type = getPlanetType(tex);
	const float scale = bodyScale(type);
	const point3df below = {0.0f, BODY_DEPTH, 0.0f};

	// Three objects of the planet model at different resolutions; only the main one gets the scale
	// and angle here.
	auto* main = new VYXObject();
	main->setModel(planetModel);
	main->setScale(scale, scale, scale);
	main->setAngle(0.0f, 0.0f, 0.0f);
	auto* medres = new VYXObject();
	medres->setModel(planetModelMedres);
	auto* lowres = new VYXObject();
	lowres->setModel(planetModelLowres);

	auto* body = new KXStarSystemBody(vyx, this);
	body->setBodyPos(below);
	body->setBodyObject(main);
	body->setBodyObjectMedres(medres);
	body->setBodyObjectLowres(lowres);
	body->setBodyTexture(tex >= 0 && tex < getNumPlanetTextures() ? planetTextures[tex] : nullptr);
	if (type == BODY_STAR)
	{
		// So that the scene's lights do not shade the star.
		main->setIgnoreLights(true);
		body->setBodyHalo(getBodyHalo(STAR_HALO));
	}
	else
	{
		body->setBodyHalo(getBodyHalo(BODY_HALO));
	}
	body->setAlbedoColor(getPlanetAlbedoColor(tex));
	body->setBodyType(type);

	// An out-of-range ring index simply gives no ring. The ring is 2.5 times the body's scale: for
	// a gas giant, 2.5 × 120 = 300.
	if (ring >= 0 && ring < numRingTextures)
	{
		auto* ringObject = new VYXObject();
		ringObject->setModel(ringModel);
		ringObject->setPos(below);
		ringObject->setScale(2.5f * scale, 2.5f * scale, 2.5f * scale);
		ringObject->setAngle(0.0f, 0.0f, 0.0f);
		body->setRingObject(ringObject);
		body->setRingTexture(ringTextures[ring]);
	}
	return body;
}

void KXStarSystemManager::addBody(KXStarSystemBody* body)
{
	// Once added, the system owns the body. Without a current system it is deleted, so the caller
	// must not use it after this call.
	KXStarSystem* system = getCurrentSystem();
	if (!system)
	{
		delete body;
		return;
	}
	system->addBody(body);
}

namespace
{
// Steps 4 and 5: government and development; safe systems are never lawless.
void drawGovernment(KXStarSystem& system)
{
	// The modulus gives one of the three law types. Above a safety rating of 0.7, lawless draws
	// are drawn again, so the number of draws depends on the rating, and that moves every later
	// draw.
	int law = static_cast<int>(getRNG() % 3);
	while (system.getSystemSafetyRating() > 0.7f && law == LAW_LAWLESS)
	{
		law = static_cast<int>(getRNG() % 3);
	}
	system.setLawType(law);
	// One of the five tech types, 0 to 4.
	system.setTechType(static_cast<int>(getRNG() % 5));
}
} // namespace

KXStarSystemManager::SystemLayout KXStarSystemManager::drawLayout()
{
	SystemLayout layout;
	// Planets, and stations: no more than planets.
	while (layout.planets < MAX_PLANETS && randp() <= 0.6f)
	{
		layout.planets++;
	}
	int stations = 1;
	// Every system gets at least one station, and never more stations than planets, so each one
	// can have a planet of its own.
	while (stations < layout.planets && randp() <= 0.15f)
	{
		stations++;
	}
	// The planets the stations circle, each planet at most once.
	const unsigned int planets = static_cast<unsigned int>(layout.planets);
	// Rejected repeats are drawn again. The loop ends because the station count never exceeds the
	// planet count, but the number of draws it uses varies.
	while (static_cast<int>(layout.stationPlanets.size()) < stations)
	{
		const int v = static_cast<int>(getRNG() % planets);
		if (std::find(layout.stationPlanets.begin(), layout.stationPlanets.end(), v) == layout.stationPlanets.end())
		{
			layout.stationPlanets.push_back(v);
		}
	}
	// An asteroid belt inside one planet's orbit, or none.
	if (randp() < 0.35f)
	{
		// A planet index from 0 to planets - 1.
		layout.belt = static_cast<int>(getRNG() % planets);
	}
	return layout;
}

bool KXStarSystemManager::generateSystem(int index, const char* name)
{
	const KXGameManager* game = getGameManager();
	const KXStarMapManager* galaxy = game ? game->getStarMapManager() : nullptr;
	if (!galaxy || index < 0 || index >= galaxy->getNumStars())
	{
		std::printf("generateSystem: star %i is not in the galaxy of %i stars.\n", index,
					galaxy ? galaxy->getNumStars() : 0);
		return false;
	}
	if (!currentSlot())
	{
		std::printf("generateSystem: neither system slot is current for star %i.\n", index);
		return false;
	}
	if (!checkGenerationData())
	{
		return false;
	}

	// A fresh system, the generator seeded with the star's index.
	clearCurrentSystem();
	KXStarSystem& system = *getCurrentSystem();
	// Seeding after the clear and before every draw makes the whole system depend only on the
	// index. Any draw added in between changes every body after it.
	seedRNG(static_cast<unsigned int>(index));
	system.setSystemIndex(index);
	system.setSystemName(name ? name : "");
	system.setSystemSafetyRating(galaxy->getStarSafety(index));
	drawGovernment(system);
	const SystemLayout layout = drawLayout();

	// The star is always the first body, taken from the fixed entry and given no ring.
	KXStarSystemBody* star = makeBody(STAR_ENTRY, -1);
	star->setBodyName(system.getSystemName());
	system.addBody(star);
	// The planets from the inside out, each further out by its own steps.
	float orbit = 0.0f;
	float k = 1.0f;
	for (int i = 0; i < layout.planets; i++)
	{
		addPlanet(system, i, layout, orbit, k);
		k = k + 1.0f;
	}

	attachStores(system);
	return true;
}

void KXStarSystemManager::addPlanet(KXStarSystem& system, int i, const SystemLayout& layout, float& orbit, float k)
{
	// A belt lies one step further out, and the planet one more beyond it.
	if (i == layout.belt)
	{
		// With steps of 2700 for planet 0, the belt lies at 2700, orbit moves on to 5400, and the
		// planet's own step below puts it at 8100.
		orbit = orbitStep() + orbit;
		system.getAsteroids()->initField(orbit);
		orbit = orbitStep() + orbit;
	}
	int ring = -1;
	// The draws come in a fixed order: the ring chance, then the ring index only when it passes,
	// then the planet entry.
	if (randp() <= 0.3f)
	{
		ring = static_cast<int>(getRNG() % static_cast<unsigned int>(numRingTextures));
	}
	const int tex = getRandomPlanet();
	KXStarSystemBody* planet = makeBody(tex, ring);
	// Inner planets run faster.
	const float base = ORBITAL_SPEED_BASE / k;
	orbit = orbitStep() + orbit;
	planet->setOrbit(orbit);
	planet->setOrbitalAngle(360.0f * randp());
	const float u = randp();
	planet->setOrbitalSpeed((u * base) + base);
	planet->setRotationSpeed(3.0f);

	// Moons come before stations in the draw order. Gas giants add moons at 0.5 each; anything
	// else, including entry -1, at 0.2.
	addMoons(*planet, system.getSystemName(), i, getPlanetType(tex) == BODY_GAS ? 0.5f : 0.2f);
	addStations(system, *planet, i, layout);

	char name[256];
	// Planet 0 is named with numeral I, planet 2 with III.
	std::snprintf(name, sizeof(name), "%s %s", system.getSystemName(), romanNumeral(i + 1));
	planet->setBodyName(name);
	system.addBody(planet);
}

void KXStarSystemManager::addMoons(KXStarSystemBody& planet, const char* systemName, int i, float chance)
{
	int moons = 0;
	// Each further moon is added with the same chance, so a draw above it ends the count, and the
	// count is often zero.
	while (randp() <= chance)
	{
		moons++;
	}
	const float s = planet.getBodyObject()->getScale()->x;
	char name[256];
	for (int j = 0; j < moons; j++)
	{
		KXStarSystemBody* moon = makeBody(getRandomMoon(), -1);
		// Moon orbits are 3s, 5s, 7s and so on; for a gas giant (s = 120) that is 360, 600 and
		// 840.
		moon->setOrbit((static_cast<float>(j) * (s + s)) + (s * 3.0f));
		moon->setOrbitalAngle(360.0f * randp());
		moon->setOrbitalSpeed(0.1f + (randp() * 0.1f));
		moon->setRotationSpeed(3.0f);
		// The letter follows the numeral with no space: the second moon of planet 2 is named with
		// "IIIb".
		std::snprintf(name, sizeof(name), "%s %s%c", systemName, romanNumeral(i + 1), static_cast<char>('a' + j));
		moon->setBodyName(name);
		planet.addSubBody(moon);
	}
}

void KXStarSystemManager::addStations(KXStarSystem& system, KXStarSystemBody& planet, int i, const SystemLayout& layout)
{
	const float s = planet.getBodyObject()->getScale()->x;
	const unsigned int types = static_cast<unsigned int>(stationAssets->getNumStationTypes());
	float c = 0.0f;
	// drawLayout lists each planet at most once, so at most one station is added here. c is then
	// 1, which places the station at 2s, for example 240 for a gas giant.
	for (int stationPlanet : layout.stationPlanets)
	{
		if (stationPlanet != i)
		{
			continue;
		}
		c = c + 1.0f;
		// Star 0's stations are all of type 3; the draw is made all the same.
		int type = static_cast<int>(getRNG() % types);
		if (system.getSystemIndex() == 0)
		{
			type = 3;
		}
		// An orbital speed from 0.1 to 0.2.
		const float speed = (randp() * 0.1f) + 0.1f;
		system.getStations()->addStation(type, &planet, (s + s) * c, speed, stationAssets->getRotationSpeed(type),
										 "Station");
	}
}

void KXStarSystemManager::attachStores(KXStarSystem& system)
{
	// Each array goes to the station manager with its own length.
	KXGameManager* game = getGameManager();
	KXStationManager* stations = system.getStations();
	const int index = system.getSystemIndex();
	if (KXShipEquipmentMarketManager* markets = game->getStationEquipmentMarketManager())
	{
		KXShipEquipmentMarket** shops = markets->getSystemMarkets(&system);
		stations->setStationEquipmentMarkets(shops, shops ? markets->getNumStations(index) : 0);
	}
	if (KXStationStorageManager* storage = game->getStationStorageManager())
	{
		KXStationStorage** stores = storage->getSystemStorage(&system);
		stations->setStationStorage(stores, stores ? storage->getNumStations(index) : 0);
	}
	if (KXStationShipStorageManager* parked = game->getStationShipStorageManager())
	{
		KXStationShipStorage** lists = parked->getSystemShipStorage(&system);
		stations->setStationShipStorage(lists, lists ? parked->getNumStations(index) : 0);
	}
	if (KXSystemMissionManager* boards = game->getSystemMissionManager())
	{
		system.setSystemMissions(boards->getSystemMissions(&system));
	}
}

bool KXStarSystemManager::demoInit()
{
	// The demonstration uses entries 0 to 9, ring textures 0 and 1, and station types 0 and 2.
	if (getNumPlanetTextures() <= STAR_ENTRY || stationAssets->getNumStationTypes() < 3)
	{
		std::printf("demoInit: the demonstration system needs %i body entries and 3 station types; there are %i "
					"and %i.\n",
					STAR_ENTRY + 1, getNumPlanetTextures(), stationAssets->getNumStationTypes());
		return false;
	}
	// Bodies are added to whatever the player's system already holds; it is not cleared first. The
	// generator is not reseeded here, so orbits and names depend on earlier draws.
	setPlayerSystemActive();
	if (!playerSystem)
	{
		playerSystem = std::make_unique<KXStarSystem>(vyx, this);
	}
	KXStarSystem& system = *playerSystem;
	KXStarSystemBody* star = makeBody(STAR_ENTRY, -1);
	star->setBodyName("Sol");
	system.addBody(star);

	float orbit = 0.0f;
	// Entry 3 serves as the moon and entry 10 as the star, so neither appears as a planet.
	for (int entry : {0, 1, 2, 4, 5, 6, 7, 8, 9})
	{
		// An extra step before entry 5 leaves a gap like a belt's, but no field is made in it.
		if (entry == 5)
		{
			orbit = orbitStep() + orbit;
		}
		KXStarSystemBody* planet = makeBody(entry, entry == 6 ? 0 : (entry == 7 ? 1 : -1));
		orbit = orbitStep() + orbit;
		planet->setOrbit(orbit);
		std::string name = fakeWord();
		name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
		planet->setBodyName(name.c_str());
		if (entry == 2)
		{
			KXStarSystemBody* moon = makeBody(3, -1);
			moon->setOrbit(135.0f);
			moon->setBodyName("Sol 3a");
			planet->addSubBody(moon);
			// Both demonstration stations have orbital speed 0.
			system.getStations()->addStation(0, planet, 270.0f, 0.0f, stationAssets->getRotationSpeed(0), "Station");
		}
		else if (entry == 7)
		{
			system.getStations()->addStation(2, planet, 675.0f, 0.0f, stationAssets->getRotationSpeed(2),
											 "Orbital City");
		}
		system.addBody(planet);
	}
	return true;
}

void KXStarSystemManager::setPlayerSystemActive()
{
	playerSystemActive = true;
	destinationSystemActive = false;
}

void KXStarSystemManager::setDestinationSystemActive()
{
	playerSystemActive = false;
	destinationSystemActive = true;
}

std::unique_ptr<KXStarSystem>* KXStarSystemManager::currentSlot()
{
	// Both flags equal means no slot is current.
	if (playerSystemActive == destinationSystemActive)
	{
		return nullptr;
	}
	return playerSystemActive ? &playerSystem : &destinationSystem;
}

KXStarSystem* KXStarSystemManager::getCurrentSystem() const
{
	if (playerSystemActive == destinationSystemActive)
	{
		return nullptr;
	}
	return playerSystemActive ? playerSystem.get() : destinationSystem.get();
}

void KXStarSystemManager::setPlayerSystemToDestinationSystem()
{
	// The old player system becomes the destination; the asteroid registration then follows the
	// new player system.
	std::swap(playerSystem, destinationSystem);
	if (KXGameManager* game = getGameManager())
	{
		game->setAsteroidManager(playerSystem ? playerSystem->getAsteroids() : nullptr);
	}
}

void KXStarSystemManager::clearCurrentSystem()
{
	std::unique_ptr<KXStarSystem>* slot = currentSlot();
	if (!slot)
	{
		return;
	}
	// The game reaches the player's belt through the game manager: a belt
	// deleted with its system is replaced there by the new system's.
	KXGameManager* game = getGameManager();
	// Compared before the reset, while the old belt's address is still valid to match.
	const bool registered = game && *slot && game->getAsteroidManager() == (*slot)->getAsteroids();
	slot->reset();
	*slot = std::make_unique<KXStarSystem>(vyx, this);
	if (registered)
	{
		game->setAsteroidManager((*slot)->getAsteroids());
	}
}

int KXStarSystemManager::getNumBodies() const
{
	const KXStarSystem* system = getCurrentSystem();
	return system ? system->getNumBodies() : 0;
}

KXStarSystemBody* KXStarSystemManager::getBody(int i) const
{
	const KXStarSystem* system = getCurrentSystem();
	return system ? system->getBody(i) : nullptr;
}

KXStationManager* KXStarSystemManager::getStationManager() const
{
	const KXStarSystem* system = getCurrentSystem();
	return system ? system->getStations() : nullptr;
}

const KXAsteroidManager* KXStarSystemManager::playerBelt() const
{
	// A belt without asteroids counts as no belt.
	const KXAsteroidManager* belt = playerSystem ? playerSystem->getAsteroids() : nullptr;
	return belt && belt->getNumAsteroids() > 0 ? belt : nullptr;
}

const KXStationManager* KXStarSystemManager::playerStations() const
{
	return playerSystem ? playerSystem->getStations() : nullptr;
}

int KXStarSystemManager::getNumSectors() const
{
	return playerBelt() ? playerBelt()->getNumSectors() : 0;
}

float KXStarSystemManager::getSectorSize() const
{
	return playerBelt() ? playerBelt()->getSectorSize() : 0.0f;
}

point3df KXStarSystemManager::getSectorPos(int sector) const
{
	return playerBelt() ? playerBelt()->getSectorPos(sector) : vec_zero;
}

int KXStarSystemManager::getAsteroidsPerSector() const
{
	return playerBelt() ? playerBelt()->getAsteroidsPerSector() : 0;
}

point3df KXStarSystemManager::getSectorAsteroidPos(int sector, int j) const
{
	return playerBelt() ? playerBelt()->getSectorAsteroidPos(sector, j) : vec_zero;
}

int KXStarSystemManager::getNumStations() const
{
	return playerStations() ? playerStations()->getNumStations() : 0;
}

point3df KXStarSystemManager::getStationPos(int station) const
{
	// A missing station object gives the zero vector.
	const VYXObject* object = playerStations() ? playerStations()->getStation(station) : nullptr;
	return object ? *object->getPos() : vec_zero;
}

float KXStarSystemManager::getMaxRadius(int station) const
{
	return playerStations() ? playerStations()->getMaxRadius(station) : 0.0f;
}

int KXStarSystemManager::getTechType() const
{
	// -1 without a player system, which matches no tech type.
	return playerSystem ? playerSystem->getTechType() : -1;
}

void KXStarSystemManager::process(float ms)
{
	if (KXStarSystem* system = getCurrentSystem())
	{
		system->process(ms);
	}
}

void KXStarSystemManager::drawSpaceflight()
{
	if (KXStarSystem* system = getCurrentSystem())
	{
		system->drawSpaceflight();
	}
}

void KXStarSystemManager::mapTransform() const
{
	// The calls apply to points in reverse order. A point is shifted by the offset, scaled by
	// 0.01, turned, tilted and then pushed back by the zoom; a body 1000 units from the offset
	// ends 10 units from the centre before the turns.
	glTranslatef(0.0f, 0.0f, systemMapZoom);
	glRotatef(45.0f, 1.0f, 0.0f, 0.0f);
	glRotatef(systemMapAngle, 0.0f, 1.0f, 0.0f);
	glScalef(0.01f, 0.01f, 0.01f);
	glTranslatef(-systemMapOffset.x, 0.0f, -systemMapOffset.z);
}
