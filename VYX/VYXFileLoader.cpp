// VYXFileLoader.cpp
// The engine's file readers and writers. Binary files are read whole and
// parsed with bounds checks, so a short or corrupt file is refused with a
// message instead of being read past its end.
#include "VYXFileLoader.h"

#include "Support/filehelper.h"
#include "Support/texthelper.h"
#include "VYXBox2DHitbox.h"
#include "VYXModel.h"
#include "VYXTexture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace
{
const char VYX_BIN_MAGIC[] = "VYXv1.0";
const char VYX_TXT_MAGIC[] = "VYXTXTv1.0";
const char B2H_TXT_MAGIC[] = "B2DTXTv1.0";
const int TGA_HEADER_SIZE = 18;
const int TGA_TRUE_COLOUR = 2;

// Little-endian reads from a byte buffer that refuse to run past its end.
class ByteReader
{
public:
	explicit ByteReader(const std::vector<unsigned char>& bytes)
		: data(bytes)
	{
	}

	size_t remaining() const { return data.size() - pos; }

	bool skip(size_t n)
	{
		if (n > remaining())
		{
			return false;
		}
		pos += n;
		return true;
	}

	bool u8(unsigned int& v)
	{
		if (remaining() < 1)
		{
			return false;
		}
		v = data[pos++];
		return true;
	}

	bool u16(unsigned int& v)
	{
		if (remaining() < 2)
		{
			return false;
		}
		v = static_cast<unsigned int>(data[pos]) | (static_cast<unsigned int>(data[pos + 1]) << 8);
		pos += 2;
		return true;
	}

	bool i32(int32_t& v)
	{
		if (remaining() < 4)
		{
			return false;
		}
		uint32_t u = static_cast<uint32_t>(data[pos]) | (static_cast<uint32_t>(data[pos + 1]) << 8) |
					 (static_cast<uint32_t>(data[pos + 2]) << 16) | (static_cast<uint32_t>(data[pos + 3]) << 24);
		std::memcpy(&v, &u, 4);
		pos += 4;
		return true;
	}

	bool f32(float& v)
	{
		int32_t bits;
		if (!i32(bits))
		{
			return false;
		}
		std::memcpy(&v, &bits, 4);
		return true;
	}

	const unsigned char* here() const { return data.data() + pos; }

private:
	const std::vector<unsigned char>& data;
	size_t pos = 0;
};

void putU32(std::vector<unsigned char>& out, uint32_t v)
{
	for (int i = 0; i < 4; i++)
	{
		out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
	}
}

void putFloat(std::vector<unsigned char>& out, float f)
{
	uint32_t bits;
	std::memcpy(&bits, &f, 4);
	putU32(out, bits);
}

void putU16(std::vector<unsigned char>& out, unsigned int v)
{
	out.push_back(static_cast<unsigned char>(v & 0xFF));
	out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// The tokens of a text file separated by blanks, tabs and line ends.
class TokenReader
{
public:
	bool open(const char* filename)
	{
		std::string text;
		if (readRegularFile(filename, text) != FileOpen::OK)
		{
			return false;
		}
		in.str(text);
		return true;
	}

	// Opens filename and reads its first word: true when that word is magic.
	bool openAs(const char* filename, const char* magic)
	{
		std::string w;
		return open(filename) && word(w) && w == magic;
	}

	bool word(std::string& w) { return static_cast<bool>(in >> w); }

	bool number(float& v)
	{
		std::string w;
		if (!word(w))
		{
			return false;
		}
		v = static_cast<float>(std::atof(w.c_str()));
		return true;
	}

	// The next word without taking it; empty at the end.
	std::string peek()
	{
		std::streampos at = in.tellg();
		std::string w;
		in >> w;
		in.clear();
		in.seekg(at);
		return w;
	}

	bool integer(int& v)
	{
		std::string w;
		if (!word(w))
		{
			return false;
		}
		v = std::atoi(w.c_str());
		return true;
	}

	// The counts of a text model's header, "<points> <word> <faces> <word>";
	// false when either is missing or negative.
	bool modelCounts(int& numVertices, int& numFaces)
	{
		std::string w;
		return integer(numVertices) && word(w) && integer(numFaces) && word(w) && numVertices >= 0 && numFaces >= 0;
	}

private:
	std::stringstream in;
};

// One statement of an OBJ file: its line number (from 1) and its words.
struct ObjLine
{
	size_t number;
	std::vector<std::string> tok;
};

// The statements of an OBJ file. Each line loses its CR LF end and trailing
// blanks and is split at spaces and tabs (runs count as one separator);
// blank lines and '#' comments are left out. False when the file cannot be
// opened.
bool readObjLines(const char* filename, std::vector<ObjLine>& lines)
{
	std::string text;
	if (readRegularFile(filename, text) != FileOpen::OK)
	{
		return false;
	}
	std::istringstream in(text);
	std::string line;
	for (size_t number = 1; std::getline(in, line); number++)
	{
		trimStr(line);
		if (line.empty() || line[0] == '#')
		{
			continue;
		}
		std::vector<std::string> tok = splitString(line.c_str(), " \t");
		if (!tok.empty())
		{
			lines.push_back({number, std::move(tok)});
		}
	}
	return true;
}

// The 1-based vertex number at the start of an OBJ face corner such as
// "3/1/2", as a 0-based index; -1 when it names no vertex read so far.
int objCornerIndex(const std::string& corner, int numVertices)
{
	std::vector<std::string> parts = splitString(corner.c_str(), "/");
	if (parts.empty())
	{
		return -1;
	}
	int n = std::atoi(parts[0].c_str());
	if (n < 1 || n > numVertices)
	{
		return -1;
	}
	return n - 1;
}
} // namespace

VYXBox2DHitbox* VYXFileLoader::loadB2HTXT(const char* filename)
{
	TokenReader in;
	if (!in.openAs(filename, B2H_TXT_MAGIC))
	{
		return nullptr;
	}
	std::string word;
	int numVertices = 0;
	int numFaces = 0;
	bool ok = in.modelCounts(numVertices, numFaces);
	std::vector<point2df> vertices;
	for (int i = 0; ok && i < numVertices; i++)
	{
		float x = 0, y = 0, z = 0;
		ok = in.word(word) && word == "v" && in.number(x) && in.number(y) && in.number(z);
		vertices.push_back({x, z});
	}
	auto hitbox = std::make_unique<VYXBox2DHitbox>();
	for (int i = 0; ok && i < numFaces; i++)
	{
		int c[4];
		ok = in.word(word) && word == "f" && in.integer(c[0]) && in.integer(c[1]) && in.integer(c[2]) &&
			 in.integer(c[3]);
		for (int k = 0; ok && k < 4; k++)
		{
			ok = c[k] >= 0 && c[k] < numVertices;
		}
		if (ok)
		{
			hitbox->addQuad({vertices[c[0]], vertices[c[1]], vertices[c[2]], vertices[c[3]]});
		}
	}
	if (!ok)
	{
		std::printf("loadB2HTXT: %s is corrupt (counts or indices do not match its entries)\n", filename);
		return nullptr;
	}
	std::printf("HITBOX HAS %i QUADS\n", hitbox->getNumQuads());
	return hitbox.release();
}

VYXBox2DHitbox* VYXFileLoader::loadOBJAsHitbox(const char* filename)
{
	std::vector<ObjLine> lines;
	if (!readObjLines(filename, lines))
	{
		return nullptr;
	}
	std::vector<point2df> vertices;
	auto hitbox = std::make_unique<VYXBox2DHitbox>();
	for (const ObjLine& line : lines)
	{
		const std::vector<std::string>& tok = line.tok;
		if (tok[0] == "v")
		{
			if (tok.size() < 4)
			{
				std::printf("loadOBJAsHitbox: %s line %zu: a vertex needs x, y and z\n", filename, line.number);
				return nullptr;
			}
			// The hitbox lies on the flight plane: keep x and z, drop the height.
			vertices.push_back(
				{static_cast<float>(std::atof(tok[1].c_str())), static_cast<float>(std::atof(tok[3].c_str()))});
		}
		else if (tok[0] == "f")
		{
			// The first four corners make the quad; a triangle repeats its last.
			int idx[4];
			size_t corners = tok.size() - 1;
			for (size_t k = 0; k < 4 && k < corners; k++)
			{
				idx[k] = objCornerIndex(tok[k + 1], static_cast<int>(vertices.size()));
				if (idx[k] < 0)
				{
					std::printf("loadOBJAsHitbox: %s line %zu: face names a missing vertex\n", filename, line.number);
					return nullptr;
				}
			}
			if (corners < 3)
			{
				std::printf("loadOBJAsHitbox: %s line %zu: a face needs at least 3 corners\n", filename, line.number);
				return nullptr;
			}
			if (corners == 3)
			{
				idx[3] = idx[2];
			}
			hitbox->addQuad({vertices[idx[0]], vertices[idx[1]], vertices[idx[2]], vertices[idx[3]]});
		}
	}
	return hitbox.release();
}

bool VYXFileLoader::readTGA(const char* filename, VYXImageData& image)
{
	std::vector<unsigned char> file;
	FileOpen opened = readRegularFile(filename, file);
	if (opened != FileOpen::OK)
	{
		if (opened == FileOpen::MISSING)
		{
			std::printf("Could not open %s\n", filename);
		}
		return false;
	}
	ByteReader in(file);
	unsigned int identSize, colourMapType, imageType, mapStart, mapLength, mapBits, xStart, yStart, width, height, bits,
		descriptor;
	bool ok = in.u8(identSize) && in.u8(colourMapType) && in.u8(imageType) && in.u16(mapStart) && in.u16(mapLength) &&
			  in.u8(mapBits) && in.u16(xStart) && in.u16(yStart) && in.u16(width) && in.u16(height) && in.u8(bits) &&
			  in.u8(descriptor);
	if (!ok)
	{
		std::printf("loadTGA: %s is shorter than a TGA header\n", filename);
		return false;
	}
	// Only uncompressed true colour of 24 or 32 bits; an ID field or a colour
	// map before the pixels is skipped.
	if (imageType != TGA_TRUE_COLOUR || (bits != 24 && bits != 32))
	{
		std::printf("loadTGA: %s is not an uncompressed 24 or 32-bit TGA (type %u, %u bits)\n", filename, imageType,
					bits);
		return false;
	}
	size_t mapBytes = colourMapType ? static_cast<size_t>(mapLength) * ((mapBits + 7) / 8) : 0;
	int bpp = static_cast<int>(bits / 8);
	// The width and height are signed 16-bit fields.
	int w = static_cast<int16_t>(width);
	int h = static_cast<int16_t>(height);
	size_t pixelBytes = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * bpp;
	if (w <= 0 || h <= 0 || !in.skip(identSize) || !in.skip(mapBytes) || in.remaining() < pixelBytes)
	{
		std::printf("loadTGA: %s: size %i x %i does not match the file\n", filename, w, h);
		return false;
	}
	// The file holds B, G, R (and A); the image keeps the file's pixel order.
	image.width = w;
	image.height = h;
	image.bpp = bpp;
	image.pixels.assign(in.here(), in.here() + pixelBytes);
	for (size_t i = 0; i < pixelBytes; i += bpp)
	{
		std::swap(image.pixels[i], image.pixels[i + 2]);
	}
	return true;
}

bool VYXFileLoader::saveTGA(const char* filename, int width, int height, int bpp, unsigned char* buf)
{
	if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || bpp < 1 || bpp > 4)
	{
		std::printf("saveTGA: %s: cannot write a %i x %i image of %i bytes a pixel\n", filename, width, height, bpp);
		return false;
	}
	std::FILE* out = std::fopen(filename, "wb");
	if (!out)
	{
		std::printf("Could not open %s\n", filename);
		return false;
	}
	unsigned int bits = static_cast<unsigned int>(bpp * 8);
	std::vector<unsigned char> header;
	header.push_back(0);                                // identsize
	header.push_back(0);                                // colourmaptype
	header.push_back(TGA_TRUE_COLOUR);                  // imagetype
	putU16(header, 0);                                  // colourmapstart
	putU16(header, 0);                                  // colourmaplength
	header.push_back(static_cast<unsigned char>(bits)); // colourmapbits
	putU16(header, 0);                                  // xstart
	putU16(header, 0);                                  // ystart
	putU16(header, static_cast<unsigned int>(width));
	putU16(header, static_cast<unsigned int>(height));
	header.push_back(static_cast<unsigned char>(bits));
	header.push_back(0); // descriptor: bottom row first
	size_t pixelBytes = static_cast<size_t>(width) * height * bpp;
	if (bpp >= 3)
	{
		for (size_t i = 0; i < pixelBytes; i += bpp)
		{
			std::swap(buf[i], buf[i + 2]);
		}
	}
	bool ok = std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
			  std::fwrite(buf, 1, pixelBytes, out) == pixelBytes;
	ok = std::fclose(out) == 0 && ok;
	if (!ok)
	{
		std::printf("saveTGA: could not write %s\n", filename);
	}
	return ok;
}

