// IconManager.h
// A small named list of images.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYXGLImage;

// Holds images by name for a screen that wants to look icons up by name; it
// owns the images. Main thread only, with the GL context current.
class IconManager
{
public:
	IconManager();
	virtual ~IconManager();

	IconManager(const IconManager&) = delete;
	IconManager& operator=(const IconManager&) = delete;

	// Appends name and the TGA image at loadFromHomeDir(path_in). A file that
	// cannot be read still adds the name, with an empty image.
	void addIcon(const char* name, const char* path_in);
	int getNumIcons() const { return static_cast<int>(icons.size()); }
	// The first index with that name, -1 when none.
	int getIconIdx(const char* name) const;
	// The image (owned here), or null out of range or for an unknown name.
	VYXGLImage* getIcon(int idx) const;
	VYXGLImage* getIcon(const char* name) const;

private:
	std::vector<std::string> iconNames;
	std::vector<std::unique_ptr<VYXGLImage>> icons;
};
