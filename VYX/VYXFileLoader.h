// VYXFileLoader.h
// Readers and writers of the engine's files: .vyx models (binary "VYXv1.0"
// and plain text "VYXTXTv1.0"), Wavefront OBJ read as station hitboxes,
// uncompressed TGA images, and the bilinear resampler for save-game pictures.
#pragma once

#include "primitives.h"

#include <vector>

class VYXBox2DHitbox;
class VYXModel;
class VYXTexture;

// The pixels of an image file as plain data: width × height pixels of bpp
// bytes, R, G, B (and A), rows in the file's order (bottom row first for the
// usual TGA).
struct VYXImageData
{
	int width = 0;
	int height = 0;
	int bpp = 0;
	std::vector<unsigned char> pixels;
};

// All operations are static; the class is never instantiated. Loaders are
// called from the main thread while loading. Each returns a new object that
// the caller owns, or null: a file that cannot be opened or is corrupt prints
// one line naming the operation and the path, a format that is not the
// loader's own (wrong magic) gives null quietly. Textures come back filled but
// not uploaded.
class VYXFileLoader
{
public:
	VYXFileLoader() = default;
	virtual ~VYXFileLoader() = default;

	// A .vyx model of either form, chosen by the file's magic.
	static VYXModel* loadVYX(const char* filename);
	static VYXModel* loadVYXBIN(const char* filename);
	static VYXModel* loadVYXTXT(const char* filename);
	// Writes mod in the binary form; false (after a message) on failure.
	static bool saveVYX(const char* filename, VYXModel* mod);

	// The text hitbox form "B2DTXTv1.0".
	static VYXBox2DHitbox* loadB2HTXT(const char* filename);
	// An OBJ file read as hitbox quads on the x-z plane, one per face.
	static VYXBox2DHitbox* loadOBJAsHitbox(const char* filename);
	// An OBJ or OFF file read as a model (OFF corners get colour (R, G, B)).
	static VYXModel* loadOBJ(const char* filename);
	static VYXModel* loadOFF(const char* filename);
	static VYXModel* loadOFF(const char* filename, float R, float G, float B);

	// An uncompressed 24 or 32-bit TGA as a new texture (R, G, B order), not
	// uploaded. readTGA is the same read into plain data; false on failure.
	static VYXTexture* loadTGA(const char* filename);
	static bool readTGA(const char* filename, VYXImageData& image);
	// Writes width × height pixels of bpp bytes (R, G, B order, rows as GL
	// reads them back). The R and B bytes of buf are exchanged in place: the
	// caller's buffer holds B, G, R afterwards. False (after a message) when
	// the file cannot be written or the size does not fit a TGA.
	static bool saveTGA(const char* filename, int width, int height, int bpp, unsigned char* buf);

	// A w_out × h_out copy of the w × h image buf (bpp bytes a pixel, 3 or 4
	// channels blended); empty when a size is not positive.
	static std::vector<unsigned char> resampleBilinear(const unsigned char* buf, int w, int h, int w_out, int h_out,
													   int bpp);
};
