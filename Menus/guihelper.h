// guihelper.h
// Drawing, text and sound helpers shared by the GUI widgets. Each accepts a
// null font or sound manager and then draws, measures or plays nothing, so a
// screen built before the configuration has its fonts and sounds still works.
#pragma once

#include "primitives.h"

#include <memory>
#include <string>
#include <vector>

class CFont;
class COAL;
class VYXGLImage;

// The configuration's sound-effect manager and UI fonts; null while there is
// no configuration or it has none yet. All stay the configuration's.
COAL* guiAudioManager();
CFont* guiNormalFont();
CFont* guiLargeFont();
CFont* guiSmallFont();

// Plays a named sound ("ui_buttondown", "ui_buttonup") at pitch 1. A null
// manager or a name that was never registered plays nothing.
void guiPlaySound(COAL* audio, const char* name);

// Font metrics in pixels; 0 without a font.
int guiFontHeight(const CFont* font);
int guiStringWidth(const CFont* font, const std::string& text);

// Plain text in one colour from (x, y), the lower-left corner of the first
// glyph; the first form draws without alpha.
void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b);
void guiDrawString(CFont* font, const std::string& text, int x, int y, float r, float g, float b, float a);

// A caption centred on the rectangle (left, bottom, w, h). At rest a black
// copy one pixel lower and a white copy over it; pressed, only a black copy,
// so the caption looks pushed in. Empty text draws nothing.
void guiDrawCaption(CFont* font, const std::string& text, int left, int bottom, int w, int h, bool pressed);

// A filled rectangle with rounded corners in the given colour.
void guiDrawRoundedRect(const color& c, int x, int y, int w, int h, int radius);

// Clipping with the depth buffer: clears the depth buffer and draws the
// rounded rectangle in the colour given, writing depth there; everything
// drawn until guiEndClip shows only inside it. The GUI owns the depth buffer.
void guiBeginClip(const color& c, int x, int y, int w, int h, int radius);
void guiEndClip();

// A new image read from the TGA at path below the executable's folder. A
// file that cannot be read prints the reader's message and gives an empty
// image, which has size 0 and draws nothing.
std::unique_ptr<VYXGLImage> guiLoadImage(const char* path);

// The lines of a text cut at every "\n"; empty lines are dropped.
std::vector<std::string> guiSplitLines(const std::string& text);
