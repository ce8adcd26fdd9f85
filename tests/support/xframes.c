/* xframes.c
 * Tells when an X window is drawn anew: each time fresh drawing lands in the
 * window (the game's buffer swap puts a whole frame there), one line goes to
 * standard output with the time in milliseconds (of a clock that never goes
 * back). End-to-end tests run it beside the game and count its lines, so
 * that a step can wait for the game to have drawn new frames before it
 * trusts that a still screen really stands still, and add up the times
 * between frames into the time the game has run. Ends when the window or
 * the X server goes. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int window_gone(Display* display, XErrorEvent* error)
{
	(void)display;
	(void)error;
	exit(0);
}

int main(int argc, char* argv[])
{
	if (argc != 2)
	{
		fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
		return 2;
	}
	Display* display = XOpenDisplay(NULL);
	if (!display)
	{
		fprintf(stderr, "xframes: cannot open display\n");
		return 1;
	}
	int event_base = 0;
	int error_base = 0;
	if (!XDamageQueryExtension(display, &event_base, &error_base))
	{
		fprintf(stderr, "xframes: the X server has no DAMAGE extension\n");
		return 1;
	}
	XSetErrorHandler(window_gone);
	Window window = (Window)strtoul(argv[1], NULL, 0);
	XSelectInput(display, window, StructureNotifyMask);
	/* One event each time the window's damage goes from none to some; taking
	 * the damage away at once readies the next. */
	Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
	XSync(display, False);
	for (;;)
	{
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == DestroyNotify)
		{
			return 0;
		}
		if (event.type == event_base + XDamageNotify)
		{
			XDamageSubtract(display, damage, None, None);
			struct timespec now;
			clock_gettime(CLOCK_MONOTONIC, &now);
			printf("%lld\n", (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
			fflush(stdout);
		}
	}
}
