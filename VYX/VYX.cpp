// VYX.cpp
#include "VYX.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// The i-th chosen light takes entry i, so this table must hold VYX_MAX_LIGHTS entries.
const GLenum lightIds[VYX_MAX_LIGHTS] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
										 GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};

void disableAllLights()
{
	// Only the eight lights are switched off; GL_LIGHTING itself is left as it is.
	for (GLenum id : lightIds)
	{
		glDisable(id);
	}
}

// One GL light from a scene light; its position goes through the current
// modelview, so light positions are world positions under the camera.
void applyLight(GLenum id, const VYXLight* light)
{
	const color c = light->getColor();
	const point3df* p = light->getPos();
	// Ambient is black, so a light adds only diffuse colour; the light's own alpha is not used.
	const float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
	const float diffuse[4] = {c.r, c.g, c.b, 1.0f};
	// A w of 0 makes GL treat the position as a direction without attenuation; 1 makes it a point
	// light using the attenuation set below.
	const float position[4] = {p->x, p->y, p->z, light->isDirectional() ? 0.0f : 1.0f};
	glLightfv(id, GL_AMBIENT, ambient);
	glLightfv(id, GL_DIFFUSE, diffuse);
	glLightf(id, GL_CONSTANT_ATTENUATION, light->getConstantAttenuation());
	glLightf(id, GL_LINEAR_ATTENUATION, light->getLinearAttenuation());
	glLightf(id, GL_QUADRATIC_ATTENUATION, light->getQuadraticAttenuation());
	glLightfv(id, GL_POSITION, position);
	glEnable(id);
}

// Texture unit environment: previous result combined with the texture.
void combineWith(GLint rgbMode)
{
	// Each combine step is RGB only: the colour from the previous stage joined with the texture
	// colour by rgbMode, while alpha keeps whatever combine settings the unit already had.
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
	glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, rgbMode);
	glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
	glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
	glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
	glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
}

void setMaterial(float level, float alpha)
{
	const float material[4] = {level, level, level, alpha};
	// Only front faces get this material; a level of 0 gives black ambient and diffuse, 1 gives
	// white.
	glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, material);
}

// Vertex and normal arrays of the model, then the draw.
void drawTriangles(const VYXModel* model, int count)
{
	// With no triangles nothing is bound or enabled, so the client state stays as it was.
	if (count <= 0)
	{
		return;
	}
	glVertexPointer(3, GL_FLOAT, 0, model->getVertexBuffer());
	glNormalPointer(GL_FLOAT, 0, model->getNormalBuffer());
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_NORMAL_ARRAY);
	// The arrays hold three vertices per triangle, hence 3 * count vertices.
	glDrawArrays(GL_TRIANGLES, 0, 3 * count);
}

// Rotation of the matrix by acos(k) degrees about axis, k clamped into the
// open range so that acos stays finite.
void rotateByCosine(float k, point3df axis)
{
	// Only values beyond ±1 are pulled in, so a rounding excess such as 1.0000001 gives a turn of
	// about 0.8 degrees instead of NaN, while exactly 1 still gives 0.
	if (k > 1.0f)
	{
		k = 0.9999f;
	}
	if (k < -1.0f)
	{
		k = -0.9999f;
	}
	// Radians to degrees for glRotated; k of 0 gives 90 degrees.
	const double degrees = std::acos(static_cast<double>(k)) * 180.0 / static_cast<double>(3.1415927410125732f);
	glRotated(degrees, axis.x, axis.y, axis.z);
}
} // namespace

VYX::VYX(int w, int h)
	: context_w(w)
	, context_h(h)
	, models(std::make_unique<VYXModelList>())
	, objects(std::make_unique<VYXObjectList>())
	, lights(std::make_unique<VYXLightList>())
	, textures(std::make_unique<VYXTextureList>())
	, camera(std::make_unique<VYXView>())
{
	camera->setName("CAMERA");
}

VYX::~VYX()
{
	// The colour buffer is emptied before the lists are destroyed.
	colorBuffer.clear();
	// Models go before the texture list: each deletes its own textures and
	// leaves the list-managed ones to the list.
	std::printf("Deleting models...\n");
	models.reset();
	std::printf("Deleting objects...\n");
	objects.reset();
	std::printf("Deleting lights...\n");
	lights.reset();
	std::printf("Deleting textures...\n");
	textures.reset();
	std::printf("Deleting camera...\n");
	camera.reset();
	std::printf("VYX Cleanup finished.\n");
}

void VYX::addObject(VYXObject* obj)
{
	// draw_select encodes this uid in the pick colour, so it must be unique; uid_iter only grows,
	// so a deleted object's uid is never handed out again.
	obj->setuid(uid_iter);
	uid_iter++;
	objects->addObject(obj);
}

