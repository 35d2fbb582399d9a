#include "platform/dressing/bobber.h"

#include <cmath>

#include "platform/core/engine.h"

namespace eng {

void Bobber::describe(TypeBuilder& t) {
  t.field("amplitude", &Bobber::amplitude)
      .field("period", &Bobber::period)
      .above(0)
      .field("phase", &Bobber::phase)
      .range(0, 1);
}

void Bobber::onEnable() {
  rest_ = transform().localPosition();
  elapsed_ = 0;
}

void Bobber::onUpdate() {
  elapsed_ += engine().time().frameDelta();
  constexpr double kTwoPi = 6.283185307179586;
  const double turns = elapsed_ / static_cast<double>(period) + phase;
  // Kept within one turn so the sine stays exact however long the game runs.
  const float s = static_cast<float>(std::sin(kTwoPi * (turns - std::floor(turns))));
  transform().setLocalPosition(rest_ + amplitude * s);
}

}  // namespace eng
