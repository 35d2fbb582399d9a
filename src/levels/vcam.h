#pragma once
// The camera views of one car of the parking mode: objects shown one at a time, three used.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value_type.h"

struct Vcam {
  std::vector<eng::ObjectRef> Car_VCam;
  static void describe(eng::RecordBuilder<Vcam>& b) { b.field("Car_VCam", &Vcam::Car_VCam); }
};
