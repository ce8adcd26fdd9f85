// ImageCompositor.cpp
// Layer edits, the flattening blend and the TGA writer of the compositor.
#include "ImageCompositor.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Taps of the horizontal blur: the pixel itself, then the pair at distance k.
const float BLUR_CENTRE_WEIGHT = 0.227027f;
// The centre weight plus twice these four sums to 1, so an exact blur would keep a flat row.
// Truncation after each tap makes a flat 100 come out as 96 in the interior.
const float BLUR_WEIGHTS[4] = {0.1945946f, 0.1216216f, 0.0540541f, 0.0162162f};

float clamp01(float v)
{
	// Caps at 1 only; the blend results fed to it are never below 0, since every input lies from 0
	// to 1.
	return v > 1.0f ? 1.0f : v;
}

double clampUnit(double v)
{
	return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

int alphaChannel(int bpp)
{
	// The alpha byte index for a depth: 1 for grey-alpha, 3 for RGBA, and -1 (no alpha) for 1 and
	// 3 bytes.
	return bpp == 2 ? 1 : (bpp == 4 ? 3 : -1);
}

void putLE16(unsigned char* at, int value)
{
	// Low byte first: 300 is written as 0x2C, 0x01.
	at[0] = static_cast<unsigned char>(value & 0xFF);
	at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}
} // namespace

ImageCompositor::ImageCompositor()
{
}

ImageCompositor::~ImageCompositor()
{
}

void ImageCompositor::setSize(int w, int h)
{
	// Negative sizes become 0, giving an empty canvas on which every per-pixel pass does nothing.
	width = std::max(w, 0);
	height = std::max(h, 0);
	composite.assign(static_cast<size_t>(width) * height * 4, 0);
}

unsigned char* ImageCompositor::addLayer(int bpp, int mode)
{
	if (bpp < 1 || bpp > 4)
	{
		std::printf("ImageCompositor::addLayer: no layers of %i bytes per pixel\n", bpp);
		return nullptr;
	}
	// The data, mode and depth lists and numLayers grow together, and every index check relies on
	// numLayers matching the lists.
	layerData.emplace_back(static_cast<size_t>(pixelCount()) * bpp, 0);
	layerMode.push_back(mode);
	layerbpp.push_back(bpp);
	++numLayers;
	return layerData.back().data();
}

void ImageCompositor::duplicateLayer(int idx)
{
	if (!isValidLayer(idx))
	{
		return;
	}
	// Copy before appending: the append may move the outer list.
	std::vector<unsigned char> copy = layerData[idx];
	int mode = layerMode[idx];
	int bpp = layerbpp[idx];
	layerData.push_back(std::move(copy));
	layerMode.push_back(mode);
	layerbpp.push_back(bpp);
	++numLayers;
}

unsigned char* ImageCompositor::getLayer(int idx)
{
	return isValidLayer(idx) ? layerData[idx].data() : nullptr;
}

void ImageCompositor::clearLayer(int idx)
{
	if (isValidLayer(idx))
	{
		std::fill(layerData[idx].begin(), layerData[idx].end(), 0);
	}
}

void ImageCompositor::clearComposite()
{
	std::fill(composite.begin(), composite.end(), 0);
}

int ImageCompositor::getLayerDepth(int idx) const
{
	return isValidLayer(idx) ? layerbpp[idx] : 0;
}

void ImageCompositor::setLayerDepth(int idx, int bpp)
{
	if (!isValidLayer(idx))
	{
		return;
	}
	// A deeper label would make every pass over the layer read past its data.
	if (bpp < 1 || static_cast<size_t>(pixelCount()) * bpp > layerData[idx].size())
	{
		std::printf("ImageCompositor::setLayerDepth: layer %i cannot hold %i bytes per pixel\n", idx, bpp);
		return;
	}
	// A lower depth is allowed and reinterprets the bytes: a 4-byte layer of 10 pixels (40 bytes)
	// relabelled 2 reads its first 20 bytes as grey-alpha pairs.
	layerbpp[idx] = bpp;
}

int ImageCompositor::getLayerMode(int idx) const
{
	return isValidLayer(idx) ? layerMode[idx] : -1;
}

void ImageCompositor::setLayerMode(int idx, int mode)
{
	if (isValidLayer(idx))
	{
		layerMode[idx] = mode;
	}
}

