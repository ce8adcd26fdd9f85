// VYXTextureList.cpp
#include "VYXTextureList.h"

VYXTextureList::VYXTextureList() = default;

VYXTextureList::~VYXTextureList()
{
	// A texture whose caller took back management is no longer ours to delete.
	for (int i = 0; i < textures.size(); i++)
	{
		VYXTexture* tex = textures.get(i);
		if (tex && !tex->isListManaged())
		{
			textures.release(i);
		}
	}
}

void VYXTextureList::addTexture(VYXTexture* tex)
{
	if (tex)
	{
		tex->setListManaged(true);
	}
	textures.add(tex);
}
