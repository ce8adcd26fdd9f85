// ZPHAnimImage.cpp
// Loading, timing and drawing of effect flip-books.
#include "ZPHAnimImage.h"

#include "VYXAnimInfo.h"
#include "VYXTexture.h"
#include "ZPHSpriteQuad.h"
#include "zphhelper.h"

#include <GL/gl.h>

#include <cstdio>
#include <dirent.h>

ZPHAnimImage::ZPHAnimImage(const char* folder, float fr)
	: frameRate(fr)
{
	loadFrames(folder);
}

ZPHAnimImage::~ZPHAnimImage() = default;

bool ZPHAnimImage::listFrameFiles(const char* folder, std::vector<std::string>& names)
{
	names.clear();
	// A null folder skips opendir and is printed as "(null)", so the constructor then loads no
	// frames.
	DIR* dir = folder ? opendir(folder) : nullptr;
	if (!dir)
	{
		std::printf("Could not open frame folder %s\n", folder ? folder : "(null)");
		return false;
	}
	while (const dirent* entry = readdir(dir))
	{
		// Any name containing ".tga" anywhere counts, not only names ending in it.
		if (std::string(entry->d_name).find(".tga") != std::string::npos)
		{
			names.emplace_back(entry->d_name);
		}
	}
	closedir(dir);
	// The directory's own order is arbitrary on Linux: play the frames in the
	// order their names count.
	VYXAnimInfo::sortFrameNames(names);
	return true;
}

void ZPHAnimImage::loadFrames(const char* folder)
{
	std::vector<std::string> names;
	if (!listFrameFiles(folder, names))
	{
		return;
	}
	for (const std::string& name : names)
	{
		// The name is appended straight to the folder, so the folder needs its trailing "/". The
		// result is pushed even when the load fails, keeping later frames at their indices.
		frames.push_back(loadEffectTexture(std::string(folder) + name));
	}
}

void ZPHAnimImage::process(float elapsed)
{
	// Steps at most one frame per call and drops the leftover time. With frameRate 0.1, a 250 ms
	// call advances one frame and restarts the timer at 0.
	timeSinceLastFrame += elapsed / 1000.0f;
	if (timeSinceLastFrame >= frameRate)
	{
		curFrame++;
		if (curFrame >= getNumFrames())
		{
			// Also catches an empty flip-book: curFrame goes 1, then back to 0.
			curFrame = 0;
		}
		timeSinceLastFrame = 0.0f;
	}
}

void ZPHAnimImage::draw() const
{
	draw(curFrame);
}

void ZPHAnimImage::draw(int frame) const
{
	// Skips out-of-range indices and frames whose texture failed to load.
	if (frame < 0 || frame >= getNumFrames() || !frames[frame])
	{
		return;
	}
	glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(frames[frame]->getGLTexID()));
	ZPHSpriteQuad::draw();
	glBindTexture(GL_TEXTURE_2D, 0);
}
