// zphhelper.h
// Small loaders shared by the effect managers.
#pragma once

#include <memory>
#include <string>

class VYXTexture;

// Reads the TGA at a full path and uploads it to GL. Null when the file could
// not be read (the reader has printed why): nothing reaches GL then. Needs the
// GL context.
std::unique_ptr<VYXTexture> loadEffectTexture(const std::string& path);
