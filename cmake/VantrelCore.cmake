# VantrelCore.cmake
# The game's dependencies and the one library that holds all game code. The
# game's build and the fuzz build (tests/fuzz) both include this file.
get_filename_component(VANTREL_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
find_package(box2d QUIET)
if(TARGET box2d::box2d)
	set(VANTREL_BOX2D box2d::box2d)
else()
	find_library(VANTREL_BOX2D NAMES box2d Box2D REQUIRED)
endif()

# All game code lives in one library that the game and every test link.
file(GLOB_RECURSE VANTREL_SOURCES CONFIGURE_DEPENDS
	${VANTREL_ROOT}/gamesrc/*.cpp
	${VANTREL_ROOT}/VYX/*.cpp
	${VANTREL_ROOT}/Menus/*.cpp)
add_library(vantrel_core STATIC ${VANTREL_SOURCES} ${VANTREL_ROOT}/linuxhelper.cpp)
target_include_directories(vantrel_core PUBLIC
	${VANTREL_ROOT}
	${VANTREL_ROOT}/gamesrc
	${VANTREL_ROOT}/VYX
	${VANTREL_ROOT}/Menus)
target_link_libraries(vantrel_core PUBLIC
	PkgConfig::SDL PkgConfig::GLEW PkgConfig::GLU OpenGL::GL
	PkgConfig::OPENAL PkgConfig::VORBIS ${VANTREL_BOX2D} ZLIB::ZLIB Threads::Threads)
