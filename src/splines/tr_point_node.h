#pragma once
// One control point of a spline. Its world position and rotation are the point's geometry; it
// sits on a child of the spline's "Control Points" container.
#include "platform/core/change_epoch.h"
#include "platform/core/math.h"
#include "splines/tr_node.h"

namespace TrelvoPro {

class TRPointNode : public TRNode {
 public:
  static void describe(eng::TypeBuilder& t);

  // Arc length of the segment that ends at this point (TRSpline::CalculateLengths). 0 for the
  // phantom points and, on an open spline, the first real point; on a looped spline the first
  // real point holds the closing segment's length.
  float Length() const { return m_length; }
  void SetLength(float l) {
    m_length = l;
    eng::ChangeEpoch::bump();  // splines keep their points' lengths memoised
  }
  float Distance() override { return m_length; }
  void SetDistance(float d) override { SetLength(d); }

  // Junction target: an animator running off the spline past this point continues on the
  // spline of the TRNode on this object.
  eng::SceneObject* Weld() const { return m_weld.get(); }
  void SetWeld(eng::SceneObject* w) { m_weld = w; }

  const eng::Vec3& RotationOffset() const { return m_rotationOffset; }
  void SetRotationOffset(const eng::Vec3& v) { m_rotationOffset = v; }
  bool RotationOffsetAbsolute() const { return m_rotationOffsetAbsolute; }
  void SetRotationOffsetAbsolute(bool b) { m_rotationOffsetAbsolute = b; }

  // Normalised parameter of the point, computed from the spline's lengths; read-only (writing
  // does nothing).
  float tVal() override;
  void SettVal(float) override {}

 private:
  float m_length = 0;
  eng::ObjectRef m_weld;
  eng::Vec3 m_rotationOffset{0};
  bool m_rotationOffsetAbsolute = false;
};

}  // namespace TrelvoPro
