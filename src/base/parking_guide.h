#pragma once
// What the older levels' success panel asks of their parking manager (the parking library's
// manager implements it; Success finds it on its `manager` object). Without one ActiveHelper
// does nothing.
namespace eng {
class SceneObject;
}

class ParkingGuide {
 public:
  virtual ~ParkingGuide() = default;
  // The guide arrow object the manager shows and hides (null when it has none).
  virtual eng::SceneObject* guideArrow() const = 0;
};
