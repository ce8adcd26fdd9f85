// ZPHAnimImage.h
// A flip-book on the unit sprite quad: the ".tga" frames of one folder shown
// one at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYXTexture;

// Made by its user (the sprite explosion types, a ship type's engine flame,
// the arcade screens), loaded once, then advanced by process() and drawn with
// the user's matrix, colour and blending. Main thread, GL context current.
//
// Frames play in name order, runs of digits compared by value ("f2" before
// "f10"). A frame file that cannot be read keeps its place and draws nothing.
class ZPHAnimImage
{
public:
	// folder: a full path ending in "/"; fr: seconds per frame.
	ZPHAnimImage(const char* folder, float fr);
	virtual ~ZPHAnimImage();
	ZPHAnimImage(const ZPHAnimImage&) = delete;
	ZPHAnimImage& operator=(const ZPHAnimImage&) = delete;

	// Appends one frame per ".tga" file of the folder, in name order. A folder
	// that cannot be opened prints one line and adds nothing.
	void loadFrames(const char* folder);
	// The names of the folder's ".tga" files in play order; false (after one
	// line naming the folder) when it cannot be opened.
	static bool listFrameFiles(const char* folder, std::vector<std::string>& names);

	// Seconds per frame (not frames per second).
	void setFrameRate(float fr) { frameRate = fr; }
	float getFrameRate() const { return frameRate; }
	int getNumFrames() const { return static_cast<int>(frames.size()); }
	int getCurrentFrame() const { return curFrame; }

	// elapsed in milliseconds: once the frame has shown for its time the next
	// one follows (wrapping to the first) and the timer restarts at 0.
	void process(float elapsed);

	// Draws the current frame, or the given one (nothing outside the frames),
	// on the unit sprite quad under the current matrix.
	void draw() const;
	void draw(int frame) const;

private:
	std::vector<std::unique_ptr<VYXTexture>> frames;
	int curFrame = 0;
	float frameRate;
	float timeSinceLastFrame = 0.0f;
};
