// VYXLightList.cpp
#include "VYXLightList.h"

VYXLightList::VYXLightList() = default;
// The owning list member deletes every light it still holds.
VYXLightList::~VYXLightList() = default;
