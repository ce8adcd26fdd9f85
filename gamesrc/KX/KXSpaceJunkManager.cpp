// KXSpaceJunkManager.cpp
// The junk pool: types, pieces, their motion and pick-up, hits and the
// "SpaceJunk" record.
#include "KXSpaceJunkManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/KXMessageLog.h"
#include "KX/KXShipSlots.h"
#include "KX/KXSystemShips.h"
#include "KX/ObjectBlob.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"
#include "ZPH/ZPHExplosionManager.h"
#include "linuxhelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{
// All bits set; namedSound returns it when there is no audio manager.
const unsigned int NO_SOUND = static_cast<unsigned int>(-1);
// Junk sounds fall off as 1 / max(1, d / 5) and stop at d / 5 = 200.
const float SOUND_DIVISOR = 5.0f;
// Distance 100 gives e = 20 and gain 1/20 = 0.05; distance 1000 gives e = 200, which is not below
// the cutoff, so the sound is silent; below distance 5 the gain is 1.
const float SOUND_CUTOFF = 200.0f;
const int EXPLOSION_KIND = 0;
const float EXPLOSION_SIZE = 4.0f;
// The radius of a type is this many times its scaled model radius; a type
// without a model counts a model radius of 1.
const float RADIUS_FACTOR = 1.5f;

// Arguments are the amount, "unit" or "units", and the hold item's name. The braces are passed to
// the message log unchanged.
const char* const PICKED_UP = "Picked up %i %s of {c0,1.0,0}%s{c1.0,1.0,1.0}.";
const char* const HOLD_FULL = "Hold full! Could not pick up %i %s of {c0,1.0,0}%s.";
// The record's item holding, per slot, whether the player's ship threw the
// piece out and has not yet been out of its reach.
const char* const THROWN_KEY = "nearThrower";

unsigned int namedSound(COAL* audio, const char* name)
{
	// Without audio the sounds are NO_SOUND; playAtDistance returns early in that case, so they
	// are never played.
	return audio ? audio->getNamedSound(name) : NO_SOUND;
}
} // namespace

KXSpaceJunkManager::KXSpaceJunkManager(VYX* vyx_in, ZPHExplosionManager* explosions_in)
	: audio(getConfigManager() ? getConfigManager()->getAudioManager() : nullptr)
	, vyx(vyx_in)
	, explosions(explosions_in)
	, hullHitSound(namedSound(audio, "hull_hit"))
	, pickUpSound(namedSound(audio, "pick_up"))
{
	// The first slots are created before any type exists; they are hidden and get a real model in
	// addItem.
	allocate(POOL_STEP);
	init();
}

// The engine objects belong to the scene and stay in it.
KXSpaceJunkManager::~KXSpaceJunkManager() = default;

void KXSpaceJunkManager::init()
{
	// In type order: TYPE_CONTAINER, TYPE_ORE.
	addJunkType("crate", "crate", nullptr, "Container", 0.15f, 0.15f, 0.15f, 20);
	// Base HP: a crate takes 20 damage, an asteroid 50.
	addJunkType("asteroid", "asteroid", nullptr, "Ore", 0.5f, 0.5f, 0.5f, 50);
}

VYXTexture* KXSpaceJunkManager::loadTexture(const char* model, const char* texture)
{
	// For example "crate" and "crate" give /assets/models/crate/crate.tga below the executable's
	// home folder.
	std::string path = loadFromHomeDir((std::string("/assets/models/") + model + "/" + texture + ".tga").c_str());
	VYXTexture* tex = VYXFileLoader::loadTGA(path.c_str());
	if (tex)
	{
		tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	}
	return tex;
}

