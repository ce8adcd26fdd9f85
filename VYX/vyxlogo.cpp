// vyxlogo.cpp
// Letter shapes of the title scene and the two model helpers it uses.
#include "vyxlogo.h"

#include "VYX.h"
#include "VYXModel.h"

#include <string>
#include <vector>

namespace
{
// Letters are built in the x-y plane within -2 .. 2 with strokes 0.8 wide,
// every triangle counter-clockwise seen from +z (towards the camera).
struct LetterBuilder
{
	VYXModel* model;
	point3df base;

	int addPoint(float x, float y)
	{
		model->addPoint({x, y, 0.0f});
		return model->getPoints()->size() - 1;
	}

	void addTriangle(int a, int b, int c)
	{
		model->getTriangles()->addTriangle(a, b, c, base, base, base);
	}

	// A quad given counter-clockwise; returns the index of its first point.
	int quad(point2df a, point2df b, point2df c, point2df d)
	{
		int first = addPoint(a.x, a.y);
		addPoint(b.x, b.y);
		addPoint(c.x, c.y);
		addPoint(d.x, d.y);
		addTriangle(first, first + 1, first + 2);
		addTriangle(first + 2, first + 3, first);
		return first;
	}

	// A band of quads between two edges that share their points: in each pair
	// the first point lies on the right of the way the band runs.
	void strip(const std::vector<std::pair<point2df, point2df>>& pairs)
	{
		int first = model->getPoints()->size();
		for (const auto& pair : pairs)
		{
			addPoint(pair.first.x, pair.first.y);
			addPoint(pair.second.x, pair.second.y);
		}
		for (size_t i = 0; i + 1 < pairs.size(); ++i)
		{
			int a0 = first + static_cast<int>(2 * i);
			int b0 = a0 + 1;
			int a1 = a0 + 2;
			int b1 = a0 + 3;
			addTriangle(a0, a1, b1);
			addTriangle(b1, b0, a0);
		}
	}

	// The same band made of separate quads, each with points of its own.
	void quads(const std::vector<std::pair<point2df, point2df>>& pairs)
	{
		for (size_t i = 0; i + 1 < pairs.size(); ++i)
		{
			quad(pairs[i].first, pairs[i + 1].first, pairs[i + 1].second, pairs[i].second);
		}
	}
};

using Pairs = std::vector<std::pair<point2df, point2df>>;

void buildP(LetterBuilder& b)
{
	b.quad({-1.6f, -2.0f}, {-0.8f, -2.0f}, {-0.8f, 2.0f}, {-1.6f, 2.0f});
	b.strip({{{-0.8f, 1.2f}, {-0.8f, 2.0f}},
			 {{0.67f, 1.2f}, {1.0f, 2.0f}},
			 {{0.8f, 1.07f}, {1.6f, 1.4f}},
			 {{0.8f, 0.73f}, {1.6f, 0.4f}},
			 {{0.67f, 0.6f}, {1.0f, -0.2f}},
			 {{-0.8f, 0.6f}, {-0.8f, -0.2f}}});
}

void buildH(LetterBuilder& b)
{
	b.quad({-1.6f, -2.0f}, {-0.8f, -2.0f}, {-0.8f, 2.0f}, {-1.6f, 2.0f});
	b.quad({0.8f, -2.0f}, {1.6f, -2.0f}, {1.6f, 2.0f}, {0.8f, 2.0f});
	b.quad({-0.8f, -0.4f}, {0.8f, -0.4f}, {0.8f, 0.4f}, {-0.8f, 0.4f});
}

void buildY(LetterBuilder& b)
{
	int left = b.quad({-1.6f, 2.0f}, {-0.4f, -0.1f}, {0.0f, 0.8f}, {-0.7f, 2.0f});
	b.quad({0.7f, 2.0f}, {0.0f, 0.8f}, {0.4f, -0.1f}, {1.6f, 2.0f});
	int stem = b.quad({-0.4f, -2.0f}, {0.4f, -2.0f}, {0.4f, -0.1f}, {-0.4f, -0.1f});
	// The fork: the stem's top edge up to the crotch of the arms.
	b.addTriangle(stem + 3, stem + 2, left + 2);
}

void buildS(LetterBuilder& b)
{
	b.quads({{{-1.6f, -2.0f}, {-1.6f, -1.2f}},
			 {{1.0f, -2.0f}, {0.67f, -1.2f}},
			 {{1.6f, -1.4f}, {0.8f, -1.07f}},
			 {{1.6f, -0.2f}, {0.8f, -0.53f}},
			 {{1.0f, 0.4f}, {0.67f, -0.4f}},
			 {{-0.67f, 0.4f}, {-1.0f, -0.4f}},
			 {{-0.8f, 0.53f}, {-1.6f, 0.2f}},
			 {{-0.8f, 1.07f}, {-1.6f, 1.4f}},
			 {{-0.67f, 1.2f}, {-1.0f, 2.0f}},
			 {{1.6f, 1.2f}, {1.6f, 2.0f}}});
}

// A narrow letter at the left of its square: the logo moves its model 1.5 to
// the right to sit it between its wide neighbours.
void buildI(LetterBuilder& b)
{
	b.strip({{{-1.1f, -2.0f}, {-1.9f, -2.0f}}, {{-1.1f, 0.0f}, {-1.9f, 0.0f}}, {{-1.1f, 2.0f}, {-1.9f, 2.0f}}});
}

void buildC(LetterBuilder& b)
{
	const Pairs c = {{{1.6f, 2.0f}, {1.6f, 1.2f}},	   {{-1.0f, 2.0f}, {-0.67f, 1.2f}},
					 {{-1.6f, 1.4f}, {-0.8f, 1.07f}},  {{-1.6f, -1.4f}, {-0.8f, -1.07f}},
					 {{-1.0f, -2.0f}, {-0.67f, -1.2f}}, {{1.6f, -2.0f}, {1.6f, -1.2f}}};
	b.quads({c[0], c[1], c[2], c[3]});
	b.strip({c[3], c[4], c[5]});
}

typedef void (*LetterShape)(LetterBuilder&);
const LetterShape LETTERS[6] = {buildP, buildH, buildY, buildS, buildI, buildC};

// Which of the six models each of the seven letters shows, and where.
const int LETTER_MODEL[7] = {0, 1, 2, 3, 4, 5, 3};
const float LOGO_START_X = -12.0f;
const float LETTER_X[7] = {0.0f, 4.5f, 9.0f, 13.5f, 18.0f - 1.5f, 18.0f + 1.5f, 18.0f + 1.5f + 4.5f};

VYXObject* makeObject(const std::string& name, int model, float x, float y, float angleX)
{
	VYXObject* obj = new VYXObject();
	obj->setName(name.c_str());
	obj->setModel(model);
	obj->setPos(x, y, -20.0f);
	obj->setAngle(angleX, 0.0f, 0.0f);
	return obj;
}
} // namespace

