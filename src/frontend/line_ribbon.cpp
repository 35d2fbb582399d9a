#include "frontend/line_ribbon.h"

namespace fe {

void appendRibbon(const LineStrip& line, const eng::Vec3& eye, std::vector<ColorVertex>& out) {
  std::vector<eng::Vec3> pts;
  pts.reserve(line.points.size());
  for (const eng::Vec3& p : line.points)
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-5f) pts.push_back(p);
  if (pts.size() < 2) return;

  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + glm::distance(pts[i - 1], pts[i]);
  const float total = along.back();

  // Each point's two ribbon edges; the side is across the local direction and the view ray.
  std::vector<eng::Vec3> left(pts.size()), right(pts.size());
  std::vector<glm::vec4> color(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    const eng::Vec3 dir =
        glm::normalize(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
    // Flat, the side lies across the way the line goes on level ground; else across the view
    // ray, so the ribbon faces the camera.
    eng::Vec3 side = glm::cross(dir, line.flat ? eng::Vec3(0, 1, 0) : eye - pts[i]);
    if (glm::length(side) < 1e-6f) side = glm::cross(dir, eng::Vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f) side = eng::Vec3(1, 0, 0);
    side = glm::normalize(side);
    const float f = total > 0 ? along[i] / total : 0.0f;
    const float halfWidth = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * f);
    left[i] = pts[i] - side * halfWidth;
    right[i] = pts[i] + side * halfWidth;
    color[i] = line.startColor + (line.endColor - line.startColor) * f;
  }
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    out.push_back({left[i], color[i]});
    out.push_back({right[i], color[i]});
    out.push_back({right[i + 1], color[i + 1]});
    out.push_back({left[i], color[i]});
    out.push_back({right[i + 1], color[i + 1]});
    out.push_back({left[i + 1], color[i + 1]});
  }
}

}  // namespace fe
