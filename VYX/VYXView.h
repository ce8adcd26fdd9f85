// VYXView.h
// The camera of a scene.
#pragma once

#include "VYXObject.h"

// Made and deleted by its scene under the name "CAMERA". Its pos holds the
// negated eye position (an eye at e is stored as -e) and its angle the camera
// rotations in degrees; VYX::cameraTransform applies both as stored.
class VYXView : public VYXObject
{
public:
	VYXView() = default;
	~VYXView() override = default;

	// Stored only: the screens set their projections themselves.
	void setFOV(float fov_in) { fov = fov_in; }
	float getFOV() const { return fov; }

	// Stores r, g, b (alpha kept) and makes (r, g, b, 0) the GL clear colour at
	// once; needs the GL context current.
	void setClearColor(float r, float g, float b);
	void setClearColor(color c) { setClearColor(c.r, c.g, c.b); }
	color getClearColor() const { return clearColor; }

private:
	color clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
	float fov = 45.0f;
};
