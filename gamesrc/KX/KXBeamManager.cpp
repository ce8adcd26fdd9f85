// KXBeamManager.cpp
// Adding, feeding, fading, drawing and saving the beams of the beam pool.
#include "KXBeamManager.h"

#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "KX/KXGameManager.h"
#include "KX/ObjectBlob.h"
#include "KX/poolhelper.h"
#include "OpenAL/COAL.h"
#include "VYX.h"
#include "VYXObject.h"
#include "VYXTexture.h"
#include "ZPH/zphhelper.h"
#include "linuxhelper.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace
{
// The record name that loadState passes to loadPoolArray with each of its sixteen items.
const char* const RECORD = "Beams";

// Two crossed quads from z 0 (the start) to z 1 (the far end), one flat in
// the flight plane and one upright; u runs across the beam, v along it.
const int BEAM_VERTICES = 12;
// Each quad is six vertices forming two triangles. drawBeam scales x and y by the beam's width and
// z by its length, so the vertices at z 1 land on the far end.
const float BEAM_QUADS[BEAM_VERTICES * 3] = {
	-0.5f, 0.0f,  1.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, -0.5f, 0.0f,  0.0f, -0.5f, 0.0f,  1.0f,
	0.0f,  -0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f,  -0.5f, 0.0f, 0.0f,  -0.5f, 1.0f,
};
// One u, v pair per vertex of BEAM_QUADS, in the same order. Both quads repeat the same six pairs,
// so each shows the whole image.
const float BEAM_UV[BEAM_VERTICES * 2] = {
	0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
	0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
};

// The config manager's audio, or null when there is none. The constructor takes it once. With
// null, every type keeps sound -1 and no firing sound plays.
COAL* configAudio()
{
	ConfigManager* config = getConfigManager();
	return config ? config->getAudioManager() : nullptr;
}
} // namespace

// Types 0 and 1 go in here, in the order beam guns pick them by weapon subtype. Both load the same
// sound file.
KXBeamManager::KXBeamManager(VYX* c, ZPHParticleManager* pm)
	: vyx(c)
	, audio(configAudio())
	, particles(pm)
{
	addBeamType("/assets/images/vfx/beamtex-purple.tga", "/assets/sounds/enemy-beam.wav");
	addBeamType("/assets/images/vfx/beamtex-red.tga", "/assets/sounds/enemy-beam.wav");
}

KXBeamManager::~KXBeamManager() = default;

void KXBeamManager::addBeamType(const char* beamTexPath, const char* soundPath)
{
	BeamType t;
	// A failed load leaves a null texture. The type still takes its index, and drawBeam skips its
	// beams.
	t.texture = loadEffectTexture(loadFromHomeDir(beamTexPath));
	if (audio)
	{
		// Each type holds its own buffer, even when two types name one file.
		unsigned int sound = audio->loadSound(loadFromHomeDir(soundPath).c_str());
		// A 0 from loadSound is stored as -1, which playFiringSound treats as silent.
		t.sound = sound != 0 ? static_cast<int>(sound) : -1;
	}
	types.push_back(std::move(t));
}

// Turns a heading in degrees into a unit vector on the flight plane. 0 points along +z, and 90
// gives (1, 0, ~0), along +x. This is the same turn glRotatef makes about y in drawBeam, so
// getBeamEnd and the drawn beam agree.
point3df KXBeamManager::direction(float angle)
{
	const float a = angle * 3.1415927f / 180.0f;
	return {std::sin(a), 0.0f, std::cos(a)};
}

// Distance 3 gives d 0.6, which is held at 1, so the gain is full. Distance 20 gives d 4 and a
// gain of 0.25.
float KXBeamManager::getSoundGain(float distance)
{
	const float d = distance / SOUND_DIVISOR;
	return 1.0f / (d > 1.0f ? d : 1.0f);
}

void KXBeamManager::playFiringSound(int t, point3df o) const
{
	// The player's ship is where the listener is; without one nobody hears.
	KXGameManager* game = getGameManager();
	const VYXObject* player = game ? game->getPlayerObject() : nullptr;
	// addBeam has checked t before calling, so only the listener and the sound are tested here.
	if (!audio || !player || types[t].sound < 0)
	{
		return;
	}
	audio->playSound(static_cast<unsigned int>(types[t].sound), 1.0f, getSoundGain(distance(*player->getPos(), o)));
}