void ImageCompositor::setLayerPixel(int idx, int x, int y, float r, float g, float b, float a)
{
	if (!isValidLayer(idx) || layerbpp[idx] < 3)
	{
		return;
	}
	// Checked only when NDEBUG is not defined.
	assert(x >= 0 && x < width && y >= 0 && y < height);
	int bpp = layerbpp[idx];
	unsigned char* p = &layerData[idx][(static_cast<size_t>(y) * width + x) * bpp];
	// Truncates: r = 0.5 stores 127.
	p[0] = static_cast<unsigned char>(255.0f * r);
	p[1] = static_cast<unsigned char>(255.0f * g);
	p[2] = static_cast<unsigned char>(255.0f * b);
	if (bpp > 3)
	{
		p[3] = static_cast<unsigned char>(255.0f * a);
	}
}

void ImageCompositor::setLayerChannel(int idx, int channel, const unsigned char* data)
{
	if (!isValidLayer(idx) || !isValidChannel(idx, channel) || !data)
	{
		return;
	}
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	// data must hold width * height bytes, one per pixel in row order.
	for (int i = 0; i < pixelCount(); ++i)
	{
		layer[i * bpp + channel] = data[i];
	}
}

void ImageCompositor::setLayerChannel(int idx, int channel, unsigned char value)
{
	if (!isValidLayer(idx) || !isValidChannel(idx, channel))
	{
		return;
	}
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		layer[i * bpp + channel] = value;
	}
}

void ImageCompositor::multiplyChannel(int idx, int channel, double amount)
{
	if (!isValidLayer(idx) || !isValidChannel(idx, channel))
	{
		return;
	}
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		unsigned char& v = layer[i * bpp + channel];
		// Example: byte 200 with amount 2 gives 400/255, which is clamped to 1, so 255. A negative
		// amount gives 0.
		v = static_cast<unsigned char>(255.0 * clampUnit(v / 255.0 * amount));
	}
}

void ImageCompositor::addChannel(int idx, int channel, double amount)
{
	if (!isValidLayer(idx) || !isValidChannel(idx, channel))
	{
		return;
	}
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		unsigned char& v = layer[i * bpp + channel];
		// amount is a fraction of full scale: byte 100 with amount -0.5 goes below 0 and becomes
		// 0.
		v = static_cast<unsigned char>(255.0 * clampUnit(v / 255.0 + amount));
	}
}

void ImageCompositor::setLayerRGB(int idx, const unsigned char* data)
{
	if (!isValidLayer(idx) || layerbpp[idx] < 3 || !data)
	{
		return;
	}
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		// Alpha, at byte 3 of a 4-byte layer, is left alone.
		layer[i * bpp] = data[i];
		layer[i * bpp + 1] = data[i];
		layer[i * bpp + 2] = data[i];
	}
}

void ImageCompositor::invertLayer(int idx)
{
	if (!isValidLayer(idx))
	{
		return;
	}
	int bpp = layerbpp[idx];
	int alpha = alphaChannel(bpp);
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		for (int c = 0; c < bpp; ++c)
		{
			// With 1 or 3 bytes alpha is -1, so every byte flips.
			if (c != alpha)
			{
				layer[i * bpp + c] = static_cast<unsigned char>(255 - layer[i * bpp + c]);
			}
		}
	}
}

void ImageCompositor::applyColor(int idx, double r, double g, double b)
{
	if (!isValidLayer(idx) || layerbpp[idx] < 3)
	{
		return;
	}
	// Each factor becomes a byte offset first: r = 0.1 adds 25, so a red of 240 caps at 255.
	// Negative factors subtract, floored at 0.
	const int add[3] = {static_cast<int>(255.0 * r), static_cast<int>(255.0 * g), static_cast<int>(255.0 * b)};
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		for (int c = 0; c < 3; ++c)
		{
			int v = layer[i * bpp + c] + add[c];
			layer[i * bpp + c] = static_cast<unsigned char>(std::min(std::max(v, 0), 255));
		}
	}
}

void ImageCompositor::applyColorCast(int idx, double r, double g, double b)
{
	if (!isValidLayer(idx) || layerbpp[idx] < 3)
	{
		return;
	}
	const double cast[3] = {r, g, b};
	int bpp = layerbpp[idx];
	unsigned char* layer = layerData[idx].data();
	for (int i = 0; i < pixelCount(); ++i)
	{
		for (int c = 0; c < 3; ++c)
		{
			// Example: a red of 201 with r = 0.5 gives 100.5, stored as 100. Factors above 1
			// brighten up to 255.
			double v = layer[i * bpp + c] * cast[c];
			layer[i * bpp + c] = static_cast<unsigned char>(std::min(std::max(v, 0.0), 255.0));
		}
	}
}

