// KXOreItem.cpp
#include "KXOreItem.h"

#include "VYXGLImage.h"

KXOreItem::KXOreItem() = default;

KXOreItem::~KXOreItem() = default;

// Takes ownership of image and deletes any icon held before; a null image leaves the ore without
// an icon.
void KXOreItem::setIcon(VYXGLImage* image)
{
	icon.reset(image);
}

void KXOreItem::setIcon(std::unique_ptr<VYXGLImage> image)
{
	icon = std::move(image);
}
