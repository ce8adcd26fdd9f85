// KXShipObject.cpp
#include "KXShipObject.h"

KXShipObject::KXShipObject() = default;

KXShipObject::~KXShipObject() = default;
