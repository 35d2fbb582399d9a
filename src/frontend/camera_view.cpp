/*
 * Turns a camera's settings and pose into a pixel viewport, view and projection matrices, and
 * screen positions. The engine looks along +z and glm's projections along -z; viewMatrix makes up
 * the difference, so the projections are glm's plain ones. One cameraView takes the camera's own
 * world pose, the other a pose given by the caller. projectToPixels works on the result of either.
 */
#include "frontend/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"
#include "platform/media/camera.h"

namespace fe {

PixelRect viewportOf(const eng::Camera& camera, int width, int height) {
  const eng::Vec4& r = camera.rect;
  const auto edge = [](float f, int size) {
    const float px = std::round(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(size));
    return static_cast<int>(px);
  };
  // Non-finite rects are refused in data; from code they draw nothing rather than anything.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(r[i])) return {};
  // Edges are rounded rather than sizes, so neighbouring views meet without gap or overlap: at
  // width 101, two halves cover 0 to 51 and 51 to 101.
  const int x0 = edge(r.x, width), x1 = edge(r.x + r.z, width);
  const int y0 = edge(r.y, height), y1 = edge(r.y + r.w, height);
  // A negative width or height in the rect becomes an empty viewport.
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

glm::mat4 viewMatrix(const eng::Vec3& position, const eng::Quat& rotation) {
  const glm::mat4 pose = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
  // The flip comes after the inverse pose: a point 5 ahead of the camera has z 5 in its space and
  // leaves here with -5.
  return glm::scale(glm::mat4(1), eng::Vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 modelMatrix(const eng::Transform::Pose& pose) {
  // Applied right to left: a vertex is scaled, then rotated, then moved.
  return glm::scale(glm::translate(glm::mat4(1), pose.position) * glm::mat4_cast(pose.rotation),
                    pose.scale);
}

ViewProjection cameraView(const eng::Camera& camera, float aspect) {
  return cameraView(camera, aspect, camera.object().transform().worldPose());
}

ViewProjection cameraView(const eng::Camera& camera, float aspect,
                          const eng::Transform::Pose& pose) {
  ViewProjection vp;
  vp.eye = pose.position;
  vp.forward = pose.rotation * eng::kForward;
  vp.view = viewMatrix(pose.position, pose.rotation);
  vp.orthographic = camera.orthographic;
  // A camera set up with its clip planes crossed still draws something rather than nothing.
  vp.nearClip = camera.nearClip > 0.001f ? camera.nearClip : 0.001f;
  // A near plane of 0 with a far plane of 0 becomes 0.001 to 1000.001.
  vp.farClip = camera.farClip > vp.nearClip ? camera.farClip : vp.nearClip + 1000.0f;
  // Written as a negated test so that NaN, which fails every comparison, is replaced too; the
  // field of view below does the same.
  if (!(aspect > 0)) aspect = 1;
  if (camera.orthographic) {
    // The size is half the view's height: 5 at aspect 2 shows an area 20 wide and 10 high.
    const float h = camera.orthographicSize;
    vp.projection = glm::ortho(-h * aspect, h * aspect, -h, h, vp.nearClip, vp.farClip);
  } else {
    float fov = camera.fieldOfView;
    if (!(fov > 0.1f)) fov = 0.1f;
    if (fov > 179) fov = 179;
    vp.projection = glm::perspective(glm::radians(fov), aspect, vp.nearClip, vp.farClip);
  }
  return vp;
}

eng::Vec3 projectToPixels(const ViewProjection& vp, const eng::Vec3& world, eng::Vec2 size) {
  const glm::vec4 clip = vp.viewProjection() * glm::vec4(world, 1);
  // Under perspective, w at or below 0 means level with or behind the eye, where dividing would
  // fail or mirror the point onto the screen.
  if (clip.w <= 0) return eng::Vec3(-1, -1, -1);
  const eng::Vec3 ndc = eng::Vec3(clip) / clip.w;
  return eng::Vec3((ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y,
                   ndc.z * 0.5f + 0.5f);
}

}  // namespace fe
