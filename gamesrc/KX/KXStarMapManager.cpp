// KXStarMapManager.cpp
// Galaxy generation (positions, safety ratings, names, colours), the galaxy
// cache file, the star octree, star queries and course plotting.
#include "KXStarMapManager.h"

#include "KXGameManager.h"
#include "KXShipObject.h"
#include "Support/filehelper.h"
#include "Support/rnghelper.h"
#include "Support/texthelper.h"
#include "linuxhelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <unordered_set>

namespace
{
const char* const STARMAP_FILE = "/starmap.dat";
// The game starts in this system, so every galaxy must have it.
const char* const START_SYSTEM = "Osiwa";
const int STARS_PER_LEAF = 100;
// Cache bytes per star besides its name: position, colour, type, safety, name length.
const long CACHE_BYTES_PER_STAR = 12 + 16 + 1 + 4 + 1;

// The cache is little-endian whatever the machine.
void putInt32(std::vector<unsigned char>& out, std::uint32_t v)
{
	out.push_back(static_cast<unsigned char>(v & 0xFF));
	out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
	out.push_back(static_cast<unsigned char>((v >> 16) & 0xFF));
	out.push_back(static_cast<unsigned char>((v >> 24) & 0xFF));
}

void putFloat(std::vector<unsigned char>& out, float f)
{
	std::uint32_t v;
	std::memcpy(&v, &f, sizeof(v));
	putInt32(out, v);
}

std::uint32_t getInt32(const unsigned char* in)
{
	return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
		   (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

float getFloat(const unsigned char* in)
{
	std::uint32_t v = getInt32(in);
	float f;
	std::memcpy(&f, &v, sizeof(f));
	return f;
}

// Takes count little-endian floats from bytes at pos; false when the bytes end first.
bool takeFloats(const std::vector<unsigned char>& bytes, size_t& pos, std::vector<float>& out, size_t count)
{
	if (count > (bytes.size() - pos) / 4)
	{
		return false;
	}
	out.resize(count);
	for (size_t i = 0; i < count; ++i)
	{
		out[i] = getFloat(bytes.data() + pos + 4 * i);
	}
	pos += 4 * count;
	return true;
}

// True when a and b lie farther apart than the square root of farSquared
// (squared distance in single precision, as distance() sums it).
bool clearlyFarther(point3df a, point3df b, float farSquared)
{
	float dx = a.x - b.x;
	float dy = a.y - b.y;
	float dz = a.z - b.z;
	return (dx * dx + dy * dy) + dz * dz > farSquared;
}
} // namespace

KXStarMapManager::KXStarMapManager(VYX* vyx)
	: vyx(vyx)
{
	init(0, 20000);
}

KXStarMapManager::~KXStarMapManager() = default;

void KXStarMapManager::init(int seed, int count)
{
	seedRNG(static_cast<unsigned int>(seed));
	if (!loadMap())
	{
		numStars = count > 0 ? count : 0;
		stars.assign(static_cast<size_t>(numStars) * 3, 0.0f);
		starColor.assign(static_cast<size_t>(numStars) * 4, 0.0f);
		systemSafety.assign(static_cast<size_t>(numStars), 0.0f);
		starType.assign(static_cast<size_t>(numStars), 0);
		starNames.assign(static_cast<size_t>(numStars), std::string());
		generateStars();
		std::printf("Computing system safety ratings...\n");
		{
			// Neighbours are found through a temporary octree over the new stars.
			Octree nearby;
			nearby.subdividePoints(numStars, stars.data(), STARS_PER_LEAF);
			computeSafety(nearby);
			generateNames();
			computeColors(nearby);
		}
		saveMap();
	}
	buildStarOctree();
}

float KXStarMapManager::gaussian(float x) const
{
	float sigma = static_cast<float>(std::sqrt(5.0));
	float spread = sigma * 2.5066283f;
	float k = 1.0f / spread;
	double dx = static_cast<double>(x - 0.0f);
	double s = static_cast<double>(sigma);
	double e = std::pow(2.718281828459045, -std::pow(dx, 2.0) / (std::pow(s, 2.0) + std::pow(s, 2.0)));
	return static_cast<float>(e * static_cast<double>(k));
}

void KXStarMapManager::generateStars()
{
	// Five draws per star, always in this order: angle, radius, height, twist, brightness.
	const float radius = galaxyRadius;
	const float toMapUnits = 1.0f / galaxyScale;
	for (int i = 0; i < numStars; ++i)
	{
		float u1 = randp();
		float theta = 360.0f * u1;
		float u2 = randp();
		float r = u2 * radius;
		float g = gaussian(5.0f * (r / radius));
		float u3 = randp();
		float h = (u3 * g) - (g / 2.0f);
		float y = coreThickness * (h / gaussian(0.0f));

		point3df p = rotate(vec_z, vec_y, theta) * r;
		p.y = y;
		// The far side of the disc is flattened towards the x axis.
		double flatten = (static_cast<double>(radius) - std::fabs(static_cast<double>(p.x))) / radius;
		p.z = static_cast<float>(static_cast<double>(p.z) * flatten);

		// The spiral: the farther out, the more a star is turned.
		float u4 = randp();
		float twist = (60.0f * u4) - 30.0f;
		float d = distance(p, vec_zero);
		p = rotate(p, vec_y, (360.0f * (d / radius)) + twist);
		p = p * toMapUnits;

		stars[3 * i] = p.x;
		stars[3 * i + 1] = p.y;
		stars[3 * i + 2] = p.z;
		starType[i] = 0;

		float u5 = randp();
		float c = 0.15f + (u5 * 0.75f);
		starColor[4 * i] = c;
		starColor[4 * i + 1] = c;
		starColor[4 * i + 2] = c;
		starColor[4 * i + 3] = 1.0f;
		systemSafety[i] = 0.0f;
	}
}

void KXStarMapManager::computeSafety(const Octree& nearby)
{
	// The first half percent of the stars are the policed core systems; their
	// safety spills over onto the stars around them. Every star within reach
	// gains once per core, cores in index order.
	float coreProduct = 0.005f * static_cast<float>(numStars);
	int cores = static_cast<int>(coreProduct);
	const float radius = 3000.0f / galaxyScale;
	for (int i = 0; i < cores; ++i)
	{
		systemSafety[i] = 1.0f;
		point3df core = starAt(i);
		auto spillOver = [&](const Octree& leaf)
		{
			for (int k = 0; k < leaf.getNumPoints(); ++k)
			{
				int j = leaf.getPointIndex(k);
				float d = distance(core, starAt(j));
				if (j != i && d <= radius)
				{
					systemSafety[j] += (radius - d) / radius;
					if (systemSafety[j] > 1.0f)
					{
						systemSafety[j] = 1.0f;
					}
				}
			}
		};
		nearby.visitLeavesNear(core, radius, spillOver);
	}
}

std::string KXStarMapManager::getStarRandomName(float safety) const
{
	bool word = true;
	if (safety <= 0.5f)
	{
		float u = randp();
		word = (0.1f + safety) >= u;
	}
	if (!word)
	{
		return fakeSystemID();
	}
	std::string name = fakeWord();
	if (!name.empty())
	{
		name[0] = static_cast<char>(name[0] - 32);
	}
	return name;
}

void KXStarMapManager::generateNames()
{
	// A candidate that an earlier star already has is drawn again.
	std::unordered_set<std::string> taken;
	taken.reserve(static_cast<size_t>(numStars) * 2);
	for (int i = 0; i < numStars; ++i)
	{
		std::string name = getStarRandomName(systemSafety[i]);
		while (!taken.insert(name).second)
		{
			name = getStarRandomName(systemSafety[i]);
		}
		starNames[i] = std::move(name);
	}
}

void KXStarMapManager::computeColors(const Octree& density)
{
	// Stars in crowded regions become bluer and brighter, lonely ones redder
	// and dimmer.
	const float radius = 1000.0f / galaxyScale;
	for (int i = 0; i < numStars; ++i)
	{
		std::printf("Computing density for star %i\n", i);
		point3df p = starAt(i);
		float neighbours = 0.0f;
		auto countNear = [&](const Octree& leaf)
		{
			if (!(leaf.getLinearExtent() + radius > distance(p, leaf.getCenterPoint())))
			{
				return;
			}
			for (int k = 0; k < leaf.getNumPoints(); ++k)
			{
				int j = leaf.getPointIndex(k);
				if (j != i && distance(p, starAt(j)) < radius)
				{
					neighbours += 1.0f;
				}
			}
		};
		density.visitLeavesNear(p, radius, countNear);

		float dens = neighbours / 10.0f;
		if (dens > 1.0f)
		{
			dens = 1.0f;
		}
		float* c = &starColor[4 * i];
		if (dens > 0.5f)
		{
			c[2] += 0.2f * dens;
			if (c[2] > 1.0f)
			{
				c[2] = 1.0f;
			}
		}
		if (dens < 0.5f)
		{
			c[0] += 0.2f * (1.0f - dens);
			if (c[0] > 1.0f)
			{
				c[0] = 1.0f;
			}
		}
		float m = 0.25f + dens;
		if (m > 1.0f)
		{
			m = 1.0f;
		}
		c[0] *= m;
		c[1] *= m;
		c[2] *= m;
		c[3] = 1.0f;
	}
}

void KXStarMapManager::buildStarOctree()
{
	std::printf("Building Octree...\n");
	starMapOctree = std::make_unique<Octree>();
	starMapOctree->subdividePoints(numStars, stars.data(), STARS_PER_LEAF);
	leafIndex.clear();
	starLeaf.assign(static_cast<size_t>(numStars), -1);
	const std::vector<Octree*>& leaves = starMapOctree->getLeaves();
	for (size_t l = 0; l < leaves.size(); ++l)
	{
		leafIndex[leaves[l]] = static_cast<int>(l);
		for (int p = 0; p < leaves[l]->getNumPoints(); ++p)
		{
			starLeaf[leaves[l]->getPointIndex(p)] = static_cast<int>(l);
		}
	}
	std::printf("Done building Octree!\n");
}

void KXStarMapManager::saveMap() const
{
	std::string path = loadFromLibraryDir(STARMAP_FILE);
	if (path.empty())
	{
		std::printf("Could not write map file: no user folder\n");
		return;
	}

	std::vector<unsigned char> out;
	out.reserve(8 + static_cast<size_t>(numStars) * (CACHE_BYTES_PER_STAR + 10));
	putInt32(out, static_cast<std::uint32_t>(starmapVersion));
	putInt32(out, static_cast<std::uint32_t>(numStars));
	for (float v : stars)
	{
		putFloat(out, v);
	}
	for (float v : starColor)
	{
		putFloat(out, v);
	}
	for (char t : starType)
	{
		out.push_back(static_cast<unsigned char>(t));
	}
	for (float v : systemSafety)
	{
		putFloat(out, v);
	}
	for (const std::string& name : starNames)
	{
		// A length byte holds at most 255; generated names are far shorter.
		size_t length = name.size() < 255 ? name.size() : 255;
		out.push_back(static_cast<unsigned char>(length));
		out.insert(out.end(), name.begin(), name.begin() + static_cast<long>(length));
	}

	// Written beside the cache and renamed over it only when complete, so an
	// interrupted start never leaves a partial cache behind.
	std::string temporary = path + ".tmp";
	bool written = false;
	{
		FileHandle file(std::fopen(temporary.c_str(), "wb"));
		if (file)
		{
			written = std::fwrite(out.data(), 1, out.size(), file.get()) == out.size() &&
					  std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
			written = (std::fclose(file.release()) == 0) && written;
		}
	}
	if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
	{
		std::printf("Could not write map file %s\n", path.c_str());
		std::remove(temporary.c_str());
	}
}

bool KXStarMapManager::loadMap()
{
	std::string path = loadFromLibraryDir(STARMAP_FILE);
	std::vector<unsigned char> bytes;
	FileOpen opened = path.empty() ? FileOpen::MISSING : readRegularFile(path.c_str(), bytes);
	if (opened != FileOpen::OK)
	{
		std::printf("Map file does not exist, creating.\n");
		return false;
	}
	auto damaged = [&path](const char* why)
	{
		std::printf("Map file %s is damaged (%s), recreating.\n", path.c_str(), why);
		return false;
	};

	const size_t size = bytes.size();
	if (size < 4)
	{
		return damaged("no version");
	}
	if (static_cast<int>(getInt32(bytes.data())) != starmapVersion)
	{
		std::printf("Map file is not the correct version, recreating.\n");
		return false;
	}
	if (size < 8)
	{
		return damaged("no star count");
	}
	// The count must fit both a sane galaxy and the bytes actually present.
	long count = static_cast<std::int32_t>(getInt32(bytes.data() + 4));
	if (count < 0 || count > MAX_CACHED_STARS ||
		static_cast<size_t>(count) > (size - 8) / static_cast<size_t>(CACHE_BYTES_PER_STAR))
	{
		return damaged("impossible star count");
	}

	size_t pos = 8;
	const size_t numCached = static_cast<size_t>(count);
	std::vector<float> newStars;
	std::vector<float> newColors;
	std::vector<float> newSafety;
	std::vector<char> newTypes;
	if (!takeFloats(bytes, pos, newStars, numCached * 3) || !takeFloats(bytes, pos, newColors, numCached * 4) ||
		size - pos < numCached)
	{
		return damaged("truncated");
	}
	newTypes.assign(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + numCached));
	pos += numCached;
	if (!takeFloats(bytes, pos, newSafety, numCached))
	{
		return damaged("truncated");
	}
	std::vector<std::string> newNames(numCached);
	for (std::string& name : newNames)
	{
		if (pos == size)
		{
			return damaged("truncated names");
		}
		size_t length = bytes[pos++];
		if (length > size - pos)
		{
			return damaged("truncated names");
		}
		name.assign(reinterpret_cast<const char*>(bytes.data()) + pos, length);
		pos += length;
	}
	bool hasStart = false;
	for (const std::string& name : newNames)
	{
		hasStart = hasStart || name == START_SYSTEM;
	}
	if (!hasStart)
	{
		return damaged("no start system");
	}

	numStars = static_cast<int>(count);
	stars = std::move(newStars);
	starColor = std::move(newColors);
	starType = std::move(newTypes);
	systemSafety = std::move(newSafety);
	starNames = std::move(newNames);
	return true;
}

int KXStarMapManager::findSystem(const char* name) const
{
	if (!name)
	{
		return -1;
	}
	for (int i = 0; i < numStars; ++i)
	{
		if (starNames[i] == name)
		{
			return i;
		}
	}
	return -1;
}

const char* KXStarMapManager::getStarName(int i) const
{
	return isValidStar(i) ? starNames[i].c_str() : "NONE";
}

float KXStarMapManager::getStarSafety(int i) const
{
	return isValidStar(i) ? systemSafety[i] : 0.0f;
}

point3df KXStarMapManager::getStarPosition(int i) const
{
	return isValidStar(i) ? starAt(i) : vec_zero;
}

color KXStarMapManager::getStarColor(int i) const
{
	if (!isValidStar(i))
	{
		return setColor(0.0f, 0.0f, 0.0f, 0.0f);
	}
	const float* c = &starColor[4 * i];
	return setColor(c[0], c[1], c[2], c[3]);
}

float KXStarMapManager::getStarDistance(int i) const
{
	if (!isValidStar(i) || !isValidStar(currentStarIndex))
	{
		return 0.0f;
	}
	return galaxyScale * distance(starAt(currentStarIndex), starAt(i));
}

void KXStarMapManager::setCurrentSystem(int i)
{
	if (!isValidStar(i))
	{
		return;
	}
	currentStarIndex = i;
	centerOnCurrentSystem();
}

void KXStarMapManager::centerOnCurrentSystem()
{
	if (isValidStar(currentStarIndex))
	{
		newFocusCenter = starAt(currentStarIndex);
	}
}

void KXStarMapManager::setSelectedSystem(int i)
{
	if (isValidStar(i))
	{
		selectedStarIndex = i;
	}
}

bool KXStarMapManager::playerJumpRange(float& rangeLy)
{
	KXGameManager* game = getGameManager();
	KXShipObject* ship = game ? game->getPlayerShip() : nullptr;
	if (!ship)
	{
		return false;
	}
	rangeLy = ship->getJumpRange();
	return true;
}

void KXStarMapManager::plotCourseToSelectedStar()
{
	if (selectedStarIndex == currentStarIndex || selectedStarIndex == -1)
	{
		return;
	}
	float rangeLy = 0.0f;
	if (!playerJumpRange(rangeLy))
	{
		clearCourse();
		return;
	}
	plotCourse(rangeLy);
}

void KXStarMapManager::clearCourse()
{
	coursePlotted = false;
	courseLength = 0;
	courseStars.clear();
}

void KXStarMapManager::plotCourse(float jumpRangeLy)
{
	if (selectedStarIndex == currentStarIndex || selectedStarIndex == -1)
	{
		return;
	}
	float range = jumpRangeLy / galaxyScale;
	clearCourse();
	if (!isValidStar(currentStarIndex) || !isValidStar(selectedStarIndex) || !starMapOctree)
	{
		return;
	}

	// Breadth first from the current star: the first chain to reach a star
	// is one of the fewest jumps, and each star keeps the earliest dequeued
	// star that reached it as its parent.
	std::vector<char> visited(static_cast<size_t>(numStars), 0);
	std::vector<int> parent(static_cast<size_t>(numStars), -1);
	std::vector<int> queue;
	queue.reserve(static_cast<size_t>(numStars));
	queue.push_back(currentStarIndex);
	visited[currentStarIndex] = 1;
	// Leaves whose stars are all visited add nothing and are passed over.
	std::vector<int> unvisited;
	for (const Octree* leaf : starMapOctree->getLeaves())
	{
		unvisited.push_back(leaf->getNumPoints());
	}
	if (starLeaf[currentStarIndex] >= 0)
	{
		--unvisited[starLeaf[currentStarIndex]];
	}
	bool found = false;
	std::vector<const Octree*> leaves;
	// A margin far above rounding: only stars certainly beyond the range
	// are passed over without the exact test.
	float farSquared = (range * 1.001f) * (range * 1.001f);
	for (size_t head = 0; head < queue.size() && !found; ++head)
	{
		int s = queue[head];
		point3df from = starAt(s);
		leaves.clear();
		starMapOctree->visitLeavesNear(from, range, [&leaves](const Octree& leaf) { leaves.push_back(&leaf); });
		for (size_t l = 0; l < leaves.size() && !found; ++l)
		{
			const Octree& leaf = *leaves[l];
			int& left = unvisited[leafIndex.at(&leaf)];
			if (left == 0 || leaf.getLinearExtent() + range < distance(from, leaf.getCenterPoint()))
			{
				continue;
			}
			for (int p = 0; p < leaf.getNumPoints() && !found; ++p)
			{
				// Visited stars are passed over before measuring, and stars
				// clearly out of range before the exact distance.
				int k = leaf.getPointIndex(p);
				if (visited[k] || clearlyFarther(from, starAt(k), farSquared))
				{
					continue;
				}
				if (range >= distance(from, starAt(k)))
				{
					visited[k] = 1;
					--left;
					parent[k] = s;
					queue.push_back(k);
					found = (k == selectedStarIndex);
				}
			}
		}
	}
	if (!found)
	{
		return;
	}
	for (int star = selectedStarIndex; star != -1; star = parent[star])
	{
		courseStars.push_back(star);
	}
	courseLength = static_cast<int>(courseStars.size());
	coursePlotted = true;
}

void KXStarMapManager::removeLastCourseWaypoint()
{
	if (courseLength <= 0)
	{
		return;
	}
	courseStars.pop_back();
	--courseLength;
	coursePlotted = courseLength > 0;
}

float KXStarMapManager::getCourseLightYears() const
{
	float lightYears = 0.0f;
	for (int i = 0; i + 1 < courseLength; ++i)
	{
		lightYears += galaxyScale * distance(starAt(courseStars[i]), starAt(courseStars[i + 1]));
	}
	return lightYears;
}

float KXStarMapManager::getCourseTravelDays(float jumpCoolDown) const
{
	if (courseLength <= 0)
	{
		return 0.0f;
	}
	return static_cast<float>(courseLength - 1) * jumpCoolDown / 60.0f / 24.0f;
}

int KXStarMapManager::getRandomNearbySystem(int n) const
{
	// Without a player's ship the range is 0: only the current star qualifies.
	float rangeLy = 0.0f;
	playerJumpRange(rangeLy);
	return getRandomNearbySystem(n, rangeLy);
}

int KXStarMapManager::getRandomNearbySystem(int n, float jumpRangeLy) const
{
	std::vector<int> candidates;
	std::vector<char> listed(static_cast<size_t>(numStars), 0);
	if (isValidStar(currentStarIndex))
	{
		candidates.push_back(currentStarIndex);
		listed[currentStarIndex] = 1;
		// Each ring of one more jump range adds the stars it newly reaches.
		point3df here = starAt(currentStarIndex);
		float limit = jumpRangeLy;
		for (int k = 1; k <= n; ++k)
		{
			for (int i = 0; i < numStars; ++i)
			{
				if (!listed[i] && limit / galaxyScale >= distance(here, starAt(i)))
				{
					candidates.push_back(i);
					listed[i] = 1;
				}
			}
			limit = limit + jumpRangeLy;
		}
	}
	unsigned int draw = getRNG();
	if (candidates.empty())
	{
		return currentStarIndex;
	}
	return candidates[draw % candidates.size()];
}

void KXStarMapManager::getMapStats() const
{
	float longest = 0.0f;
	double sum = 0.0;
	int withNeighbour = 0;
	int isolated = 0;
	for (int i = 0; i < numStars; ++i)
	{
		point3df p = starAt(i);
		float nearest = -1.0f;
		for (int j = 0; j < numStars; ++j)
		{
			float d = j == i ? -1.0f : distance(p, starAt(j));
			if (d >= 0.0f && (nearest < 0.0f || d < nearest))
			{
				nearest = d;
			}
		}
		// A star alone in the galaxy has no nearest neighbour to measure.
		if (nearest < 0.0f || nearest > 25.0f)
		{
			++isolated;
		}
		if (nearest >= 0.0f)
		{
			longest = std::max(longest, nearest);
			sum += nearest;
			++withNeighbour;
		}
	}
	std::printf("Longest shortest distance is %f.\n", longest);
	std::printf("Average longest shortest distance is %f\n", withNeighbour > 0 ? sum / withNeighbour : 0.0);
	std::printf("Number of stars that require a jump of greater than 2500ly = %i\n", isolated);
}