void KXSpaceJunkManager::addJunkType(const char* model, const char* texture, const char* glowtexture, const char* name,
									 float sx, float sy, float sz, int bHP)
{
	std::string path = loadFromHomeDir((std::string("/assets/models/") + model + "/" + model + ".vyx").c_str());
	// The model stays owned here until the scene takes it; on any other path it is freed on
	// return.
	std::unique_ptr<VYXModel> m(VYXFileLoader::loadVYX(path.c_str()));
	// A missing model leaves the type without one; a missing texture leaves
	// the model untextured. Neither is ever reached through.
	if (!m)
	{
		std::printf("Error loading foe model.\n");
	}
	else
	{
		VYXTexture* tex = loadTexture(model, texture);
		if (tex)
		{
			m->setTexture(tex);
		}
		else
		{
			std::printf("Error loading foe model.\n");
		}
		if (glowtexture)
		{
			VYXTexture* glow = loadTexture(model, glowtexture);
			if (glow)
			{
				m->addTexture(glow, 1);
			}
			else
			{
				std::printf("Error loading foe model.\n");
			}
		}
	}

	JunkType t;
	t.baseHP = bHP;
	t.name = name ? name : "";
	if (m && vyx)
	{
		m->scale(sx, sy, sz);
		VYXModel* added = m.release();
		vyx->addModel(added);
		// Right after addModel the new model is the last one in the scene's list, so its index is
		// size − 1.
		t.model = vyx->getModels()->size() - 1;
		// A scaled model radius of 2 gives a pickup radius of 3.
		t.radius = RADIUS_FACTOR * added->getMaxRadius();
	}
	else
	{
		t.model = -1;
		// No model or no scene: model index -1 and radius 1.5 (1 × RADIUS_FACTOR).
		t.radius = RADIUS_FACTOR;
	}
	types.push_back(t);
}

void KXSpaceJunkManager::allocate(int size)
{
	for (int n = 0; n < size; n++)
	{
		auto* obj = new VYXObject();
		obj->setVisible(false);
		obj->setModel(0);
		if (vyx)
		{
			vyx->addObject(obj);
		}
		// Every per-slot vector grows by one entry per object, so all of them stay the same length
		// as items.
		items.push_back(obj);
		active.push_back(false);
		itemVelocity.push_back({0.0f, 0.0f, 0.0f});
		itemRotation.push_back({0.0f, 0.0f, 0.0f});
		timer.push_back(0.0f);
		startTime.push_back(0.0f);
		type.push_back(-1);
		contents.push_back({-1, -1, -1, -1});
		hp.push_back(0);
		nearThrower.push_back(false);
	}
	// numItems is kept equal to items.size().
	numItems = static_cast<int>(items.size());
}

void KXSpaceJunkManager::addItem(int t, const int* contentsIn, point3df pos, point3df vel, point3df rot,
								 float decayTime, bool thrownByPlayer)
{
	// contentsIn must point to CONTENT_ARRAY_SIZE ints.
	if (t < 0 || t >= getNumTypes() || !contentsIn)
	{
		return;
	}
	auto freeSlot = std::find(active.begin(), active.end(), false);
	// The index is taken before allocate, because growing the vectors invalidates freeSlot. With N
	// busy slots it is N, the first of the new block.
	int slot = static_cast<int>(freeSlot - active.begin());
	if (freeSlot == active.end())
	{
		allocate(POOL_STEP);
	}
	type[slot] = t;
	items[slot]->setModel(types[t].model);
	items[slot]->setPos(pos);
	items[slot]->setAngle(0.0f, 0.0f, 0.0f);
	std::copy(contentsIn, contentsIn + CONTENT_ARRAY_SIZE, contents[slot].begin());
	hp[slot] = types[t].baseHP;
	itemVelocity[slot] = vel;
	itemRotation[slot] = rot;
	// timer counts down to expiry; startTime keeps the value it started from.
	timer[slot] = decayTime;
	startTime[slot] = decayTime;
	// A piece the player threw out is held back from the player's ship until that ship has been
	// out of its reach (see collectFor).
	nearThrower[slot] = thrownByPlayer;
	setItemActive(slot, true);
}

int KXSpaceJunkManager::getObjectIndex(const VYXObject* object) const
{
	for (int i = 0; i < numItems; i++)
	{
		// Only active slots match, so a hidden, freed object gives -1.
		if (active[i] && items[i] == object)
		{
			return i;
		}
	}
	return -1;
}

const char* KXSpaceJunkManager::getObjectName(int i) const
{
	const JunkType* t = typeOf(i);
	return t ? t->name.c_str() : nullptr;
}

const int* KXSpaceJunkManager::getItemContents(int i) const
{
	return inPool(i) ? contents[i].data() : nullptr;
}

point3df KXSpaceJunkManager::getItemVelocity(int i) const
{
	return inPool(i) ? itemVelocity[i] : point3df{0.0f, 0.0f, 0.0f};
}

int KXSpaceJunkManager::getItemHP(int i) const
{
	return inPool(i) ? hp[i] : 0;
}

