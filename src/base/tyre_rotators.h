#pragma once
// What a spline traffic car's manager lends the quests' ignition trigger (IgnitionTriggerAI): the
// components that spin the car's wheels, switched on when the car starts. The traffic library
// implements it on the car (AICarsManager); the ignition trigger finds it on its parent by this
// interface. It lives on this floor because the two libraries that share it stand side by side
// on the gameplay core and neither includes the other.
#include <vector>

namespace eng {
class Component;
}

class TyreRotators {
 public:
  virtual ~TyreRotators() = default;
  virtual std::vector<eng::Component*> tyreRotators() const = 0;
};
