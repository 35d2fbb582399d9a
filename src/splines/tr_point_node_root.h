#pragma once
// Container of a spline's control points (created on demand by TRSpline::AddPointInternal).
// Kept apart from the other node bases so the spline can hold a reference to it.
#include "platform/core/component.h"

namespace TrelvoPro {

class TRPointNodeRoot : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}
};

}  // namespace TrelvoPro
