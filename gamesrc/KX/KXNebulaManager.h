// KXNebulaManager.h
// The background nebulae of the current star system.
#pragma once

#include "primitives.h"

#include <memory>
#include <vector>

class VYX;
class VYXTexture;

// Up to nine large translucent images around the player, each at its own one
// of ten compass directions 36 degrees apart, chosen from the star's index so
// that a system always shows the same ones. The flight hub creates one, hands
// it to the game manager, and on every system change (start, jump, loaded
// game) calls clear() and init(star index); it draws the nebulae every frame
// right after the background stars. Nothing is saved. Main thread; draw and
// the uploading fills need the GL context.
class KXNebulaManager
{
public:
	// A system has getRNG() % 10 nebulae.
	static constexpr int MAX_NEBULAE = 9;
	// Distance from the eye at which the quads are drawn.
	static constexpr float NEBULA_DISTANCE = 3.5f;
	// The nebula list (one TGA file name a line) and the folder of the
	// images, below the executable's folder.
	static constexpr const char* NEBULA_LIST_FILE = "/assets/images/vfx/nebulas/nebulalist.txt";
	static constexpr const char* NEBULA_FOLDER = "/assets/images/vfx/nebulas/";

	// vyx: the scene whose camera the nebulae follow (not owned).
	explicit KXNebulaManager(VYX* vyx);
	virtual ~KXNebulaManager();
	KXNebulaManager(const KXNebulaManager&) = delete;
	KXNebulaManager& operator=(const KXNebulaManager&) = delete;

	// Fills the set for the star with index seed (clear() it first): the
	// image files of the nebula list, or generated images when the manager
	// does not use the cached ones. Re-seeds the shared generator with seed
	// and prints "Elapsed time %f" (seconds) per nebula. A missing or empty
	// list gives no nebulae (one message); an image that does not load keeps
	// its place in the set but draws nothing.
	void init(int seed);
	void initCached(int seed, const char* listFile = NEBULA_LIST_FILE, const char* folder = NEBULA_FOLDER);
	void initProcedural(int seed);
	// The cached fill without uploading the images, for use without a GL
	// context; the set cannot be drawn.
	void readCached(int seed, const char* listFile = NEBULA_LIST_FILE, const char* folder = NEBULA_FOLDER);
	// Does nothing: images are made or read in init.
	void genNebulas() {}
	// Deletes every image and empties the set.
	void clear();

	// Draws the nebulae ahead of the camera additively, without depth.
	void draw() const;

	int getNumNebula() const { return static_cast<int>(nebulaAngle.size()); }
	// Compass direction in degrees (a multiple of 36), and size factor (1 to 3).
	float getNebulaAngle(int i) const;
	float getNebulaScale(int i) const;
	// The nebula's image; null outside the set or when its file did not load.
	const VYXTexture* getNebulaTexture(int i) const;

	// Whether a nebula at that compass direction lies within 90 degrees of
	// where a camera of that y angle (degrees) looks.
	static bool isAhead(float nebulaAngle, float cameraYAngle);

private:
	struct TextureDeleter
	{
		void operator()(VYXTexture* tex) const;
	};
	using TexturePtr = std::unique_ptr<VYXTexture, TextureDeleter>;

	void fillCached(int seed, const char* listFile, const char* folder, bool upload);
	// Draws a free direction and the scale, appends them with tex, and prints
	// the time since startTicks.
	void appendNebula(TexturePtr tex, unsigned int startTicks);
	bool isValidNebula(int i) const { return i >= 0 && i < getNumNebula(); }

	VYX* vyx;
	std::vector<TexturePtr> nebulaTex;
	std::vector<float> nebulaAngle;
	std::vector<float> nebulaScale;
	bool useCachedNebulas = true;
};
