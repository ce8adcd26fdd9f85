// linuxhelper.h
// Where things live: read-only assets beside the executable, per-user files in
// a "Vantrel" folder under the user's configuration root, and the screen size.
//
// Every path function builds its path afresh on each call and returns it as a
// std::string; an empty string means the folder could not be made (a message
// has been printed). Relative paths passed in begin with "/".
#pragma once

#include <string>

// True when the folder exists or could be created with mode 0755.
bool checkAndCreateDir(const char* dirname);
// The user root: $XDG_CONFIG_HOME when set to an absolute path, else
// ~/.config (created when missing).
std::string getLocalShare();
// The user folder followed by file; creates the "Vantrel" folder.
std::string loadFromLibraryDir(const char* file);
std::string loadFromDocumentsDir(const char* file);
// The "Save" and "Screenshots" folders of the user folder, made when missing.
std::string getSaveGameDir();
std::string getScreenShotDir();
// The executable's folder followed by file (the asset root).
std::string loadFromHomeDir(const char* file);
std::string getHomeDir();
// True when the file can be opened for reading.
bool fileExists(const char* filename);
// The name with "@2x" inserted before its last '.' (appended when it has none).
std::string getHighResFilename(const char* filename);
bool highResExists(const char* filename);
void openInstructions();

// Tells the C library's allocator to keep freed memory for the next frame
// instead of handing it back to the system and mapping it in again: the
// software renderer takes and frees dozens of 64 KiB blocks every frame.
// Called once at start-up; says so and changes nothing when the allocator
// refuses (or is not the GNU C library's).
void keepHeapAcrossFrames();

void setScreenWidth(int w);
void setScreenHeight(int h);
int getScreenWidth();
int getScreenHeight();
// The display scale factor; always 1 on this platform.
int getScreenScale();