int KXBeamManager::addBeam(int t, point3df o, float angle, float life, float speed, float size, int ownerID, int dmg)
{
	// draw() indexes the type table with the type.
	if (t < 0 || t >= getNumTypes())
	{
		std::printf("Couldn't add beam of unknown type %i!\n", t);
		return -1;
	}
	// A linear scan for the lowest free slot, so freed low slots are reused first. With all 256
	// live, n ends at MAX_BEAMS.
	int n = 0;
	while (n < MAX_BEAMS && beamActive[n])
	{
		n++;
	}
	if (n == MAX_BEAMS)
	{
		std::printf("Couldn't add beam!\n");
		return -1;
	}
	// The sound plays only once a slot is found, so a dropped request stays silent.
	playFiringSound(t, o);
	// A freed slot keeps its old values, so every per-beam array is reset here. Length and width
	// start at 0 and grow in process.
	beamType[n] = t;
	beamOwner[n] = ownerID;
	beamDamage[n] = dmg;
	beamActive[n] = true;
	beamHit[n] = false;
	beamStartPt[n] = o;
	beamAngle[n] = angle;
	beamAlpha[n] = 1.0f;
	beamSpeed[n] = speed;
	beamTime[n] = life;
	damageAccum[n] = 0.0f;
	beamLength[n] = 0.0f;
	beamSize[n] = size;
	beamCurSize[n] = 0.0f;
	particleAngle[n] = 0.0f;
	particleTime[n] = 0.0f;
	return n;
}

void KXBeamManager::setBeamSpeed(int n, float speed)
{
	if (beamIsActive(n))
	{
		beamSpeed[n] = speed;
	}
}

void KXBeamManager::moveBeam(int idx, point3df o, float angle, float addLife)
{
	if (beamIsActive(idx))
	{
		beamStartPt[idx] = o;
		beamAngle[idx] = angle;
		// The time is replaced, not added. A gun calling this each frame keeps beamTime above 0,
		// so its beam stays attached.
		beamTime[idx] = addLife;
	}
}

void KXBeamManager::process(float elapsed)
{
	// elapsed is in milliseconds. With 16 ms, dt is 0.016 s, and a beam of speed 500 grows 8 units
	// that frame.
	const float dt = elapsed / 1000.0f;
	for (int n = 0; n < MAX_BEAMS; n++)
	{
		if (!beamActive[n])
		{
			continue;
		}
		// Length grows every frame, attached or detached. Hit detection cuts it back through
		// setBeamEnd or setBeamLength.
		beamLength[n] += beamSpeed[n] * dt;
		particleTime[n] += dt;
		beamTime[n] -= dt;
		if (beamHit[n])
		{
			// At 30 damage per second of contact, half a second adds 15 here for
			// getBeamAccumDamage to hand out in whole points.
			damageAccum[n] += static_cast<float>(beamDamage[n]) * dt;
		}
		// Widens at 0.75 per second, held at beamSize. A size of 1 is reached after about 1.33 s.
		if (beamCurSize[n] < beamSize[n])
		{
			beamCurSize[n] += GROWTH_PER_SECOND * dt;
			if (beamCurSize[n] > beamSize[n])
			{
				beamCurSize[n] = beamSize[n];
			}
		}
		// Detached: the start flies on while the length keeps growing, so the
		// far end runs ahead until hit detection cuts it.
		if (beamTime[n] <= 0.0f)
		{
			beamStartPt[n] = beamStartPt[n] + direction(beamAngle[n]) * (beamSpeed[n] * dt);
			// At 4 per second, alpha goes from 1 to 0 in a quarter second, and then the slot is
			// freed.
			beamAlpha[n] -= FADE_PER_SECOND * dt;
			if (beamAlpha[n] <= 0.0f)
			{
				beamActive[n] = false;
			}
		}
		// One full turn per second, wrapped once past 360: 359 plus 6 becomes 5.
		particleAngle[n] += 360.0f * dt;
		if (particleAngle[n] > 360.0f)
		{
			particleAngle[n] -= 360.0f;
		}
		if (particleTime[n] >= 1.0f / 30.0f)
		{
			particleTime[n] = 0.0f;
		}
	}
}

void KXBeamManager::clear()
{
	// Only the live flags are cleared. The other arrays keep their values until addBeam resets a
	// slot.
	beamActive.fill(false);
}

bool KXBeamManager::beamIsActive(int n) const
{
	return inPool(n) && beamActive[n];
}

int KXBeamManager::getBeamDamage(int n) const
{
	return inPool(n) ? beamDamage[n] : 0;
}

int KXBeamManager::getBeamAccumDamage(int n)
{
	// Written as !(x > 1), so exactly 1.0 returns 0. With 2.7 the caller gets 2 and 0.7 stays for
	// later.
	if (!inPool(n) || !(damageAccum[n] > 1.0f))
	{
		return 0;
	}
	const float whole = std::floor(damageAccum[n]);
	damageAccum[n] -= whole;
	return static_cast<int>(whole);
}

float KXBeamManager::getBeamAngle(int n) const
{
	return inPool(n) ? beamAngle[n] : 0.0f;
}

int KXBeamManager::getBeamOwner(int n) const
{
	return inPool(n) ? beamOwner[n] : 0;
}

point3df KXBeamManager::getBeamStart(int n) const
{
	return inPool(n) ? beamStartPt[n] : vec_zero;
}

point3df KXBeamManager::getBeamEnd(int n) const
{
	// Start at the origin, heading 90 and length 10 give an end near (10, 0, 0).
	return inPool(n) ? beamStartPt[n] + direction(beamAngle[n]) * beamLength[n] : vec_zero;
}

