// VYXObjectList.h
// The scene's objects, in the order they were added (the drawing order).
#pragma once

#include "VYXObject.h"
#include "VYXOwningList.h"

// Owns its objects; deleting one deletes it. Lookups are linear scans that
// return the first match in list order.
class VYXObjectList
{
public:
	VYXObjectList();
	virtual ~VYXObjectList();

	// Takes ownership of obj.
	void addObject(VYXObject* obj) { objects.add(obj); }
	int size() const { return objects.size(); }
	// Null out of range.
	VYXObject* getObject(int n) const { return objects.get(n); }
	// By whole-name byte comparison: the object or null, its index or -1.
	VYXObject* getObject(const char* name) const;
	int getObjectIndex(const char* name) const;
	// Null when no object has that uid.
	VYXObject* getObjectByUID(int uid) const;
	// Delete the object and close the gap; nothing when there is no such entry.
	void delObject(int n) { objects.erase(n); }
	void delObject(VYXObject* o) { objects.erase(objects.indexOf(o)); }

private:
	VYXOwningList<VYXObject> objects;
};