std::vector<unsigned char> VYXFileLoader::resampleBilinear(const unsigned char* buf, int w, int h, int w_out, int h_out,
														   int bpp)
{
	std::vector<unsigned char> out;
	if (w <= 0 || h <= 0 || w_out <= 0 || h_out <= 0 || bpp < 1 || bpp > 4)
	{
		return out;
	}
	out.resize(static_cast<size_t>(w_out) * h_out * bpp);
	float x_ratio = static_cast<float>(w - 1) / static_cast<float>(w_out);
	float y_ratio = static_cast<float>(h - 1) / static_cast<float>(h_out);
	size_t o = 0;
	for (int y = 0; y < h_out; y++)
	{
		float fy = static_cast<float>(y) * y_ratio;
		int iy = static_cast<int>(fy);
		float dy = fy - static_cast<float>(iy);
		// A source one pixel high has no lower neighbour; its weight is 0 anyway.
		int iy1 = iy + 1 < h ? iy + 1 : iy;
		for (int x = 0; x < w_out; x++)
		{
			float fx = static_cast<float>(x) * x_ratio;
			int ix = static_cast<int>(fx);
			float dx = fx - static_cast<float>(ix);
			int ix1 = ix + 1 < w ? ix + 1 : ix;
			const unsigned char* a = buf + (static_cast<size_t>(iy) * w + ix) * bpp;
			const unsigned char* b = buf + (static_cast<size_t>(iy) * w + ix1) * bpp;
			const unsigned char* c = buf + (static_cast<size_t>(iy1) * w + ix) * bpp;
			const unsigned char* d = buf + (static_cast<size_t>(iy1) * w + ix1) * bpp;
			for (int ch = 0; ch < bpp; ch++)
			{
				float fa = a[ch], fb = b[ch], fc = c[ch], fd = d[ch];
				float ndx = 1.0f - dx;
				float ndy = 1.0f - dy;
				float corner = fd * dx * dy;
				float rest = fa * ndx * ndy + ndy * (fb * dx) + ndx * (fc * dy);
				float v = corner + rest;
				out[o++] = static_cast<unsigned char>(v >= 255.0f ? 255 : static_cast<int>(v));
			}
		}
	}
	return out;
}

