/*
 * Measures a path corner to corner; fewer than two corners give 0.
 */
#include "platform/nav/nav_mesh_path.h"

namespace eng {

float NavMeshPath::length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace eng
