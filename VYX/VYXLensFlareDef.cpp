// VYXLensFlareDef.cpp
// Parsing of lens-flare definition lines.
#include "VYXLensFlareDef.h"

#include "Support/texthelper.h"

#include <cstdlib>

namespace
{
// atof gives 0 for text that is not a number, so a malformed offset, scale or colour value becomes
// 0 instead of rejecting the line.
float toFloat(const std::string& s)
{
	return static_cast<float>(std::atof(s.c_str()));
}

bool parseImage(const std::string& value, VYXLensFlareDef& def)
{
	// The value must split into exactly a name and a path. Any other count rejects the line and
	// leaves def untouched.
	std::vector<std::string> parts = splitString(value.c_str(), ";");
	if (parts.size() != 2)
	{
		return false;
	}
	def.kind = VYXLensFlareDef::IMAGE;
	def.name = parts[0];
	def.path = parts[1];
	return true;
}

bool parseElement(const std::string& value, VYXLensFlareDef& def)
{
	std::vector<std::string> parts = splitString(value.c_str(), ";");
	// There must be four ';' fields, the last of which splits into four ',' numbers. Otherwise the
	// line is dropped.
	if (parts.size() != 4)
	{
		return false;
	}
	std::vector<std::string> rgba = splitString(parts[3].c_str(), ",");
	if (rgba.size() != 4)
	{
		return false;
	}
	def.kind = VYXLensFlareDef::ELEMENT;
	def.name = parts[0];
	def.offset = toFloat(parts[1]);
	def.scale = toFloat(parts[2]);
	def.tint = setColor(toFloat(rgba[0]), toFloat(rgba[1]), toFloat(rgba[2]), toFloat(rgba[3]));
	return true;
}
} // namespace

std::vector<VYXLensFlareDef> VYXLensFlareDef::parse(const std::string& text)
{
	std::vector<VYXLensFlareDef> defs;
	for (const std::string& line : splitString(text.c_str(), "\n"))
	{
		// A line with a second '=' splits into more than two pieces and is skipped, so names and
		// paths cannot contain '='.
		std::vector<std::string> keyValue = splitString(line.c_str(), "=");
		if (keyValue.size() != 2)
		{
			continue;
		}
		trimStr(keyValue[0]);
		trimStr(keyValue[1]);

		VYXLensFlareDef def;
		bool ok = false;
		// Keys are compared exactly after trimming. Any other key leaves ok false, so the line is
		// skipped.
		if (keyValue[0] == "flareimage")
		{
			ok = parseImage(keyValue[1], def);
		}
		else if (keyValue[0] == "flareelement")
		{
			ok = parseElement(keyValue[1], def);
		}
		if (ok)
		{
			// Definitions keep file order, which decides whether an element's image is already
			// defined when the element is added.
			defs.push_back(def);
		}
	}
	return defs;
}
