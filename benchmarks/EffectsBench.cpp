// EffectsBench.cpp
// The flight world's per-frame costs: one 60 ms physics update of a crowded
// system, and the effect pools processed full.
#include "KX/KXShotManager.h"
#include "VYXBox2DHitbox.h"
#include "VYXObject.h"
#include "ZPH/ZPHExplosionManager.h"
#include "ZPH/ZPHObjectPhysics.h"
#include "ZPH/ZPHParticleManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// 100 ships flying about two stations of 20 quads each, every ship thrusting
// each frame as the system ships do.
void BM_Physics60msFrame(benchmark::State& state)
{
	ZPHObjectPhysics physics;
	std::vector<VYXObject> ships(100);
	for (int i = 0; i < 100; i++)
	{
		ships[i].setPos(static_cast<float>(i % 10) * 12.0f - 60.0f, 0.0f, static_cast<float>(i / 10) * 12.0f - 60.0f);
		physics.addObject(&ships[i], vec_zero, vec_zero, 30.0f, 1.5f, 1.0f);
	}
	VYXBox2DHitbox hitbox;
	for (int q = 0; q < 20; q++)
	{
		float a = static_cast<float>(q) * 0.314159f;
		float x = 20.0f * std::cos(a), z = 20.0f * std::sin(a);
		hitbox.addQuad({{x - 2, z - 2}, {x + 2, z - 2}, {x + 2, z + 2}, {x - 2, z + 2}});
	}
	VYXObject stations[2];
	stations[0].setPos(-150.0f, 0.0f, 0.0f);
	stations[1].setPos(150.0f, 0.0f, 0.0f);
	for (VYXObject& station : stations)
	{
		physics.addStaticHitbox(&hitbox, &station, 0.0f, *station.getPos(), true);
	}
	int frame = 0;
	for (auto _ : state)
	{
		for (int i = 0; i < 100; i++)
		{
			float a = static_cast<float>(i * 37 + frame) * 0.05f;
			physics.setObjectAcceleration(&ships[i], {20.0f * std::sin(a), 0.0f, 20.0f * std::cos(a)});
		}
		physics.process(60.0f);
		for (VYXObject& station : stations)
		{
			physics.updateStaticHitbox(&station);
		}
		frame++;
	}
	state.counters["bodies"] = physics.getNumBodies();
}
BENCHMARK(BM_Physics60msFrame)->Unit(benchmark::kMicrosecond);

// 1024 shots, 512 sprite explosions and 2048 particles, all live, processed
// for one 16 ms frame.
void BM_FullEffectPools(benchmark::State& state)
{
	KXShotManager shots(nullptr);
	ZPHExplosionManager explosions(nullptr);
	// A frame time no frame reaches: the explosions stay live.
	explosions.addExplosionType("/assets/images/vfx/ship-smoke/", -1, 1e9f, 1.0f, 0.1f);
	ZPHParticleManager* particles = explosions.getParticleManager();
	for (int i = 0; i < KXShotManager::MAX_SHOTS; i++)
	{
		shots.addShot(i % 3, 1e9f, {static_cast<float>(i), 0, 0}, {0, 0, 40}, 0.0f, 1, 10);
	}
	// Particles first: the blasts' own bursts then find the pool full.
	for (int i = 0; i < ZPHParticleManager::MAX_PARTICLES; i++)
	{
		particles->addParticle({0, 0, 0}, {1, 2, 3}, {1.0f, 0.5f, 0.0f, 1e9f}, 1.0f);
	}
	for (int i = 0; i < ZPHExplosionManager::MAX_EXPLOSIONS; i++)
	{
		explosions.addExplosion(0, 4.0f, static_cast<float>(i), 0, 0);
	}
	for (auto _ : state)
	{
		shots.process(16.0f);
		explosions.process(16.0f);
	}
	state.counters["particles"] = particles->getNumActive();
	state.counters["explosions"] = explosions.getNumActive();
}
BENCHMARK(BM_FullEffectPools)->Unit(benchmark::kMicrosecond);
} // namespace