void ImageCompositor::applyBumpMap(int idx, const unsigned char* bumpMap, double boostX, double boostY)
{
	if (!isValidLayer(idx) || !bumpMap)
	{
		return;
	}
	int bpp = layerbpp[idx];
	int alpha = alphaChannel(bpp);
	unsigned char* layer = layerData[idx].data();
	for (int y = 0; y < height; ++y)
	{
		// The neighbours wrap around the canvas edges.
		int up = (y == 0 ? height - 1 : y - 1);
		for (int x = 0; x < width; ++x)
		{
			// Row 0 compares with the last row and column 0 with the last column.
			int left = (x == 0 ? width - 1 : x - 1);
			int here = bumpMap[y * width + x];
			double dx = (here - bumpMap[y * width + left]) / 255.0 * boostX;
			double dy = (here - bumpMap[up * width + x]) / 255.0 * boostY;
			// Example: here 200, left 100, boostX 1 and an equal upper neighbour give dx about
			// 0.39 and shade about 0.61, so a byte of 200 becomes 121. A flat spot has shade 1 and
			// is unchanged, and a steep one goes below 0 and is clamped to black.
			double shade = 1.0 - std::sqrt(dx * dx + dy * dy);
			unsigned char* p = &layer[(static_cast<size_t>(y) * width + x) * bpp];
			for (int c = 0; c < bpp; ++c)
			{
				if (c != alpha)
				{
					p[c] = static_cast<unsigned char>(std::min(std::max(p[c] * shade, 0.0), 255.0));
				}
			}
		}
	}
}

void ImageCompositor::shiftLayer(int idx, int xshift, int yshift)
{
	if (!isValidLayer(idx) || width == 0 || height == 0)
	{
		return;
	}
	int bpp = layerbpp[idx];
	const std::vector<unsigned char>& old = layerData[idx];
	std::vector<unsigned char> shifted(old.size(), 0);
	for (int y = 0; y < height; ++y)
	{
		// Finds the source row of row y, wrapped into range even for negative or large shifts:
		// with height 4 and yshift 1, row 0 reads row 3, so the content moves down one row.
		int sy = ((y - yshift) % height + height) % height;
		for (int x = 0; x < width; ++x)
		{
			int sx = ((x - xshift) % width + width) % width;
			std::memcpy(&shifted[(static_cast<size_t>(y) * width + x) * bpp],
						&old[(static_cast<size_t>(sy) * width + sx) * bpp], bpp);
		}
	}
	// The layer now owns a new buffer, so pointers got earlier from addLayer or getLayer no longer
	// point at it; fetch them again.
	layerData[idx].swap(shifted);
}

void ImageCompositor::blurLayer(int idx, int amount)
{
	if (!isValidLayer(idx))
	{
		return;
	}
	int bpp = layerbpp[idx];
	// One scratch buffer serves every pass: after each swap it holds the previous pass, which the
	// next pass overwrites in full. Alpha is blurred like colour, and an amount of 0 or less
	// leaves the layer as it was.
	std::vector<unsigned char> blurred(layerData[idx].size(), 0);
	for (int pass = 0; pass < amount; ++pass)
	{
		const unsigned char* src = layerData[idx].data();
		for (int y = 0; y < height; ++y)
		{
			const unsigned char* row = src + static_cast<size_t>(y) * width * bpp;
			for (int x = 0; x < width; ++x)
			{
				for (int c = 0; c < bpp; ++c)
				{
					// The running sum is truncated after every tap; taps
					// past either edge are left out.
					int sum = static_cast<int>(row[x * bpp + c] * BLUR_CENTRE_WEIGHT);
					for (int k = 1; k <= 4; ++k)
					{
						// At x = 0 only the right taps count, so a flat 100 falls to 59 at the
						// left edge.
						if (x + k < width)
						{
							sum = static_cast<int>(sum + row[(x + k) * bpp + c] * BLUR_WEIGHTS[k - 1]);
						}
						if (x - k >= 0)
						{
							sum = static_cast<int>(sum + row[(x - k) * bpp + c] * BLUR_WEIGHTS[k - 1]);
						}
					}
					blurred[(static_cast<size_t>(y) * width + x) * bpp + c] =
						static_cast<unsigned char>(std::min(sum, 255));
				}
			}
		}
		// As in shiftLayer, data pointers got before the first pass go stale here.
		layerData[idx].swap(blurred);
	}
}

