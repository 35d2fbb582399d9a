#pragma once
// OpenGL through libepoxy, for the front end's sources only: no header of ours that others
// include may include this one.
#include <epoxy/gl.h>
