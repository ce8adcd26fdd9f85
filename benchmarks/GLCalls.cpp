// GLCalls.cpp
// The counting entry points: each counts, then calls the GL library's own.
#include "GLCalls.h"

#include <GL/gl.h>

#include <dlfcn.h>

namespace
{
GLCallCount counted;

template <typename F> F nextSymbol(const char* name)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

GLCallCount glCallsSoFar()
{
	return counted;
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
	static const auto real = nextSymbol<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
	counted.draws++;
	real(mode, first, count);
}

extern "C" void glBindTexture(GLenum target, GLuint texture)
{
	static const auto real = nextSymbol<void (*)(GLenum, GLuint)>("glBindTexture");
	counted.binds++;
	real(target, texture);
}
