// VYXObjectList.cpp
#include "VYXObjectList.h"

#include <cstring>

VYXObjectList::VYXObjectList() = default;
VYXObjectList::~VYXObjectList() = default;

VYXObject* VYXObjectList::getObject(const char* name) const
{
	// An unknown name gives index -1, which the index lookup turns into null.
	return getObject(getObjectIndex(name));
}

int VYXObjectList::getObjectIndex(const char* name) const
{
	for (int i = 0; i < size(); i++)
	{
		VYXObject* o = objects.get(i);
		// Null entries are skipped. name itself must not be null, because strcmp reads it.
		if (o && std::strcmp(o->getName(), name) == 0)
		{
			return i;
		}
	}
	return -1;
}

VYXObject* VYXObjectList::getObjectByUID(int uid) const
{
	// The list never assigns uids, so several objects may share one, and the first in list order
	// wins.
	for (int i = 0; i < size(); i++)
	{
		VYXObject* o = objects.get(i);
		if (o && o->getuid() == uid)
		{
			return o;
		}
	}
	return nullptr;
}
