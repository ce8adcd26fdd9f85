// SDLInputTranslator.h
// Turns SDL input events into queued game events. Holds the loop's input state
// (the held mouse button, the held hat directions and the last stick values).
// Owned by the main loop for the whole run; main thread only.
#pragma once

#include <SDL/SDL.h>

#include <mutex>

class TQEventQueue;

class SDLInputTranslator
{
public:
	// queue and lock are borrowed for the translator's lifetime.
	SDLInputTranslator(TQEventQueue* queue, std::mutex* lock);
	virtual ~SDLInputTranslator() = default;

	// The window height used to turn pointer positions a quarter turn.
	void setScreenHeight(int h) { screenHeight = h; }
	// The pad button number of the first hat direction (-1 with no hat).
	void setHatOffset(int offset) { hatOffset = offset; }

	// Queues the game events for one SDL event under the input lock. Returns
	// false for SDL_QUIT, which the caller ends the process on.
	bool translate(const SDL_Event& event);

	int getCurButton() const { return curButton; }
	int getHatState() const { return hatState; }

	// The stick value for an SDL axis value: 0 inside the dead zone.
	static float axisValue(int v);

private:
	void pushTouch(int type, int button, int mouseX, int mouseY, int relX, int relY);
	void pushJoyButton(int type, int button);
	void translateHat(int value);

	TQEventQueue* queue;
	std::mutex* lock;
	int screenHeight = 720;
	int hatOffset = -1;
	int curButton = -1;
	int hatState = 0;
	float stickX = 0.0f;
	float stickY = 0.0f;
};
