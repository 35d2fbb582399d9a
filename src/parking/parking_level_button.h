#pragma once
// One button of the parking level list: the marks the list switches (ParkingLevelController).
// The button itself is the Button on the same object.
//
// Scene fields: SelectedImage (shown on the level played next), LockedImage (shown while locked).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ParkingLevelButton : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef SelectedImage;
  eng::ObjectRef LockedImage;
};
