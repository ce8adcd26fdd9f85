// VYXTextureList.h
// The scene's shared textures: a texture that several models use lives here
// and is deleted only by this list.
#pragma once

#include "VYXOwningList.h"
#include "VYXTexture.h"

class VYXTextureList
{
public:
	VYXTextureList();
	// Deletes the textures that are still list-managed.
	virtual ~VYXTextureList();

	// Takes ownership of tex and marks it list-managed, so that models holding
	// it never delete it.
	void addTexture(VYXTexture* tex);
	int size() const { return textures.size(); }
	// Null out of range.
	VYXTexture* getTexture(int idx) const { return textures.get(idx); }
	// Index of tex, or -1.
	int getTextureIdx(const VYXTexture* tex) const { return textures.indexOf(tex); }
	// Deletes texture idx and closes the gap; nothing out of range.
	void delTexture(int idx) { textures.erase(idx); }

private:
	VYXOwningList<VYXTexture> textures;
};
