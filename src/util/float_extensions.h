#pragma once

struct FloatExtensions {
  // The same rotation in [0, 360): the remainder of rotation / 360 (with the sign of rotation),
  // plus 360 when negative. A tiny negative angle, whose sum rounds to 360 itself, gives 0.
  static float rotationNormalizedDeg(float rotation);
  // The same in radians, in [0, 2 pi).
  static float rotationNormalizedRad(float rotation);
};
