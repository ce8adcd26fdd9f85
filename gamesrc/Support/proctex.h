// proctex.h
// Procedural textures painted from noise: planet-ring bands, background
// nebulae and planet and star surfaces. Every random number comes from the
// shared generator in a fixed order, so a seed always gives the same image.
// Main thread only: the palettes are filled on first use without a guard.
#pragma once

#include <vector>

// The nebula palettes: numNebulaTypes lists of RGBA colours (alpha 1).
constexpr int numNebulaTypes = 7;
// Fills the seven palettes once; later calls do nothing.
void initNebulaColors();
// Appends a colour (components 0 to 1, or bytes) to palette `type`; a palette
// outside 0..6 is left alone.
void addNebulaColor(int type, float r, float g, float b);
void addNebulaColor_uc(int type, unsigned char r, unsigned char g, unsigned char b);
// Number of colours of a palette; 0 outside 0..6.
int getNumNebulaColors(int type);

// A w x h nebula, 3 bytes (RGB) per pixel, black towards its edges (drawn
// additively). Draws from the shared generator; `seed` is not used.
std::vector<unsigned char> nebulatex(int w, int h, int seed);
// A w x h planet-ring image, 4 bytes (RGBA) per pixel: 1 to 9 soft bands and
// up to 49 thin gaps across x. Needs w / 10 above 3 for the bands to have
// room (the game's rings are 256 x 32). Draws from the shared generator;
// `seed` is not used.
std::vector<unsigned char> ringtex(int w, int h, int seed);
// Planet and star surfaces, 3 bytes (RGB) per pixel, wrapping horizontally:
// oceans and continents under clouds, gas-giant bands, a star's granulation
// and a dusty red world. They draw nothing from the shared generator.
std::vector<unsigned char> earthtex(int w, int h);
std::vector<unsigned char> gastex(int w, int h);
std::vector<unsigned char> suntex(int w, int h);
std::vector<unsigned char> marstex(int w, int h);
