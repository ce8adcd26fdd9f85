// RenderShots.h
// Keeps what a GL test drew for a person to look at: with VANTREL_RENDER_DIR
// set, the back buffer is written there as <name>.tga.
#pragma once

#include <string>

// Writes the width × height back buffer when VANTREL_RENDER_DIR names a
// folder; does nothing otherwise.
void keepRender(const std::string& name, int width, int height);
