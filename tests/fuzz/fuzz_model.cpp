// fuzz_model.cpp
// Models and hitboxes: the input is read by every model and hitbox reader,
// and what they return is prepared as the game prepares a loaded model (scaled,
// radii and draw arrays built) and a station hitbox (scaled, re-wound, tested).
#include "FuzzScratch.h"
#include "VYXBox2DHitbox.h"
#include "VYXFileLoader.h"
#include "VYXModel.h"

#include <cstdint>
#include <memory>

namespace
{
void prepareModel(VYXModel* loaded)
{
	std::unique_ptr<VYXModel> model(loaded);
	if (!model)
	{
		return;
	}
	model->scale(2.0f, 2.0f, 2.0f);
	model->computeMaxRadius();
	model->computeVertexArrays();
}

void prepareHitbox(VYXBox2DHitbox* loaded)
{
	std::unique_ptr<VYXBox2DHitbox> hitbox(loaded);
	if (!hitbox)
	{
		return;
	}
	hitbox->scaleQuads(3.0f, 3.0f);
	hitbox->fixWinding();
	point3df closest = {0, 0, 0};
	hitbox->checkPointHit({1, 0, 1}, {0, 0, 0}, 30.0f);
	hitbox->checkSegmentHit({-500, 0, -500}, {500, 0, 500}, {0, 0, 0}, 30.0f, &closest);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzScratch::init();
	std::string path = FuzzScratch::write("input.model", data, size);
	const char* p = path.c_str();
	prepareModel(VYXFileLoader::loadVYX(p));
	prepareModel(VYXFileLoader::loadOBJ(p));
	prepareModel(VYXFileLoader::loadOFF(p));
	prepareHitbox(VYXFileLoader::loadOBJAsHitbox(p));
	prepareHitbox(VYXFileLoader::loadB2HTXT(p));
	return 0;
}
