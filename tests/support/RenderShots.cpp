// RenderShots.cpp
#include "RenderShots.h"

#include "GLTestWindow.h"
#include "VYXFileLoader.h"

#include <cstdlib>
#include <vector>

void keepRender(const std::string& name, int width, int height)
{
	const char* dir = std::getenv("VANTREL_RENDER_DIR");
	// With the variable unset or empty, nothing is read back.
	if (!dir || !*dir)
	{
		return;
	}
	std::vector<unsigned char> pixels = readPixels(0, 0, width, height);
	// Written with 3 bytes per pixel, so no alpha is kept.
	VYXFileLoader::saveTGA((std::string(dir) + "/" + name + ".tga").c_str(), width, height, 3, pixels.data());
}
