// VYXModelList.cpp
#include "VYXModelList.h"

VYXModelList::VYXModelList() = default;
// The owning list member deletes every model it still holds.
VYXModelList::~VYXModelList() = default;
