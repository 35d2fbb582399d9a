#pragma once
#include "platform/physics/physics_types.h"

struct LayerMaskExtensions {
  // Whether the mask holds layer (layerNumber mod 32), the remainder taken in 0..31, so layer 32
  // is layer 0 and layer -1 is layer 31.
  static bool MaskContains(eng::LayerMask mask, int layerNumber) {
    const int layer = ((layerNumber % 32) + 32) % 32;
    return (mask & (eng::LayerMask{1} << layer)) != 0;
  }
};
