#pragma once
// A 3D arrow that keeps facing `target` (every frame, while there is one).
// Hooks: onUpdate. Scene fields: target.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ArrowTarget : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  eng::ObjectRef target;

 protected:
  void onUpdate() override;
};
