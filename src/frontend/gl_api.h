#pragma once
// OpenGL through libepoxy, for the front end's sources only: no header of ours that others
// include may include this one.
// The browser build draws through WebGL 2, which is GLES 3: every call the front end makes is
// there.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
