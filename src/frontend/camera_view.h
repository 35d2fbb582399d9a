#pragma once
// From the engine's cameras and transforms to OpenGL's matrices.
//
// The world is Y up, X right and Z forward; OpenGL's view space looks down -Z. The view matrix
// therefore mirrors Z after undoing the camera's pose, which also mirrors the winding of every
// triangle: faces wound as meshes.h says are clockwise on screen.
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace eng {
class Camera;
}

namespace fe {

struct ViewProjection {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  eng::Vec3 eye{0};
  eng::Vec3 forward{0, 0, 1};
  bool orthographic = false;
  float nearClip = 0.3f, farClip = 1000;
  glm::mat4 viewProjection() const { return projection * view; }
};

// A rectangle of whole pixels from the lower left of what is drawn into.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  float aspect() const {
    return empty() ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
  }
  bool covers(int w, int h) const { return x <= 0 && y <= 0 && x + width >= w && y + height >= h; }
};

// The pixels of a `width` x `height` target a camera's rect takes, cut at the target's edges.
PixelRect viewportOf(const eng::Camera& camera, int width, int height);

glm::mat4 viewMatrix(const eng::Vec3& position, const eng::Quat& rotation);
glm::mat4 modelMatrix(const eng::Transform::Pose& pose);

// A camera's view; aspect is width / height of what it draws into. Orthographic cameras show
// orthographicSize world units above and below the centre.
ViewProjection cameraView(const eng::Camera& camera, float aspect);
// The same from another pose than the camera's own (the pose it is drawn from).
ViewProjection cameraView(const eng::Camera& camera, float aspect,
                          const eng::Transform::Pose& pose);

// Where a world point lands, in pixels from the lower left of a viewport of that size; z is the
// depth in [0, 1]. Points behind the camera give z outside [0, 1].
eng::Vec3 projectToPixels(const ViewProjection& vp, const eng::Vec3& world, eng::Vec2 size);

}  // namespace fe
