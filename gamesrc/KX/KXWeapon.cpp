// KXWeapon.cpp
#include "KXWeapon.h"

#include "VYXGLImage.h"

KXWeapon::KXWeapon() = default;

KXWeapon::~KXWeapon() = default;

void KXWeapon::setIcon(VYXGLImage* image)
{
	// reset deletes the image held before; a null image leaves the row without an icon.
	icon.reset(image);
}

void KXWeapon::setName(const char* n)
{
	// Null sets the name back to unset.
	name = n ? std::optional<std::string>(n) : std::nullopt;
}

void KXWeapon::setDescription(const char* d)
{
	description = d ? std::optional<std::string>(d) : std::nullopt;
}