int KXSpaceJunkManager::getItemMaxHP(int i) const
{
	const JunkType* t = typeOf(i);
	return t ? t->baseHP : 0;
}

float KXSpaceJunkManager::getItemAge(int i) const
{
	return inPool(i) ? age(i) : 0.0f;
}

void KXSpaceJunkManager::setItemActive(int idx, bool a)
{
	if (!inPool(idx))
	{
		return;
	}
	active[idx] = a;
	// Visibility always follows the active flag.
	items[idx]->setVisible(a);
}

KXShipSlots* KXSpaceJunkManager::fleet() const
{
	// An explicitly set fleet wins; otherwise the game manager's system ships are used, and the
	// result may be null.
	if (ships)
	{
		return ships;
	}
	return getGameManager() ? getGameManager()->getSystemShips() : nullptr;
}

void KXSpaceJunkManager::playAtDistance(unsigned int sound, point3df at) const
{
	// Slot 0 of the fleet is the player's ship, which acts as the listener.
	VYXObject* player = fleet() ? fleet()->getShipObject(0) : nullptr;
	if (!audio || !player)
	{
		return;
	}
	float e = distance(*player->getPos(), at) / SOUND_DIVISOR;
	if (e < SOUND_CUTOFF)
	{
		audio->playSound(sound, 1.0f, 1.0f / std::max(e, 1.0f));
	}
}

void KXSpaceJunkManager::hitItem(int idx, int dmg)
{
	// Pieces younger than MIN_AGE ignore hits, just as they are skipped for pickup.
	if (!getItemActive(idx) || age(idx) < MIN_AGE)
	{
		return;
	}
	point3df p = *items[idx]->getPos();
	playAtDistance(hullHitSound, p);
	hp[idx] -= dmg;
	// A crate at 20 HP hit for 20 drops to 0 and explodes.
	if (hp[idx] < 1)
	{
		if (explosions)
		{
			explosions->addExplosion(EXPLOSION_KIND, EXPLOSION_SIZE, p.x, p.y, p.z);
		}
		// A destroyed piece simply frees its slot; its contents are not dropped.
		setItemActive(idx, false);
	}
}

void KXSpaceJunkManager::clear()
{
	for (int i = 0; i < numItems; i++)
	{
		setItemActive(i, false);
	}
}

void KXSpaceJunkManager::resetState(int num)
{
	clear();
	for (VYXObject* obj : items)
	{
		if (vyx)
		{
			// With a scene the objects are removed through the scene's list; without one they are
			// deleted here.
			vyx->getObjects()->delObject(obj);
		}
		else
		{
			delete obj;
		}
	}
	items.clear();
	active.clear();
	itemVelocity.clear();
	itemRotation.clear();
	timer.clear();
	startTime.clear();
	type.clear();
	contents.clear();
	hp.clear();
	nearThrower.clear();
	// numItems is zeroed before allocate, so the new pool holds exactly num slots.
	numItems = 0;
	allocate(num);
}

void KXSpaceJunkManager::process(float elapsed)
{
	float dt = elapsed / 1000.0f;
	if (messageCooldown > 0.0f)
	{
		// messageCooldown only throttles "Hold full" messages.
		messageCooldown = std::max(0.0f, messageCooldown - dt);
	}
	// Pieces move and expire before pickup, so ships test this frame's positions.
	moveItems(dt);
	if (!fleet())
	{
		return;
	}
	// Slot order: a piece that one ship takes is gone for the ships after it,
	// so the player (slot 0) comes first.
	for (int slot = 0; slot < fleet()->getNumShips(); slot++)
	{
		// Inactive and docked ships collect nothing.
		if (fleet()->isShipActive(slot) && !fleet()->isShipDocked(slot))
		{
			collectFor(slot);
		}
	}
}

void KXSpaceJunkManager::moveItems(float dt)
{
	for (int i = 0; i < numItems; i++)
	{
		if (!active[i])
		{
			continue;
		}
		timer[i] -= dt;
		if (timer[i] > 0.0f)
		{
			point3df* pos = items[i]->getPos();
			*pos = *pos + itemVelocity[i] * dt;
			point3df* angle = items[i]->getAngle();
			angle->x = clampAngle(angle->x + itemRotation[i].x * dt);
			angle->y = clampAngle(angle->y + itemRotation[i].y * dt);
			angle->z = clampAngle(angle->z + itemRotation[i].z * dt);
		}
		else
		{
			setItemActive(i, false);
		}
	}
}