namespace
{
const size_t VYX_BIN_MAGIC_SIZE = 8;
const size_t VYX_POINT_BYTES = 12;
const size_t VYX_TRIANGLE_BYTES = 72;

bool readPoint(ByteReader& in, point3df& p)
{
	return in.f32(p.x) && in.f32(p.y) && in.f32(p.z);
}

bool readUV(ByteReader& in, point2df& p)
{
	return in.f32(p.x) && in.f32(p.y);
}

bool readTriangle(ByteReader& in, VYXTriangle& tri)
{
	int32_t p[3];
	point3df n[3];
	point2df t[3];
	bool ok = in.i32(p[0]) && in.i32(p[1]) && in.i32(p[2]);
	for (int k = 0; ok && k < 3; k++)
	{
		ok = readPoint(in, n[k]);
	}
	for (int k = 0; ok && k < 3; k++)
	{
		ok = readUV(in, t[k]);
	}
	if (ok)
	{
		tri.setPoints(p[0], p[1], p[2]);
		tri.setNormals(n[0], n[1], n[2]);
		tri.setTexPoints(t[0], t[1], t[2]);
	}
	return ok;
}

bool readTextPoint(TokenReader& in, point3df& p)
{
	return in.number(p.x) && in.number(p.y) && in.number(p.z);
}

// One face entry of the plain-text model: "f" and three point indices (numbers
// truncated to integers, each naming one of the numPoints points), then three
// "n" entries and three "uv" entries. A missing "n" or "uv" entry leaves that
// corner's normal or UV at zero.
bool readTextFace(TokenReader& in, VYXTriangle& tri, int numPoints)
{
	std::string word;
	if (!in.word(word))
	{
		return false;
	}
	if (word == "f")
	{
		float p[3];
		if (!in.number(p[0]) || !in.number(p[1]) || !in.number(p[2]))
		{
			return false;
		}
		for (float v : p)
		{
			// Also false for NaN, so the cast below always has a value to take.
			if (!(v > -1.0f && v < static_cast<float>(numPoints)))
			{
				return false;
			}
		}
		tri.setPoints(static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]));
	}
	for (int k = 0; k < 3; k++)
	{
		point3df n = {0, 0, 0};
		if (in.peek() == "n")
		{
			if (!in.word(word) || !readTextPoint(in, n))
			{
				return false;
			}
			tri.setNormal(k, n);
		}
	}
	point2df* uv = tri.getTexPoints();
	for (int k = 0; k < 3; k++)
	{
		if (in.peek() == "uv")
		{
			if (!in.word(word) || !in.number(uv[k].x) || !in.number(uv[k].y))
			{
				return false;
			}
		}
	}
	return true;
}

