/*
 * Registers the button's two marks as scene fields.
 */
#include "parking/parking_level_button.h"

void ParkingLevelButton::describe(eng::TypeBuilder& t) {
  t.field("SelectedImage", &ParkingLevelButton::SelectedImage)
      .field("LockedImage", &ParkingLevelButton::LockedImage);
}