void VYX::delObject(const char* name)
{
	objects->delObject(objects->getObjectIndex(name));
}

void VYX::addModel(VYXModel* model)
{
	// Three vertices per triangle; the colour buffer only grows, so it always fits the largest
	// model added. A model with 200 triangles needs 600 vertices, or 2400 floats.
	const int pts = 3 * model->getTriangles()->size();
	if (pts > maxpts)
	{
		setMaxPts(pts);
	}
	// setupLights chooses lights by the max radius, and drawTriangles reads the vertex arrays.
	model->computeMaxRadius();
	model->computeVertexArrays();
	models->addModel(model);
}

void VYX::setMaxPts(int pts)
{
	// Negative counts become 0; the old contents are dropped, which is harmless because the buffer
	// is refilled for each object.
	maxpts = pts > 0 ? pts : 0;
	colorBuffer.assign(static_cast<size_t>(maxpts) * 4, 0.0f);
}

void VYX::clearModels()
{
	// Deleting from the end keeps the indices of the models still in the list from shifting during
	// the loop.
	while (models->size() > 0)
	{
		models->delModel(models->size() - 1);
	}
}

void VYX::addTexture(VYXTexture* tex)
{
	textures->addTexture(tex);
}

void VYX::addLight(VYXLight* light)
{
	lights->addLight(light);
}

int VYX::chooseLights(point3df pos, float radius, const VYXLight* chosen[VYX_MAX_LIGHTS]) const
{
	int count = 0;
	// Once eight are taken, later lights in the list are dropped even if they are nearer.
	for (int i = 0; i < lights->size() && count < VYX_MAX_LIGHTS; i++)
	{
		VYXLight* light = lights->getLight(i);
		if (!light || !light->isVisible())
		{
			continue;
		}
		// A light is taken when the two radii together cover the distance; light radius 10 and
		// object radius 2 reach an object 11 away.
		if (radius + light->getLightRadius() >= distance(*light->getPos(), pos))
		{
			chosen[count++] = light;
		}
	}
	return count;
}

void VYX::setupLights(const VYXObject* o, float radius) const
{
	disableAllLights();
	// Lighting goes off entirely for such an object; the next call turns it back on when the scene
	// has lights.
	if (o->isIgnoreLights())
	{
		glDisable(GL_LIGHTING);
		return;
	}
	// With an empty light list GL_LIGHTING is left as it was.
	if (lights->size() > 0)
	{
		glEnable(GL_LIGHTING);
	}
	const VYXLight* chosen[VYX_MAX_LIGHTS];
	const point3df pos = *o->getPos();
	const int count = chooseLights(pos, radius, chosen);
	for (int i = 0; i < count; i++)
	{
		applyLight(lightIds[i], chosen[i]);
	}
}

void VYX::activateLights(point3df testPos) const
{
	disableAllLights();
	if (lights->size() > 0)
	{
		glEnable(GL_LIGHTING);
	}
	const VYXLight* chosen[VYX_MAX_LIGHTS];
	// Radius 0 means only a light's own radius has to reach the point.
	const int count = chooseLights(testPos, 0.0f, chosen);
	for (int i = 0; i < count; i++)
	{
		applyLight(lightIds[i], chosen[i]);
	}
}

void VYX::placeObject(const VYXObject* o)
{
	const point3df pos = *o->getPos();
	const point3df angle = *o->getAngle();
	const point3df scale = *o->getScale();
	// GL multiplies these in order, so each vertex is scaled first, then rotated about z, y and x,
	// then moved to pos.
	glTranslatef(pos.x, pos.y, pos.z);
	glRotatef(angle.x, 1.0f, 0.0f, 0.0f);
	glRotatef(angle.y, 0.0f, 1.0f, 0.0f);
	glRotatef(angle.z, 0.0f, 0.0f, 1.0f);
	glScalef(scale.x, scale.y, scale.z);
}

int VYX::drawableTriangles(const VYXModel* model)
{
	// The smaller count wins, so triangles added to the list after addModel, which have no array
	// entries, are never drawn.
	const int listed = model->getTriangles()->size();
	const int arrays = model->getArrayTriangleCount();
	return listed < arrays ? listed : arrays;
}

unsigned int VYX::textureId(const VYXModel* model, int t)
{
	const VYXTexture* tex = model->getTexture(t);
	// Texture id 0 tells drawModel and drawObjectNoCull to use the per-vertex colour path instead.
	if (!tex || tex->getGLTexID() <= 0)
	{
		return 0;
	}
	return static_cast<unsigned int>(tex->getGLTexID());
}