void KXSpaceJunkManager::collectFor(int slot)
{
	const VYXObject* ship = fleet()->getShipObject(slot);
	if (!ship)
	{
		return;
	}
	// Reach is twice the ship's hit radius: radius 3 gives reach 6, and with a piece radius of 1.5
	// the pickup distance is 7.5.
	float reach = 2.0f * fleet()->getShipHitRadius(slot);
	for (int i = 0; i < numItems; i++)
	{
		if (!active[i] || age(i) < MIN_AGE)
		{
			continue;
		}
		// A box test first, a little wider than the reach so that rounding
		// never turns away a piece that the distance would take.
		point3df d = *ship->getPos() - *items[i]->getPos();
		float r = types[type[i]].radius + reach;
		// For r = 10 the box half-width is 10.0011; the box test rejects far pieces before the
		// distance is computed.
		float box = r * 1.0001f + 1e-3f;
		const bool inReach = std::fabs(d.x) <= box && std::fabs(d.z) <= box && std::fabs(d.y) <= box &&
							 distance(*ship->getPos(), *items[i]->getPos()) < r;
		if (slot == 0 && nearThrower[i])
		{
			// For the player, a thrown piece only updates its flag: while still in reach it stays
			// held back; the first frame out of reach clears the flag, and a later contact picks
			// the piece up.
			nearThrower[i] = inReach;
			continue;
		}
		if (inReach)
		{
			offerItem(slot, i);
		}
	}
}

void KXSpaceJunkManager::offerItem(int slot, int item)
{
	const std::array<int, CONTENT_ARRAY_SIZE>& c = contents[item];
	// c[0]–c[2] identify the hold item and c[3] is the amount; false means the hold could not take
	// the piece, which then stays in space.
	if (fleet()->addHoldItem(slot, c[0], c[1], c[2], c[3]))
	{
		playAtDistance(pickUpSound, *fleet()->getShipObject(slot)->getPos());
		setItemActive(item, false);
		if (slot == 0)
		{
			// Only the player's ship gets log messages.
			postMessage(PICKED_UP, c[3], fleet()->getHoldItemName(slot, c[0], c[1], c[2]));
		}
	}
	else if (slot == 0 && messageCooldown <= 0.0f)
	{
		postMessage(HOLD_FULL, c[3], fleet()->getHoldItemName(slot, c[0], c[1], c[2]));
		// Without this cooldown, a piece touching a full ship would post the message every frame.
		messageCooldown = messageCooldownTime;
	}
}

void KXSpaceJunkManager::postMessage(const char* format, int amount, const char* name) const
{
	KXMessageLog* log = getGameManager() ? getGameManager()->getMessageLog() : nullptr;
	if (!log)
	{
		return;
	}
	char* buffer = log->getStrBuffer();
	// The log owns the buffer; snprintf truncates to its length. An amount of 0 or 1 reads "unit".
	std::snprintf(buffer, KXMessageLog::STR_BUFFER_LENGTH, format, amount, amount < 2 ? "unit" : "units",
				  name ? name : "");
	log->addMessage(buffer);
}

void KXSpaceJunkManager::saveState(ObjectBlob* state) const
{
	if (!state)
	{
		return;
	}
	// The bools are copied to chars because std::vector<bool> has no data(); this stores one byte
	// per slot.
	std::vector<char> flags(active.begin(), active.end());
	std::vector<char> thrown(nearThrower.begin(), nearThrower.end());
	std::vector<point3df> positions(numItems), angles(numItems);
	std::vector<int> allContents;
	// Contents are flattened: slot i occupies entries i×4 to i×4+3 when CONTENT_ARRAY_SIZE is 4.
	allContents.reserve(static_cast<size_t>(numItems) * CONTENT_ARRAY_SIZE);
	for (int i = 0; i < numItems; i++)
	{
		positions[i] = *items[i]->getPos();
		angles[i] = *items[i]->getAngle();
		allContents.insert(allContents.end(), contents[i].begin(), contents[i].end());
	}
	// numItems is written first; the loader sizes every array from it.
	state->addData("numItems", &numItems, D_INT, 1);
	state->addData("active", flags.data(), D_BOOL, numItems);
	state->addData("itemPositions", positions.data(), D_POINT3DF, numItems);
	state->addData("itemAngles", angles.data(), D_POINT3DF, numItems);
	state->addData("itemVelocity", itemVelocity.data(), D_POINT3DF, numItems);
	state->addData("itemRotation", itemRotation.data(), D_POINT3DF, numItems);
	state->addData("timer", timer.data(), D_FLOAT, numItems);
	state->addData("startTime", startTime.data(), D_FLOAT, numItems);
	state->addData("type", type.data(), D_INT, numItems);
	state->addData("allContents", allContents.data(), D_INT, numItems * CONTENT_ARRAY_SIZE);
	state->addData("hp", hp.data(), D_INT, numItems);
	state->addData(THROWN_KEY, thrown.data(), D_BOOL, numItems);
}

