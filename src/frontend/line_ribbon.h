#pragma once
// A line renderer's line as a flat ribbon turned towards the camera (or lying flat, facing up: a
// route on the ground), its width and colour going from the start values to the end values along
// its length.
#include <vector>

#include "frontend/world_snapshot.h"

namespace fe {

struct ColorVertex {
  eng::Vec3 position;
  glm::vec4 color;
};

// Appends the ribbon's triangles. Points that repeat the one before are skipped; a strip with
// fewer than two distinct points adds nothing.
void appendRibbon(const LineStrip& line, const eng::Vec3& eye, std::vector<ColorVertex>& out);

}  // namespace fe