// The 1-based numbers of an OBJ face corner "a/b/c" (b and c optional, and b
// may be empty as in "a//c"), as 0-based indices; -1 for a number not given.
void objCornerNumbers(const std::string& corner, int out[3])
{
	out[0] = out[1] = out[2] = -1;
	size_t start = 0;
	for (int i = 0; i < 3; i++)
	{
		size_t slash = corner.find('/', start);
		std::string part = corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
		if (!part.empty())
		{
			out[i] = std::atoi(part.c_str()) - 1;
		}
		if (slash == std::string::npos)
		{
			return;
		}
		start = slash + 1;
	}
}

bool inList(int idx, size_t size)
{
	return idx >= 0 && static_cast<size_t>(idx) < size;
}

float tokenFloat(const std::vector<std::string>& tok, size_t i)
{
	return i < tok.size() ? static_cast<float>(std::atof(tok[i].c_str())) : 0.0f;
}
} // namespace

VYXModel* VYXFileLoader::loadVYX(const char* filename)
{
	FileOpen opened;
	FileHandle f = openRegularFile(filename, &opened);
	if (!f)
	{
		if (opened == FileOpen::MISSING)
		{
			std::printf("Problem opening %s\n", filename);
		}
		return nullptr;
	}
	// The binary magic ends at its zero byte; the text magic is ten characters.
	// A file shorter than that leaves zeros, which match neither.
	char head[11] = {};
	size_t got = std::fread(head, 1, 10, f.get());
	f.reset();
	head[got] = '\0';
	if (std::strcmp(head, VYX_BIN_MAGIC) == 0)
	{
		std::printf("Loading Binary VYX file (%s).\n", filename);
		return loadVYXBIN(filename);
	}
	if (std::strcmp(head, VYX_TXT_MAGIC) == 0)
	{
		std::printf("Loading Plain Text VYX file (%s).\n", filename);
		return loadVYXTXT(filename);
	}
	return nullptr;
}