void KXBeamManager::setBeamEnd(int n, point3df o)
{
	if (inPool(n))
	{
		// Only the distance is kept, so an o off the heading still just sets the length along the
		// heading.
		beamLength[n] = distance(beamStartPt[n], o);
	}
}

void KXBeamManager::setBeamLength(int n, float l)
{
	if (inPool(n))
	{
		beamLength[n] = l;
	}
}

void KXBeamManager::setBeamHit(int n, bool h)
{
	if (inPool(n))
	{
		beamHit[n] = h;
	}
}

bool KXBeamManager::isBeamHit(int n) const
{
	// Unlike the other reads, this one returns true, not false, outside the pool.
	return inPool(n) ? beamHit[n] : true;
}

void KXBeamManager::draw() const
{
	// Additive blending with depth writes off lets overlapping beams add up without hiding each
	// other. The vertex and uv arrays are set once for all beams.
	glDepthMask(GL_FALSE);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDisable(GL_LIGHTING);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glVertexPointer(3, GL_FLOAT, 0, BEAM_QUADS);
	glTexCoordPointer(2, GL_FLOAT, 0, BEAM_UV);
	for (int n = 0; n < MAX_BEAMS; n++)
	{
		if (beamActive[n])
		{
			drawBeam(n);
		}
	}
	// Restores the matrix, texture, lighting, blending and depth writes changed above. The client
	// array states are left as set.
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glEnable(GL_LIGHTING);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glDepthMask(GL_TRUE);
}

void KXBeamManager::drawBeam(int n) const
{
	// The type index is valid here because addBeam and loadState both keep live beams within the
	// table.
	const BeamType& t = types[beamType[n]];
	if (!t.texture)
	{
		return;
	}
	glColor4f(1.0f, 1.0f, 1.0f, beamAlpha[n]);
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t.texture->getGLTexID()));
	// Each beam starts from identity plus the camera, so no beam's translate, rotate or scale
	// carries into the next.
	glLoadIdentity();
	if (vyx)
	{
		vyx->cameraTransform();
	}
	glTranslatef(beamStartPt[n].x, beamStartPt[n].y, beamStartPt[n].z);
	glRotatef(beamAngle[n], 0.0f, 1.0f, 0.0f);
	// x and y are scaled by beamSize and z by beamLength, so the quads run from the start to the
	// far end.
	glScalef(beamSize[n], beamSize[n], beamLength[n]);
	glDrawArrays(GL_TRIANGLES, 0, BEAM_VERTICES);
}

void KXBeamManager::saveState(ObjectBlob* state) const
{
	// All 256 slots are written, live or not, so loadState can copy each array whole.
	state->addData("beamType", beamType.data(), D_INT, MAX_BEAMS);
	state->addData("beamStartPt", beamStartPt.data(), D_POINT3DF, MAX_BEAMS);
	state->addData("beamOwner", beamOwner.data(), D_INT, MAX_BEAMS);
	state->addData("beamActive", beamActive.data(), D_BOOL, MAX_BEAMS);
	state->addData("beamHit", beamHit.data(), D_BOOL, MAX_BEAMS);
	state->addData("beamDamage", beamDamage.data(), D_INT, MAX_BEAMS);
	state->addData("beamLength", beamLength.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamSize", beamSize.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamCurSize", beamCurSize.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamTime", beamTime.data(), D_FLOAT, MAX_BEAMS);
	state->addData("damageAccum", damageAccum.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamAlpha", beamAlpha.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamAngle", beamAngle.data(), D_FLOAT, MAX_BEAMS);
	state->addData("particleAngle", particleAngle.data(), D_FLOAT, MAX_BEAMS);
	state->addData("particleTime", particleTime.data(), D_FLOAT, MAX_BEAMS);
	state->addData("beamSpeed", beamSpeed.data(), D_FLOAT, MAX_BEAMS);
}

void KXBeamManager::loadState(ObjectBlob* state)
{
	const ObjectBlob& s = *state;
	// The arrays may load in any order, but the type check below must come after both beamType and
	// beamActive.
	loadPoolArray(s, RECORD, "beamType", beamType.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamStartPt", beamStartPt.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamOwner", beamOwner.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamActive", beamActive.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamHit", beamHit.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamDamage", beamDamage.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamLength", beamLength.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamSize", beamSize.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamCurSize", beamCurSize.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamTime", beamTime.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "damageAccum", damageAccum.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamAlpha", beamAlpha.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamAngle", beamAngle.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "particleAngle", particleAngle.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "particleTime", particleTime.data(), MAX_BEAMS);
	loadPoolArray(s, RECORD, "beamSpeed", beamSpeed.data(), MAX_BEAMS);
	// draw() indexes the type table with a live beam's type.
	for (int n = 0; n < MAX_BEAMS; n++)
	{
		if (beamActive[n] && (beamType[n] < 0 || beamType[n] >= getNumTypes()))
		{
			std::printf("Beams: beam %i has unknown type %i, dropped\n", n, beamType[n]);
			beamActive[n] = false;
		}
	}
}