bool KXSpaceJunkManager::recordFits(const ObjectBlob* state, int n)
{
	// Bytes per slot of every per-slot item: items are byte images, so only
	// their sizes count, whatever type they were written under.
	static const struct
	{
		const char* name;
		int64_t bytes;
	} perSlot[] = {{"active", 1}, {"itemPositions", 12}, {"itemAngles", 12}, {"itemVelocity", 12}, {"itemRotation", 12},
				   {"timer", 4},  {"startTime", 4},      {"type", 4},        {"allContents", 16},  {"hp", 4}};
	for (const auto& item : perSlot)
	{
		// The product is taken in 64 bits so that size × length cannot overflow before it is
		// compared.
		int64_t have = static_cast<int64_t>(state->getDataSize(item.name)) * state->getDataLength(item.name);
		if (state->getDataIdx(item.name) < 0 || have != item.bytes * n)
		{
			return false;
		}
	}
	return true;
}

void KXSpaceJunkManager::loadState(const ObjectBlob* state)
{
	if (!state)
	{
		return;
	}
	int n = -1;
	// A missing count, a negative count, or any item that does not fit the count discards the
	// whole record in favour of a fresh empty pool.
	if (!state->getData("numItems", &n, sizeof(n)) || n < 0 || !recordFits(state, n))
	{
		std::printf("SpaceJunk record damaged (numItems %i does not match its items): starting with empty junk.\n", n);
		resetState(POOL_STEP);
		return;
	}
	// After resetState every per-slot vector is exactly n long, so getData can write straight into
	// them. n = 0 leaves no slots until addItem allocates some.
	resetState(n);
	std::vector<char> flags(n);
	std::vector<point3df> positions(n), angles(n);
	std::vector<int> allContents(static_cast<size_t>(n) * CONTENT_ARRAY_SIZE);
	state->getData("active", flags.data());
	state->getData("itemPositions", positions.data());
	state->getData("itemAngles", angles.data());
	state->getData("itemVelocity", itemVelocity.data());
	state->getData("itemRotation", itemRotation.data());
	state->getData("timer", timer.data());
	state->getData("startTime", startTime.data());
	state->getData("type", type.data());
	state->getData("allContents", allContents.data());
	state->getData("hp", hp.data());
	// Saves made before the thrower's hold-back was kept lack the item (as a
	// damaged one is taken): nothing of theirs is held back from the player.
	std::vector<char> thrown(n, 0);
	// The item is read only when it has one byte for each of the n slots; otherwise every flag
	// stays 0.
	if (state->getDataSize(THROWN_KEY) == 1 && state->getDataLength(THROWN_KEY) == n)
	{
		state->getData(THROWN_KEY, thrown.data());
	}
	for (int i = 0; i < n; i++)
	{
		// A type outside the table (or a slot that never held a piece) is free.
		bool known = type[i] >= 0 && type[i] < getNumTypes();
		if (known)
		{
			items[i]->setModel(types[type[i]].model);
		}
		else
		{
			// -1 marks the slot as holding no piece.
			type[i] = -1;
		}
		items[i]->setPos(positions[i]);
		items[i]->setAngle(angles[i]);
		std::copy(&allContents[static_cast<size_t>(i) * CONTENT_ARRAY_SIZE],
				  &allContents[static_cast<size_t>(i) * CONTENT_ARRAY_SIZE] + CONTENT_ARRAY_SIZE, contents[i].begin());
		// A slot is active only when its type is known and its saved flag is set.
		setItemActive(i, known && flags[i] != 0);
		nearThrower[i] = thrown[i] != 0;
	}
}