VYXModel* VYXFileLoader::loadVYXBIN(const char* filename)
{
	std::vector<unsigned char> file;
	FileOpen opened = readRegularFile(filename, file);
	if (opened != FileOpen::OK)
	{
		if (opened == FileOpen::MISSING)
		{
			std::printf("Problem opening %s\n", filename);
		}
		return nullptr;
	}
	if (file.size() < VYX_BIN_MAGIC_SIZE || std::memcmp(file.data(), VYX_BIN_MAGIC, VYX_BIN_MAGIC_SIZE) != 0)
	{
		return nullptr;
	}
	ByteReader in(file);
	in.skip(VYX_BIN_MAGIC_SIZE);
	int32_t numVertices = 0;
	int32_t numFaces = 0;
	if (!in.i32(numVertices) || !in.i32(numFaces) || numVertices < 0 || numFaces < 0 ||
		static_cast<uint64_t>(numVertices) * VYX_POINT_BYTES + static_cast<uint64_t>(numFaces) * VYX_TRIANGLE_BYTES >
			in.remaining())
	{
		std::printf("loadVYXBIN: %s is corrupt (its counts do not match its size)\n", filename);
		return nullptr;
	}
	auto model = std::make_unique<VYXModel>();
	for (int32_t i = 0; i < numVertices; i++)
	{
		point3df p = {0, 0, 0};
		readPoint(in, p);
		model->addPoint(p);
	}
	for (int32_t i = 0; i < numFaces; i++)
	{
		auto tri = std::make_unique<VYXTriangle>();
		readTriangle(in, *tri);
		model->addTriangle(tri.release());
	}
	return model.release();
}

