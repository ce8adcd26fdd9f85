// KXSystemMissions.cpp
#include "KXSystemMissions.h"

void KXSystemMissions::init(int law, int tech, float safety)
{
	lawType = law;
	techType = tech;
	safetyRating = safety;
}
