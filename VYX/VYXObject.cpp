// VYXObject.cpp
#include "VYXObject.h"

#include <cstring>

void VYXObject::setName(const char* newName)
{
	// strncpy leaves the buffer unterminated when newName is 255 bytes or longer, so the last byte
	// is set by hand.
	std::strncpy(name, newName, sizeof(name) - 1);
	name[sizeof(name) - 1] = '\0';
}

void VYXObject::setColor(float r, float g, float b)
{
	objectColor.r = r;
	objectColor.g = g;
	objectColor.b = b;
}

void VYXObject::copyObjectProperties(const VYXObject* obj)
{
	// copyProperties takes the shared fields, and only the model index is added here.
	copyProperties(obj);
	model = obj->model;
}

void VYXObject::copyProperties(const VYXObject* obj)
{
	visible = obj->visible;
	pos = obj->pos;
	angle = obj->angle;
	scale = obj->scale;
	alpha = obj->alpha;
	ignoreLights = obj->ignoreLights;
	wireframe = obj->wireframe;
}