VYXModel* VYXFileLoader::loadVYXTXT(const char* filename)
{
	TokenReader in;
	if (!in.openAs(filename, VYX_TXT_MAGIC))
	{
		return nullptr;
	}
	std::string word;
	int numVertices = 0;
	int numFaces = 0;
	bool ok = in.modelCounts(numVertices, numFaces);
	auto model = std::make_unique<VYXModel>();
	for (int i = 0; ok && i < numVertices; i++)
	{
		// An entry whose word is not "v" holds no point.
		ok = in.word(word);
		point3df p = {0, 0, 0};
		if (ok && word == "v")
		{
			ok = readTextPoint(in, p);
			model->addPoint(p);
		}
	}
	for (int i = 0; ok && i < numFaces; i++)
	{
		auto tri = std::make_unique<VYXTriangle>();
		ok = readTextFace(in, *tri, model->getPoints()->size());
		model->addTriangle(tri.release());
	}
	if (!ok)
	{
		std::printf("loadVYXTXT: %s is corrupt (it ends before its counts of points and faces, or a face names a point "
					"it does not have)\n",
					filename);
		return nullptr;
	}
	return model.release();
}

bool VYXFileLoader::saveVYX(const char* filename, VYXModel* mod)
{
	VYXPointList* points = mod->getPoints();
	VYXTriangleList* triangles = mod->getTriangles();
	std::vector<unsigned char> out(VYX_BIN_MAGIC, VYX_BIN_MAGIC + VYX_BIN_MAGIC_SIZE);
	putU32(out, static_cast<uint32_t>(points->size()));
	putU32(out, static_cast<uint32_t>(triangles->size()));
	for (int i = 0; i < points->size(); i++)
	{
		point3df p = points->getPoint(i);
		putFloat(out, p.x);
		putFloat(out, p.y);
		putFloat(out, p.z);
	}
	for (int i = 0; i < triangles->size(); i++)
	{
		const VYXTriangle* tri = triangles->getTriangle(i);
		for (int k = 0; k < 3; k++)
		{
			putU32(out, static_cast<uint32_t>(tri->getPoints()[k]));
		}
		for (int k = 0; k < 3; k++)
		{
			const point3df& n = tri->getNormals()[k];
			putFloat(out, n.x);
			putFloat(out, n.y);
			putFloat(out, n.z);
		}
		for (int k = 0; k < 3; k++)
		{
			const point2df& t = tri->getTexPoints()[k];
			putFloat(out, t.x);
			putFloat(out, t.y);
		}
	}
	std::FILE* f = std::fopen(filename, "wb");
	if (!f)
	{
		std::printf("Problem opening %s\n", filename);
		return false;
	}
	bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
	ok = std::fclose(f) == 0 && ok;
	if (!ok)
	{
		std::printf("saveVYX: could not write %s\n", filename);
	}
	return ok;
}

