/*
 * Derives a control point's parameter from the segment lengths on each call instead of storing it.
 */
#include "splines/tr_point_node.h"

#include "splines/tr_spline.h"

namespace TrelvoPro {

void TRPointNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_length", &TRPointNode::m_length)
      .field("m_weld", &TRPointNode::m_weld)
      .field("m_rotationOffset", &TRPointNode::m_rotationOffset)
      .field("m_rotationOffsetAbsolute", &TRPointNode::m_rotationOffsetAbsolute);
}

float TRPointNode::tVal() {
  TRSpline* s = Spline();
  if (!s || !(s->Length() > 0)) return 0;
  const int n = s->Count();
  const int k = s->IndexOf(this);
  if (k < 0 || k == 0 || k == n - 1) return 0;
  if (k == 1) return s->IsLooped() ? 1.0f : 0.0f;
  float sum = 0;
  // Starts at 2 because point 1 holds no length or the closing segment's. With lengths 4 and 6 on
  // a spline of 10, point 2 gives 0.4.
  for (int i = 2; i <= k; ++i) sum += s->GetPointLength(i);
  return sum / s->Length();
}

}  // namespace TrelvoPro
