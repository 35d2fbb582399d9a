#pragma once
// What the older levels' success panel asks of their parking manager (the parking library's
// manager implements it; Success finds it on its `manager` object). Without one ActiveHelper
// does nothing and Continue moves "LevelNum" on itself.
namespace eng {
class SceneObject;
}

class ParkingGuide {
 public:
  virtual ~ParkingGuide() = default;
  // The guide arrow object the manager shows and hides (null when it has none).
  virtual eng::SceneObject* guideArrow() const = 0;
  // Whether the level's finish has already moved "LevelNum" on (the success panel's Continue
  // then leaves it where it is, so a level is not skipped).
  virtual bool levelNumberAdvanced() const { return false; }
};
