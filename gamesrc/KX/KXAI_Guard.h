// KXAI_Guard.h
// The guard's conduct: it keeps to its patrol area and attacks every ship of
// another faction that comes near.
#pragma once

#include "KX/KXShipAI.h"

// Made by the NPC population (with its patrol area) or by getAIType
// (AI_GUARD), owned by the ship; hostile from the start.
class KXAI_Guard : public KXShipAI
{
public:
	KXAI_Guard();

	// Avoid, attack, return to the area, look for a target.
	void process(float elapsed) override;
	// The area the guard keeps to: its centre and radius.
	void setPatrolArea(point3df centre, float radius);
	// Nothing: the guard waits in its area.
	void patrolArea() {}
	// Lists every other ship not of its faction (the player always counts)
	// within the sensor radius; true when it found one.
	bool lookForTarget();
	// Outside its radius: flies back toward the centre; true then.
	bool returnToArea();

	point3df getPatrolPoint() const { return patrolPoint; }
	float getPatrolRadius() const { return patrolRadius; }

	// The base record plus the patrol area and the sensor radius.
	ObjectBlob* saveState() override;
	void loadState(ObjectBlob* state) override;

protected:
	bool checkRecord(const ObjectBlob& s) const override;

private:
	point3df patrolPoint = {0.0f, 0.0f, 0.0f};
	float patrolRadius = 0.0f;
	float sensorRadius = 500.0f;
};
