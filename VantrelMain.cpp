// VantrelMain.cpp
// The entry point. The command line is ignored.
#include "SDL/VantrelSDLInit.h"

#include <cstdio>

int main(int argc, char* argv[])
{
	// Whole lines reach whoever follows the output, even through a pipe.
	std::setvbuf(stdout, nullptr, _IOLBF, 0);
	startVantrelSDL();
	return 0;
}
