#include "platform/core/random.h"

namespace eng {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(gen_);
}

float Random::range(float lo, float hi) {
  if (hi <= lo) return lo;
  // Draw on [0, 1] inclusive so both ends can come out.
  const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(lo + (hi - lo) * u);
}

Random& random() {
  static Random r;
  return r;
}

}  // namespace eng
