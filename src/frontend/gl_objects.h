#pragma once
// OpenGL objects made the one way the front end uses them. For the front end's sources.
#include <cstddef>

#include "frontend/gl_api.h"

namespace fe {

// A 2D texture, filtered linearly and clamped at its edges: how every texture of the front end
// (pictures, texts, render textures, the shadow map) is sampled.

// `pixels` may be null (storage only); `rowLength` is the source's row in pixels when its rows
// are padded (0: tightly packed).
GLuint newTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type,
                  const void* pixels, int rowLength = 0);

// A vertex input of `size` floats at `offset` in vertices of `stride` bytes, in the bound
// array buffer, switched on in the bound vertex array.
void floatAttribute(GLuint index, int size, size_t stride, size_t offset);

}  // namespace fe
