// cataloguehelper.h
// What the item catalogues share: reading their semicolon lists and turning
// icon files into images.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class VYXGLImage;

// Makes the image of an icon file given by its full path. The game's loader
// (loadCatalogueIcon) reads the TGA and uploads it, so it needs the GL
// context; tests and tools pass their own to read the catalogues without one.
using KXIconLoader = std::function<std::unique_ptr<VYXGLImage>(const std::string& path)>;

// The game's icon loader: a new image with the TGA at path uploaded, or an
// image without a texture, quietly, when the file does not exist.
std::unique_ptr<VYXGLImage> loadCatalogueIcon(const std::string& path);

// One record line of a semicolon list: its line number in the file (from 1)
// and its fields.
struct KXCatalogueLine
{
	int lineNumber = 0;
	std::vector<std::string> fields;
};

// Reads the list at loadFromHomeDir(file): each line is trimmed; blank lines
// and lines starting with '#' are skipped; the others are split at ';' with
// empty fields dropped and the fields left untrimmed. False, with lines
// emptied, when the file cannot be read ("Could not open text file ...").
bool readCatalogueLines(const char* file, std::vector<KXCatalogueLine>& lines);

// True when the line has at least `needed` fields; otherwise prints
// "<file> line <n>: <k> fields, <needed> needed; line skipped".
bool hasCatalogueFields(const char* file, const KXCatalogueLine& line, size_t needed);
