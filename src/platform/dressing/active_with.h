#pragma once
// Switches objects on and off with another one: a car's brake-light glow with its brake lights,
// a shop's lit sign with the street lamps, a crowd of extras with the district they belong to.
// Each frame, after the updates, every target is made active exactly when `source` is active in
// the hierarchy (or exactly when it is not, with `invert`). Targets already in that state are
// left alone, so switching them by hand between frames lasts until the source changes. Without
// a source (none, or gone) the targets are left as they are.
// Scene fields: source (object), targets (list of objects), invert (false).
// Hooks: onLateUpdate.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class ActiveWith : public Component {
 public:
  static void describe(TypeBuilder& t);
  ObjectRef source;
  std::vector<ObjectRef> targets;
  bool invert = false;

 protected:
  void onLateUpdate() override;

 private:
  int last_ = -1;  // the source's state last applied: -1 none yet
};

}  // namespace eng
