// VantrelSDLInit.h
// Start-up, the window and the main loop.
#pragma once

// Runs the start-up steps and then the main loop; returns when the player quits.
void startVantrelSDL();
// Initialises SDL, opens the OpenGL window and pad 0, and sets the caption.
// When no window opens it says so and stops there: no GL set-up, no pad.
void sdl_init(int window_width, int window_height);
// True when the galaxy cache can be opened; otherwise says it will be made.
bool galaxyCacheExists();
// The pad button number of the first hat direction, -1 without a hat.
int getHatOffset();