int VYX::fillColorBuffer(const VYXModel* model, int count, const color* useColor, float alpha) const
{
	// The buffer was sized for the model when it was added; never go past it.
	if (count > maxpts / 3)
	{
		// With maxpts 600, at most 200 triangles are coloured.
		count = maxpts / 3;
	}
	const VYXTriangleList* tris = model->getTriangles();
	for (int t = 0; t < count; t++)
	{
		const VYXTriangle* tri = tris->getTriangle(t);
		for (int k = 0; k < 3; k++)
		{
			// Four floats per vertex, for vertex 3t + k.
			float* c = &colorBuffer[static_cast<size_t>(3 * t + k) * 4];
			// useColor takes precedence over the triangle's colours; a null triangle leaves r, g
			// and b as they were and sets only alpha.
			if (useColor)
			{
				c[0] = useColor->r;
				c[1] = useColor->g;
				c[2] = useColor->b;
			}
			else if (tri)
			{
				// Corner colours are stored as points, with x, y and z holding r, g and b.
				const point3df corner = tri->getColors()[k];
				c[0] = corner.x;
				c[1] = corner.y;
				c[2] = corner.z;
			}
			c[3] = alpha;
		}
	}
	return count;
}

void VYX::drawModel(const VYXObject* o, const VYXModel* model, bool single) const
{
	const int numTex = model->getNumTextures();
	// The slot-0 texture decides below whether vertex colours are used instead.
	const GLuint texId = textureId(model, 0);
	const float alpha = o->getAlpha();

	// Both texture units read the model's one UV array.
	if (numTex >= 1)
	{
		glClientActiveTexture(GL_TEXTURE0);
		glTexCoordPointer(2, GL_FLOAT, 0, model->getTextureBuffer());
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		// The colour array is turned off so colours from an earlier untextured object cannot tint
		// this one.
		glDisableClientState(GL_COLOR_ARRAY);
	}
	if (numTex >= 2)
	{
		glClientActiveTexture(GL_TEXTURE1);
		glTexCoordPointer(2, GL_FLOAT, 0, model->getTextureBuffer());
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	}

	// Unit 0 modulates the lit colour by the texture; unit 1 adds the glow map.
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, texId);
	combineWith(GL_MODULATE);
	// Unit 1 stays the active texture unit from here on; the cleanup at the end works on it, and
	// draw and drawObject make unit 0 active again afterwards.
	glActiveTexture(GL_TEXTURE1);
	if (numTex >= 2)
	{
		glBindTexture(GL_TEXTURE_2D, textureId(model, 1));
		combineWith(GL_ADD);
	}
	else
	{
		glBindTexture(GL_TEXTURE_2D, 0);
	}

	const color objectColor = o->getColor();
	glColor4f(objectColor.r, objectColor.g, objectColor.b, alpha);
	// glColor sets the current colour, which also feeds the texture combine; the material sets
	// what lighting starts from.
	setMaterial(single ? 0.0f : 1.0f, alpha);

	int count = drawableTriangles(model);
	// With no usable slot-0 texture, colours come from the buffer: flat object colour only in
	// single mode with ignoreModelColor, else each corner's colour.
	if (texId == 0)
	{
		const bool flat = single && o->isIgnoreModelColor();
		// The count may shrink to what the colour buffer holds, so the draw never reads past it.
		count = fillColorBuffer(model, count, flat ? &objectColor : nullptr, alpha);
		glColorPointer(4, GL_FLOAT, 0, colorBuffer.data());
		glEnableClientState(GL_COLOR_ARRAY);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	drawTriangles(model, count);

	// Unit 1 is still active, so this unbinds its glow map; the client side then returns to unit 0
	// so later texture-coordinate calls target unit 0.
	if (numTex >= 2)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		glClientActiveTexture(GL_TEXTURE1);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		glClientActiveTexture(GL_TEXTURE0);
	}
}

void VYX::draw(bool clear) const
{
	glEnable(GL_CULL_FACE);
	if (clear)
	{
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	}
	glLoadIdentity();
	glBindTexture(GL_TEXTURE_2D, 0);
	glLoadIdentity();

	for (int i = 0; i < objects->size(); i++)
	{
		// Every object starts without the lights of the one before.
		disableAllLights();
		const VYXObject* o = objects->getObject(i);
		if (!o || !o->isVisible())
		{
			continue;
		}
		// Each object starts from a fresh camera matrix so placements do not add up across
		// objects.
		glLoadIdentity();
		cameraTransform();
		const VYXModel* model = models->getModel(o->getModel());
		if (!model)
		{
			// Objects whose model lookup gives null are skipped, but they still had their lights
			// switched off above.
			continue;
		}
		// Lights are set before placeObject, so their positions go through the camera-only
		// modelview and stay world positions instead of moving with the object.
		setupLights(o, model->getMaxRadius());
		placeObject(o);
		drawModel(o, model, false);
	}

	glDisable(GL_CULL_FACE);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, 0);
}

