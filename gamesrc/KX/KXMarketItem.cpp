// KXMarketItem.cpp
#include "KXMarketItem.h"

#include "VYXGLImage.h"

KXMarketItem::KXMarketItem() = default;

KXMarketItem::~KXMarketItem() = default;

void KXMarketItem::setIcon(VYXGLImage* image)
{
	// The good takes ownership of the raw pointer, and reset deletes any icon it held before.
	icon.reset(image);
}

void KXMarketItem::setIcon(std::unique_ptr<VYXGLImage> image)
{
	icon = std::move(image);
}

float KXMarketItem::getTechModifier(int i) const
{
	// With five tech factors, index 5 or -1 gives 0.0.
	return i >= 0 && i < getNumTechModifiers() ? techModifiers[i] : 0.0f;
}

float KXMarketItem::getLawModifier(int i) const
{
	return i >= 0 && i < getNumLawModifiers() ? lawModifiers[i] : 0.0f;
}
