// ImageCompositor.h
// A small layer stack that the procedural textures paint into and flatten.
#pragma once

#include <vector>

// A fixed-size canvas of layers, each 1 (grey), 2 (grey, alpha), 3 (RGB) or 4
// (RGBA) bytes per pixel with a blend mode, flattened bottom-up into one RGBA
// image. A texture generator makes one, sets its size, adds and edits layers,
// takes the composite and drops it; nothing is kept between generator calls.
// Pixel (x, y) of a layer starts at byte (y * width + x) * depth. Colour and
// factor arguments are reals from 0 to 1; every real-to-byte conversion
// truncates. Main thread only.
class ImageCompositor
{
public:
	enum BlendMode
	{
		MODE_NORMAL = 0,
		MODE_ADD = 1,
		MODE_MULTIPLY = 2,
		MODE_SCREEN = 3
	};

	ImageCompositor();
	virtual ~ImageCompositor();
	ImageCompositor(const ImageCompositor&) = delete;
	ImageCompositor& operator=(const ImageCompositor&) = delete;

	// Sets the canvas size and clears the composite. Layers keep the size they
	// were made with, so set the size before adding any layer.
	void setSize(int w, int h);
	int getWidth() const { return width; }
	int getHeight() const { return height; }
	int getNumLayers() const { return numLayers; }

	// Appends a cleared layer of bpp (1 to 4) bytes per pixel; returns its data
	// (owned by the compositor), or nullptr for another depth.
	unsigned char* addLayer(int bpp, int mode);
	// Appends a copy of layer idx (depth, mode and bytes) on top.
	void duplicateLayer(int idx);
	// The layer's data (owned by the compositor); nullptr outside the stack.
	unsigned char* getLayer(int idx);
	void clearLayer(int idx);
	void clearComposite();

	// Depth in bytes per pixel; 0 outside the stack. Setting only relabels the
	// data, so a depth above the one the layer was made with is refused.
	int getLayerDepth(int idx) const;
	void setLayerDepth(int idx, int bpp);
	// Blend mode; -1 outside the stack.
	int getLayerMode(int idx) const;
	void setLayerMode(int idx, int mode);

	// Pixel (x, y) of a 3- or 4-byte layer becomes (r, g, b) and, with 4 bytes,
	// alpha a. The coordinates must lie on the canvas.
	void setLayerPixel(int idx, int x, int y, float r, float g, float b, float a);
	// Channel `channel` of every pixel i takes data[i] (a one-byte-per-pixel
	// image of the canvas size), or one value everywhere.
	void setLayerChannel(int idx, int channel, const unsigned char* data);
	void setLayerChannel(int idx, int channel, unsigned char value);
	// Scales a channel by amount, or adds amount (a fraction of 255), clamped.
	void multiplyChannel(int idx, int channel, double amount);
	void addChannel(int idx, int channel, double amount);
	// Red, green and blue of every pixel i take data[i] (a grey image).
	void setLayerRGB(int idx, const unsigned char* data);
	// Every byte but alpha becomes 255 - byte.
	void invertLayer(int idx);
	// Adds a colour to red, green and blue (capped at 255), or multiplies them by it.
	void applyColor(int idx, double r, double g, double b);
	void applyColorCast(int idx, double r, double g, double b);
	// Darkens the layer by the slope of a height image of the canvas size
	// (one byte per pixel), measured against the left and upper neighbours.
	void applyBumpMap(int idx, const unsigned char* bumpMap, double boostX, double boostY);
	// Moves the content by (xshift, yshift) pixels, wrapping around the edges.
	void shiftLayer(int idx, int xshift, int yshift);
	// `amount` passes of a nine-tap horizontal blur over every channel.
	void blurLayer(int idx, int amount);

	// Flattens every layer into the RGBA composite and returns it; the
	// compositor owns it and it stays valid until the next getComposite or setSize.
	unsigned char* getComposite();
	// Writes the composite as an uncompressed 32-bit TGA, leaving the composite
	// in blue-green-red-alpha order. False, with a message, when the file
	// cannot be opened.
	bool saveComposite(const char* filename);

private:
	bool isValidLayer(int idx) const { return idx >= 0 && idx < numLayers; }
	bool isValidChannel(int idx, int channel) const { return channel >= 0 && channel < layerbpp[idx]; }
	int pixelCount() const { return width * height; }
	void blendLayer(int idx);

	int numLayers = 0;
	int width = 0;
	int height = 0;
	std::vector<std::vector<unsigned char>> layerData;
	std::vector<unsigned char> composite;
	std::vector<int> layerMode;
	std::vector<int> layerbpp;
};