void ImageCompositor::blendLayer(int idx)
{
	// idx is not checked here; getComposite only passes indices below numLayers.
	int bpp = layerbpp[idx];
	int mode = layerMode[idx];
	// A layer with a mode outside the four is left out of the composite.
	if (mode < MODE_NORMAL || mode > MODE_SCREEN)
	{
		return;
	}
	const unsigned char* layer = layerData[idx].data();
	// Goes column by column, and each pixel depends only on itself, so the order does not change
	// the result.
	for (int x = 0; x < width; ++x)
	{
		for (int y = 0; y < height; ++y)
		{
			int i = y * width + x;
			const unsigned char* p = layer + static_cast<size_t>(i) * bpp;
			float c[3];
			float a = 1.0f;
			if (bpp < 3)
			{
				// Grey layers spread their one value over red, green and blue.
				c[0] = c[1] = c[2] = p[0] / 255.0f;
			}
			else
			{
				c[0] = p[0] / 255.0f;
				c[1] = p[1] / 255.0f;
				c[2] = p[2] / 255.0f;
			}
			// Layers with no alpha byte count as opaque.
			if (bpp == 2 || bpp == 4)
			{
				a = p[bpp - 1] / 255.0f;
			}

			// The stored colour is weighted by the stored alpha once more as
			// it enters the blend.
			unsigned char* out = &composite[static_cast<size_t>(i) * 4];
			float A = out[3] / 255.0f;
			float result[4];
			for (int k = 0; k < 3; ++k)
			{
				float ca = c[k] * a;
				float CA = (out[k] / 255.0f) * A;
				switch (mode)
				{
				case MODE_NORMAL:
					result[k] = ca + CA * (1.0f - a);
					break;
				case MODE_ADD:
					// Add can go above 1, which clamp01 caps.
					result[k] = ca + CA;
					break;
				// Over an empty composite (alpha 0), a multiply layer leaves the pixel at zero,
				// since both the colour and alpha products are 0.
				case MODE_MULTIPLY:
					result[k] = ca * CA;
					break;
				default:
					result[k] = ca + CA - ca * CA;
					break;
				}
			}
			switch (mode)
			{
			case MODE_NORMAL:
				// Example: an opaque blue pixel under a red layer with alpha 0.2 becomes red about
				// 51 and blue about 204, with alpha 255.
				result[3] = a + A * (1.0f - a);
				break;
			case MODE_ADD:
				result[3] = a + A;
				break;
			case MODE_MULTIPLY:
				result[3] = a * A;
				break;
			default:
				result[3] = a + A - a * A;
				break;
			}
			for (int k = 0; k < 4; ++k)
			{
				// The blended, alpha-weighted values are stored back as bytes, truncated.
				out[k] = static_cast<unsigned char>(255.0f * clamp01(result[k]));
			}
		}
	}
}

unsigned char* ImageCompositor::getComposite()
{
	// Rebuilt from scratch on every call, so edits since the last call show up and the earlier
	// result is overwritten.
	clearComposite();
	for (int idx = 0; idx < numLayers; ++idx)
	{
		blendLayer(idx);
	}
	return composite.data();
}

bool ImageCompositor::saveComposite(const char* filename)
{
	FILE* file = std::fopen(filename, "wb");
	if (!file)
	{
		std::printf("Could not open %s\n", filename);
		return false;
	}
	unsigned char header[18] = {0};
	// Image type 2 is uncompressed true-colour. Bytes 12 to 15 hold the size and byte 16 the 32
	// bits per pixel. Byte 17 stays 0, which TGA readers take as rows stored bottom-up, so y = 0
	// is the bottom row.
	header[2] = 2;
	header[7] = 32;
	putLE16(header + 12, width);
	putLE16(header + 14, height);
	header[16] = 32;

	// TGA keeps blue, green, red, alpha: swapped in the composite itself.
	unsigned char* rgba = getComposite();
	for (int i = 0; i < pixelCount(); ++i)
	{
		std::swap(rgba[i * 4], rgba[i * 4 + 2]);
	}
	bool written = std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
				   std::fwrite(rgba, 1, composite.size(), file) == composite.size();
	// fclose is the left operand, so the file is always closed, even when a write failed.
	if (std::fclose(file) != 0 || !written)
	{
		std::printf("Could not write %s\n", filename);
		return false;
	}
	return true;
}
