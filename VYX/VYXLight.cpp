// VYXLight.cpp
#include "VYXLight.h"

#include <cstdio>

VYXLight::VYXLight()
{
	computeLightRadius(0.0f, 1000.0f);
}

void VYXLight::setColor(float r, float g, float b)
{
	lightColor.r = r;
	lightColor.g = g;
	lightColor.b = b;
}

void VYXLight::setAttenuation(float ca, float la, float qa)
{
	constantAttenuation = ca;
	linearAttenuation = la;
	quadraticAttenuation = qa;
	computeLightRadius(0.0f, 1000.0f);
}

void VYXLight::computeLightRadius(float min, float max)
{
	if (linearAttenuation == 0.0f && quadraticAttenuation == 0.0f)
	{
		lightRadius = 100000.0f;
		return;
	}
	// Single precision throughout, as the radii of saved scenes were found;
	// the window test is made in double. The search ends once halving no
	// longer moves the midpoint, so it stops even for a light whose strength
	// never falls into the window.
	float d = (max - min) / 2.0f + min;
	for (;;)
	{
		float effect = 1.0f / ((constantAttenuation + linearAttenuation * d) + (d * d) * quadraticAttenuation);
		float lower = min, upper = max;
		if (static_cast<double>(effect) < 0.03)
		{
			upper = d;
		}
		else if (static_cast<double>(effect) > 0.031)
		{
			lower = d;
		}
		else
		{
			break;
		}
		float next = (upper - lower) / 2.0f + lower;
		if (next == d)
		{
			break;
		}
		min = lower;
		max = upper;
		d = next;
	}
	std::printf("Light radius = %f\n", d);
	lightRadius = d;
}
