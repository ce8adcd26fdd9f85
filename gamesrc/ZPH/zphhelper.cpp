// zphhelper.cpp
// Loading and uploading of effect images.
#include "zphhelper.h"

#include "VYXFileLoader.h"
#include "VYXOpenGL.h"
#include "VYXTexture.h"

std::unique_ptr<VYXTexture> loadEffectTexture(const std::string& path)
{
	std::unique_ptr<VYXTexture> tex(VYXFileLoader::loadTGA(path.c_str()));
	if (tex)
	{
		tex->setGLTexID(genGLTexture(tex->w(), tex->h(), tex->bpp(), tex->getData()));
	}
	return tex;
}
