// VYXEvent.cpp
// Typed items of a timed engine event and their release.
#include "VYXEvent.h"

#include "primitives.h"

#include <cstdio>

VYXEvent::VYXEvent()
	: uid(-1)
	, type(EV_NULL)
	, delay(0.0f)
	, destroyed(false)
{
}

VYXEvent::~VYXEvent()
{
	if (!destroyed)
	{
		std::printf("NOT DESTROYED!\n");
	}
	releaseItems();
}

void VYXEvent::setType(int tp)
{
	type = tp;
}

int VYXEvent::getType() const
{
	return type;
}

void VYXEvent::setDelay(float d)
{
	delay = d;
}

float VYXEvent::getDelay() const
{
	return delay;
}

void VYXEvent::setUID(int id)
{
	uid = id;
}

int VYXEvent::getUID() const
{
	return uid;
}

void VYXEvent::addData(void* indata, int dataType)
{
	items.push_back({indata, dataType});
}

void* VYXEvent::getData(int n) const
{
	if (n < 0 || n >= getNumData())
	{
		return nullptr;
	}
	return items[n].data;
}

int VYXEvent::getDataType(int n) const
{
	if (n < 0 || n >= getNumData())
	{
		return 0;
	}
	return items[n].type;
}

int VYXEvent::getNumData() const
{
	return static_cast<int>(items.size());
}

void VYXEvent::destroy()
{
	destroyed = true;
	releaseItems();
}

// Deletes the owned items as the type they were made with and forgets them
// all, so a second call deletes nothing.
void VYXEvent::releaseItems()
{
	for (const Item& item : items)
	{
		switch (item.type)
		{
		case VYX_INTEGER:
			delete static_cast<int*>(item.data);
			break;
		case VYX_FLOAT:
			delete static_cast<float*>(item.data);
			break;
		case VYX_STRING:
			delete[] static_cast<char*>(item.data);
			break;
		case VYX_POINT3D:
			delete static_cast<point3df*>(item.data);
			break;
		default:
			break;
		}
	}
	items.clear();
	items.shrink_to_fit();
}