void VYX::drawObject(const VYXObject* o, bool transform, bool cull) const
{
	// A null object or a missing model returns before culling or matrices are touched.
	const VYXModel* model = o ? models->getModel(o->getModel()) : nullptr;
	if (!model)
	{
		return;
	}
	if (cull)
	{
		glEnable(GL_CULL_FACE);
	}
	if (transform)
	{
		glLoadIdentity();
		cameraTransform();
	}
	setupLights(o, model->getMaxRadius());
	placeObject(o);
	drawModel(o, model, true);
	// drawModel can leave unit 1 active, so unit 0 is made active again before its binding is
	// cleared.
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, 0);
	if (cull)
	{
		glDisable(GL_CULL_FACE);
	}
}

void VYX::drawObjectNoCull(const VYXObject* o) const
{
	const VYXModel* model = o ? models->getModel(o->getModel()) : nullptr;
	if (!model)
	{
		return;
	}
	glLoadIdentity();
	cameraTransform();
	setupLights(o, model->getMaxRadius());
	placeObject(o);

	// Texture coordinates below go to whatever client texture unit is active.
	const GLuint texId = textureId(model, 0);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, texId);
	if (model->getNumTextures() >= 1)
	{
		glTexCoordPointer(2, GL_FLOAT, 0, model->getTextureBuffer());
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		glDisableClientState(GL_COLOR_ARRAY);
	}
	setMaterial(0.0f, o->getAlpha());
	int count = drawableTriangles(model);
	if (texId == 0)
	{
		count = fillColorBuffer(model, count, nullptr, o->getAlpha());
		glColorPointer(4, GL_FLOAT, 0, colorBuffer.data());
		glEnableClientState(GL_COLOR_ARRAY);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	drawTriangles(model, count);
	glBindTexture(GL_TEXTURE_2D, 0);
}

void VYX::drawFlat(const VYXObject* obj, color objCol) const
{
	// obj must not be null here; drawObjectWithColor checks for that.
	const VYXModel* model = models->getModel(obj->getModel());
	if (!model)
	{
		return;
	}
	// The placement is multiplied onto the matrix the caller has loaded.
	placeObject(obj);
	glColor4f(objCol.r, objCol.g, objCol.b, objCol.a);
	const int count = fillColorBuffer(model, drawableTriangles(model), &objCol, objCol.a);
	// This returns before any client state changes.
	if (count <= 0)
	{
		return;
	}
	glColorPointer(4, GL_FLOAT, 0, colorBuffer.data());
	glVertexPointer(3, GL_FLOAT, 0, model->getVertexBuffer());
	glEnableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	// Texture coordinates and normals are turned off so only positions and colours feed the draw.
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glDisableClientState(GL_NORMAL_ARRAY);
	glDrawArrays(GL_TRIANGLES, 0, 3 * count);
}

void VYX::drawObjectWithColor(const VYXObject* obj, color objCol, bool transform) const
{
	if (!obj)
	{
		return;
	}
	glLoadIdentity();
	if (transform)
	{
		cameraTransform();
	}
	drawFlat(obj, objCol);
}

