// VYXLightList.h
// The scene's lights, in the order they were added (the order in which the
// scene chooses at most eight for each object).
#pragma once

#include "VYXLight.h"
#include "VYXOwningList.h"

// Owns its lights; deleting one deletes it.
class VYXLightList
{
public:
	VYXLightList();
	virtual ~VYXLightList();

	// Takes ownership of light.
	void addLight(VYXLight* light) { lights.add(light); }
	int size() const { return lights.size(); }
	// Null out of range.
	VYXLight* getLight(int n) const { return lights.get(n); }
	// Delete the light and close the gap; nothing when there is no such entry.
	// Ships remove their engine lights this way when they leave the scene.
	void delLight(int n) { lights.erase(n); }
	void delLight(VYXLight* light) { lights.erase(lights.indexOf(light)); }

private:
	VYXOwningList<VYXLight> lights;
};
