// KXShipEquipment.cpp
// The shared fields of an equipment record and its attribute pairs.
#include "KXShipEquipment.h"

#include "VYXGLImage.h"

KXShipEquipment::KXShipEquipment() = default;

KXShipEquipment::~KXShipEquipment() = default;

void KXShipEquipment::setIcon(VYXGLImage* image)
{
	// Takes ownership of image and deletes any icon held before; a null image just clears the
	// icon.
	icon.reset(image);
}

void KXShipEquipment::setIcon(std::unique_ptr<VYXGLImage> image)
{
	icon = std::move(image);
}

void KXShipEquipment::addAttribute(int attribute, float modifier)
{
	// Both vectors grow together, so index i names one pair in each; every method here keeps their
	// lengths equal.
	attributeType.push_back(attribute);
	attributeModifier.push_back(modifier);
}

void KXShipEquipment::setAttribute(int i, int attribute, float modifier)
{
	if (!isValidAttribute(i))
	{
		return;
	}
	attributeType[i] = attribute;
	attributeModifier[i] = modifier;
}

void KXShipEquipment::delAttribute(int i)
{
	if (!isValidAttribute(i))
	{
		return;
	}
	// Erasing shifts later pairs down: with three pairs, deleting pair 1 makes the old pair 2
	// become pair 1.
	attributeType.erase(attributeType.begin() + i);
	attributeModifier.erase(attributeModifier.begin() + i);
}

int KXShipEquipment::getAttributeType(int i) const
{
	return isValidAttribute(i) ? attributeType[i] : -1;
}

float KXShipEquipment::getAttributeModifier(int i) const
{
	return isValidAttribute(i) ? attributeModifier[i] : 0.0f;
}
