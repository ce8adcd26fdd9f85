// VYXLensFlareDef.h
// The lens-flare definition file read into plain data, before any image is
// loaded.
#pragma once

#include "primitives.h"

#include <string>
#include <vector>

// One usable line of a lens-flare definition, in file order:
//   flareimage = <name>;<asset path>
//   flareelement = <image name>;<offset>;<scale>;<r>,<g>,<b>,<a>
// Blanks round the key and the value are ignored; blanks inside the value stay
// part of the name or path. Lines of any other form are skipped silently.
struct VYXLensFlareDef
{
	enum Kind
	{
		IMAGE,
		ELEMENT
	};

	Kind kind = IMAGE;
	// The image's name (IMAGE) or the name of the image it draws (ELEMENT).
	std::string name;
	// IMAGE: a path below the program's folder.
	std::string path;
	// ELEMENT: place on the flare line (1 at the light, 0 at the screen centre,
	// negative beyond it), own scale and tint.
	float offset = 0.0f;
	float scale = 0.0f;
	color tint = {0.0f, 0.0f, 0.0f, 0.0f};

	static std::vector<VYXLensFlareDef> parse(const std::string& text);
};