VYXModel* VYXFileLoader::loadOBJ(const char* filename)
{
	std::vector<ObjLine> lines;
	if (!readObjLines(filename, lines))
	{
		return nullptr;
	}
	auto model = std::make_unique<VYXModel>();
	std::vector<point3df> points;
	std::vector<point2df> uvs;
	std::vector<point3df> normals;
	for (const ObjLine& line : lines)
	{
		const std::vector<std::string>& tok = line.tok;
		if (tok[0] == "v")
		{
			points.push_back({tokenFloat(tok, 1), tokenFloat(tok, 2), tokenFloat(tok, 3)});
			model->addPoint(points.back());
		}
		else if (tok[0] == "vt")
		{
			uvs.push_back({tokenFloat(tok, 1), tokenFloat(tok, 2)});
		}
		else if (tok[0] == "vn")
		{
			normals.push_back({tokenFloat(tok, 1), tokenFloat(tok, 2), tokenFloat(tok, 3)});
		}
		else if (tok[0] == "f")
		{
			// One triangle from the first three corners; UVs and normals only
			// when every corner gives them, else the face normal for all three.
			int c[3][3];
			bool ok = tok.size() >= 4;
			bool hasUV = true;
			bool hasNormal = true;
			for (int k = 0; ok && k < 3; k++)
			{
				objCornerNumbers(tok[k + 1], c[k]);
				ok = inList(c[k][0], points.size()) && (c[k][1] < 0 || inList(c[k][1], uvs.size())) &&
					 (c[k][2] < 0 || inList(c[k][2], normals.size()));
				hasUV = hasUV && c[k][1] >= 0;
				hasNormal = hasNormal && c[k][2] >= 0;
			}
			if (!ok)
			{
				std::printf("loadOBJ: %s line %zu: face names a missing point, UV or normal\n", filename, line.number);
				return nullptr;
			}
			auto tri = std::make_unique<VYXTriangle>();
			tri->setPoints(c[0][0], c[1][0], c[2][0]);
			if (hasUV)
			{
				tri->setTexPoints(uvs[c[0][1]], uvs[c[1][1]], uvs[c[2][1]]);
			}
			if (hasNormal)
			{
				tri->setNormals(normals[c[0][2]], normals[c[1][2]], normals[c[2][2]]);
			}
			else
			{
				const point3df& p1 = points[c[0][0]];
				point3df n = normal3d(cross(points[c[1][0]] - p1, points[c[2][0]] - p1));
				tri->setNormals(n, n, n);
			}
			model->addTriangle(tri.release());
		}
	}
	return model.release();
}

VYXModel* VYXFileLoader::loadOFF(const char* filename)
{
	return loadOFF(filename, 1.0f, 1.0f, 1.0f);
}

VYXModel* VYXFileLoader::loadOFF(const char* filename, float R, float G, float B)
{
	TokenReader in;
	if (!in.openAs(filename, "OFF"))
	{
		return nullptr;
	}
	int numVertices = 0;
	int numFaces = 0;
	int numEdges = 0;
	bool ok =
		in.integer(numVertices) && in.integer(numFaces) && in.integer(numEdges) && numVertices >= 0 && numFaces >= 0;
	auto model = std::make_unique<VYXModel>();
	for (int i = 0; ok && i < numVertices; i++)
	{
		point3df p = {0, 0, 0};
		ok = readTextPoint(in, p);
		model->addPoint(p);
	}
	point3df colour = {R, G, B};
	for (int i = 0; ok && i < numFaces; i++)
	{
		// Faces of other than three corners are read past and left out.
		int corners = 0;
		ok = in.integer(corners) && corners >= 0;
		int idx[3] = {0, 0, 0};
		for (int k = 0; ok && k < corners; k++)
		{
			int v = 0;
			ok = in.integer(v);
			if (k < 3)
			{
				idx[k] = v;
			}
		}
		if (ok && corners == 3)
		{
			auto tri = std::make_unique<VYXTriangle>();
			tri->setPoints(idx[0], idx[1], idx[2]);
			tri->setColors(colour, colour, colour);
			model->addTriangle(tri.release());
		}
	}
	if (!ok)
	{
		std::printf("loadOFF: %s is corrupt (it ends before its counts of points and faces)\n", filename);
		return nullptr;
	}
	return model.release();
}

VYXTexture* VYXFileLoader::loadTGA(const char* filename)
{
	VYXImageData image;
	if (!readTGA(filename, image))
	{
		return nullptr;
	}
	auto texture = std::make_unique<VYXTexture>();
	texture->setDimensions(image.width, image.height, image.bpp);
	texture->setData(image.pixels.data());
	return texture.release();
}
