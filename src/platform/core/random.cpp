#include "platform/core/random.h"

namespace eng {

int Random::range(int lo, int hi) {
  int r = lo;
  if (hi > lo) {
    std::uniform_int_distribution<int> d(lo, hi - 1);
    r = d(gen_);
  }
  if (trace_) traced(true, lo, hi, r);
  return r;
}

float Random::range(float lo, float hi) {
  float r = lo;
  if (hi > lo) {
    // Draw on [0, 1] inclusive so both ends can come out.
    const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);
    r = static_cast<float>(lo + (hi - lo) * u);
  }
  if (trace_) traced(false, lo, hi, r);
  return r;
}

Random& random() {
  static Random r;
  return r;
}

}  // namespace eng
