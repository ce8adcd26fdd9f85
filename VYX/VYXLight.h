// VYXLight.h
// A point or directional light of the scene.
#pragma once

#include "VYXObject.h"

// Uses the object's position (the direction for a directional light) and its
// visibility as an on/off switch, and adds colour, GL attenuation and a radius
// of influence: the scene lights an object when the object's model radius plus
// this radius reaches it. Lights handed to VYX::addLight belong to the scene.
class VYXLight : public VYXObject
{
public:
	// White, attenuation (1, 0.05, 0.08), radius 19.53125.
	VYXLight();
	~VYXLight() override = default;

	// r, g, b become the GL diffuse colour; the three-value form keeps alpha.
	void setColor(float r, float g, float b);
	void setColor(color co) { lightColor = co; }
	color getColor() const { return lightColor; }

	// Sets the three factors and recomputes the radius.
	void setAttenuation(float ca, float la, float qa);
	// Set one factor each and leave the radius as it is.
	void setConstantAttenuation(float ca) { constantAttenuation = ca; }
	void setLinearAttenuation(float la) { linearAttenuation = la; }
	void setQuadraticAttenuation(float qa) { quadraticAttenuation = qa; }
	float getConstantAttenuation() const { return constantAttenuation; }
	float getLinearAttenuation() const { return linearAttenuation; }
	float getQuadraticAttenuation() const { return quadraticAttenuation; }

	void setStatic(bool is) { is_static = is; }
	bool isStatic() const { return is_static; }
	// A directional light shines along its position from infinitely far.
	void setDirectional(bool id) { is_directional = id; }
	bool isDirectional() const { return is_directional; }

	float getLightRadius() const { return lightRadius; }
	// Searches [min, max] by halving for the distance at which the light's
	// strength 1 / (c + l d + q d^2) falls to 0.03 ... 0.031 and prints
	// "Light radius = %f". Without linear and quadratic falloff the radius is
	// 100000. A light that never falls into that window gets the end of the
	// range the search closes on.
	void computeLightRadius(float min, float max);

private:
	float lightRadius = 0.0f;
	bool is_static = false;
	bool is_directional = false;
	color lightColor = {1.0f, 1.0f, 1.0f, 1.0f};
	float constantAttenuation = 1.0f;
	float linearAttenuation = 0.05f;
	float quadraticAttenuation = 0.08f;
};