void doGradient(VYXModel* mdl, point3df scol, point3df ecol, float dist)
{
	VYXTriangleList* tris = mdl->getTriangles();
	VYXPointList* pts = mdl->getPoints();
	for (int t = 0; t < tris->size(); ++t)
	{
		VYXTriangle* tri = tris->getTriangle(t);
		const int* idx = tri->getPoints();
		point3df* colors = tri->getColors();
		for (int k = 0; k < 3; ++k)
		{
			float tt = (2.0f + pts->getPoint(idx[k]).y) / dist;
			colors[k] = scol * tt + ecol * (1.0f - tt);
		}
	}
}

VYXModel* dupeModel(VYXModel* mdl)
{
	VYXModel* copy = new VYXModel();
	VYXPointList* pts = mdl->getPoints();
	for (int i = 0; i < pts->size(); ++i)
	{
		copy->addPoint(pts->getPoint(i));
	}
	VYXTriangleList* tris = mdl->getTriangles();
	for (int t = 0; t < tris->size(); ++t)
	{
		const VYXTriangle* src = tris->getTriangle(t);
		const int* idx = src->getPoints();
		const point3df* c = src->getColors();
		copy->getTriangles()->addTriangle(idx[0], idx[2], idx[1], c[0], c[1], c[2]);
	}
	return copy;
}

void loadLogo(VYX* scene)
{
	const point3df base = point3df{0.169f, 0.388f, 0.616f} * 1.5f;
	const point3df dark = {static_cast<float>(base.x * 0.2), static_cast<float>(base.y * 0.2),
						   static_cast<float>(base.z * 0.2)};
	const point3df white = {1.0f, 1.0f, 1.0f};

	// Each letter and its mirrored copy; the narrow fifth letter moves right.
	VYXModel* letters[6];
	VYXModel* copies[6];
	for (int i = 0; i < 6; ++i)
	{
		letters[i] = new VYXModel();
		LetterBuilder builder = {letters[i], base};
		LETTERS[i](builder);
		copies[i] = dupeModel(letters[i]);
	}
	letters[4]->translate({1.5f, 0.0f, 0.0f});
	copies[4]->translate({1.5f, 0.0f, 0.0f});

	// Letters run dark at the foot to the base colour at the top; reflections
	// run dark where they meet the letters to white further down.
	for (int i = 0; i < 6; ++i)
	{
		doGradient(letters[i], base, dark, 4.0f);
		doGradient(copies[i], white, dark, 3.5f);
	}

	int letterIdx[6];
	int copyIdx[6];
	for (int i = 0; i < 6; ++i)
	{
		scene->addModel(letters[i]);
		letterIdx[i] = scene->getModels()->size() - 1;
	}
	for (int i = 0; i < 6; ++i)
	{
		scene->addModel(copies[i]);
		copyIdx[i] = scene->getModels()->size() - 1;
	}

	// Reflections are turned over about x, so they hang below y = 0.
	VYXObject* objects[14];
	for (int i = 0; i < 7; ++i)
	{
		float x = LOGO_START_X + LETTER_X[i];
		objects[i] = makeObject("logoLetter" + std::to_string(i + 1), letterIdx[LETTER_MODEL[i]], x, 2.0f, 0.0f);
		objects[7 + i] =
			makeObject("logoReflection" + std::to_string(i + 1), copyIdx[LETTER_MODEL[i]], x, -2.0f, 180.0f);
	}
	for (VYXObject* obj : objects)
	{
		scene->addObject(obj);
	}
}