int VYX::draw_select(int x, int y) const
{
	// The pick pass overwrites the frame, so its picture must be redrawn before it is shown.
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	glLoadIdentity();
	// Lighting is off so each object's pick colour reaches the framebuffer unchanged and reads
	// back as its exact bytes.
	glDisable(GL_LIGHTING);
	for (int i = 0; i < objects->size(); i++)
	{
		const VYXObject* o = objects->getObject(i);
		if (!o)
		{
			continue;
		}
		const int uid = o->getuid();
		// The low byte of the uid goes into red, the next into green and the third into blue: uid
		// 258 gives red 2/255, green 1/255, blue 0, and the readback gives 2 + 256 * 1 = 258.
		const color pick = {static_cast<float>(uid & 255) / 255.0f, static_cast<float>((uid >> 8) & 255) / 255.0f,
							static_cast<float>((uid >> 16) & 255) / 255.0f, 1.0f};
		glLoadIdentity();
		cameraTransform();
		drawFlat(o, pick);
	}
	// y counts from the top of the context; GL's rows count from the bottom.
	unsigned char pixel[4] = {0, 0, 0, 0};
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// With a context 480 high, y 10 reads row 470.
	glReadPixels(x, context_h - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
	// Lighting is turned on afterwards whatever its state was before the call.
	glEnable(GL_LIGHTING);
	return pixel[0] + 256 * pixel[1] + 65536 * pixel[2];
}

int VYX::gl_select(int x, int y) const
{
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	// The caller's projection is pushed and restored below, so picking never changes it; the
	// aspect comes from the current viewport.
	gluPerspective(45.0, static_cast<double>(viewport[2]) / static_cast<double>(viewport[3]), 0.1, 10000.0);
	glMatrixMode(GL_MODELVIEW);
	const int uid = draw_select(x, y);
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
	return uid;
}

void VYX::cameraRotate() const
{
	// The camera rotates about x first, then z, then y, unlike placeObject's x, y, z.
	const point3df* angle = camera->getAngle();
	glRotatef(angle->x, 1.0f, 0.0f, 0.0f);
	glRotatef(angle->z, 0.0f, 0.0f, 1.0f);
	glRotatef(angle->y, 0.0f, 1.0f, 0.0f);
}

void VYX::cameraTransform() const
{
	cameraRotate();
	const point3df* pos = camera->getPos();
	const point3df* scale = camera->getScale();
	glTranslatef(pos->x, pos->y, pos->z);
	glScalef(scale->x, scale->y, scale->z);
}

void VYX::billboardTransform(point3df pt) const
{
	const point3df c = *camera->getPos();
	// Turn about y to face the camera on the flight plane...
	const point3df d = normal3d({c.x - pt.x, 0.0f, c.z - pt.z});
	// Straight along -z the cross product vanishes, and GL would skip the
	// half turn: turn about y instead.
	const point3df turn = cross(vec_z, d);
	// The cosine of the angle between +z and d gives the turn; with d = (1, 0, 0) it is 90 degrees
	// about cross(+z, d) = +y, which carries +z onto d.
	rotateByCosine(dot(vec_z, d), magnitude(turn) > 0.0f ? turn : vec_y);
	// ...then tip up or down toward it.
	const point3df e = normal3d(c - pt);
	// The second turn is the angle between the flat direction and the true direction; about +x it
	// tips +z downward, which is used when the camera is below pt.
	rotateByCosine(dot(d, e), e.y < 0.0f ? vec_x : point3df{-1.0f, 0.0f, 0.0f});
}

void VYX::draw2DStart() const
{
	glActiveTexture(GL_TEXTURE0);
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	glOrtho(0.0, context_w, 0.0, context_h, -1000.0, 1000.0);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
}

void VYX::draw2DEnd() const
{
	// Only the projection is popped; the modelview stays as the 2D pass left it.
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
}

point3df VYX::getGLProject(point3df pt, bool transform) const
{
	if (transform)
	{
		glLoadIdentity();
		cameraTransform();
	}
	GLdouble modelview[16], projection[16];
	GLint viewport[4];
	glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
	glGetDoublev(GL_PROJECTION_MATRIX, projection);
	glGetIntegerv(GL_VIEWPORT, viewport);
	GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
	// wz is the window depth; values above 1 mean the point is behind the camera.
	gluProject(pt.x, pt.y, pt.z, modelview, projection, viewport, &wx, &wy, &wz);
	return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
}

point3df VYX::getScreenProject(int x, int y, float zval) const
{
	GLdouble modelview[16], projection[16];
	GLint viewport[4];
	glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
	glGetDoublev(GL_PROJECTION_MATRIX, projection);
	glGetIntegerv(GL_VIEWPORT, viewport);
	GLdouble ox = 0.0, oy = 0.0, oz = 0.0;
	// x is mirrored, so with a context 640 wide, x 40 unprojects window x 600.
	gluUnProject(context_w - x, y, zval, modelview, projection, viewport, &ox, &oy, &oz);
	return {static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz)};
}

float VYX::getPixelDepth(int x, int y) const
{
	float depth = 0.0f;
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
	// Passing context_w - x cancels getScreenProject's mirroring, so the depth pixel and the
	// unprojected point are the same window pixel.
	return getScreenProject(context_w - x, y, depth).z;
}

unsigned char* VYX::dumpScreen(int* width, int* height) const
{
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	const int w = viewport[2], h = viewport[3];
	// Three bytes per pixel; the caller releases the buffer with free().
	unsigned char* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 3));
	if (!pixels)
	{
		std::printf("dumpScreen: no memory for a %ix%i screen\n", w, h);
		return nullptr;
	}
	// Rows of w * 3 bytes with no padding, whatever the width.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels);
	*width = w;
	*height = h;
	return pixels;
}
