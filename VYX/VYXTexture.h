// VYXTexture.h
// An image in memory together with the GL textures made from it.
#pragma once

#include <cstddef>
#include <vector>

// One or more equally sized slots, each with its own pixel buffer and GL
// texture id; one slot is current and every pixel or id call acts on it. A
// multi-slot texture is an animation: drawing binds the current slot, so a
// frame change is a change of index, never an upload.
//
// Pixel buffers are malloc'd by setDimensions and handed on with getData():
// genGLTexture() frees the buffer it uploads. Storing a GL id with setGLTexID()
// tells the slot that its pixels were uploaded and released, and the slot
// forgets them (getData() then returns null). A texture never frees a pixel
// buffer itself: code that drops a texture without uploading it frees
// getData() with free() first. The destructor deletes the GL textures.
//
// Owned by whoever holds it: a model (unless list-managed), a 2D image, or the
// scene's texture list, which marks it list-managed so only the list deletes it.
class VYXTexture
{
public:
	// Size 0 x 0 x 0 and one empty slot (GL id -1), which is current.
	VYXTexture();
	virtual ~VYXTexture();

	VYXTexture(const VYXTexture&) = delete;
	VYXTexture& operator=(const VYXTexture&) = delete;

	// Slots. setTexture ignores an index outside the slots; addTexture appends
	// an empty slot and makes it current.
	int getNumTextures() const { return static_cast<int>(data.size()); }
	void setTexture(int idx);
	void addTexture();

	// Size shared by all slots, bpp 4 (RGBA), 3 (RGB) or 1 (alpha only).
	// setDimensions also gives the current slot a zeroed buffer of w x h x bpp
	// bytes; adjustSize only changes the recorded size (pixels and GL texture
	// stay as they are).
	void setDimensions(int w, int h, int bpp);
	void adjustSize(int w, int h);
	int bpp() const { return g_bpp; }
	int w() const { return g_w; }
	int h() const { return g_h; }

	// Pixels of the current slot: rows of w() pixels, bottom row first, channels
	// R, G, B[, A]. Pixel (x, y) is pixel number h() * x + y, the order in which
	// the image reader visits them. Writes to a slot without a buffer, or to a
	// pixel outside the image, are ignored.
	void clear();
	// Copies w() x h() x bpp() bytes from img_data; the caller keeps img_data.
	void setData(const unsigned char* img_data);
	// The current slot's buffer (null before setDimensions and after upload).
	unsigned char* getData() const { return data[curTexture]; }
	void setPixel(int x, int y, const unsigned char* pixel);
	// Null when the slot has no buffer or (x, y) lies outside the image.
	unsigned char* getPixel(int x, int y) const;

	// Only the scene's texture list deletes a list-managed texture.
	void setListManaged(bool lm) { listManaged = lm; }
	bool isListManaged() const { return listManaged; }

	// GL id of the current slot; -1 before upload. An id of 0 or more marks the
	// slot uploaded: it forgets its pixel buffer, which the upload freed.
	void setGLTexID(int id);
	int getGLTexID() const { return GLTexID[curTexture]; }

private:
	// Bytes of the current slot that the pixel calls may touch.
	size_t imageBytes() const;
	// Index of pixel (x, y) in bytes, or -1 when there is no such pixel.
	long pixelOffset(int x, int y) const;

	int g_w = 0;
	int g_h = 0;
	int g_bpp = 0;
	int curTexture = 0;
	std::vector<unsigned char*> data;
	// Size of each slot's buffer, which adjustSize() does not change.
	std::vector<size_t> dataBytes;
	std::vector<int> GLTexID;
	bool listManaged = false;
};
