// VantrelSDLInit.h
// Start-up, the window and the main loop.
#pragma once

// Runs the start-up steps and then the main loop; returns when the player quits.
void startVantrelSDL();
// The allocator set to keep its memory between frames, then start-up steps 1
// to 5 in their order: the sound-effect manager, the
// configuration with the preferences and key maps, the music thread, the
// window (at the preferences' size, or at windowWidth x windowHeight when both
// are above 0, for this run only) with GL, the pad and the fonts, then the
// input lock and the event queue, the user folders and "Scale = 1". False,
// with nothing after the window made, when no window opens.
bool startVantrelServices(int windowWidth, int windowHeight);
// Initialises SDL, opens the OpenGL window and pad 0, and sets the caption.
// When no window opens it says so and stops there: no GL set-up, no pad.
void sdl_init(int window_width, int window_height);
// True when the galaxy cache can be opened; otherwise says it will be made.
bool galaxyCacheExists();
// The pad button number of the first hat direction, -1 without a hat.
int getHatOffset();
