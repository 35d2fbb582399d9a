#include "parking/time_down.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "parking/parking_manager.h"
#include "parking/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void TimeDown::describe(eng::TypeBuilder& t) {
  t.field("_text", &TimeDown::_text)
      .field("seconds", &TimeDown::seconds)
      .field("minutes", &TimeDown::minutes);
}

void TimeDown::onUpdate() {
  // A finished level is not failed later, and a manager removed by a collision failure has
  // nothing left to fail.
  ParkingManager* manager = object().getComponent<ParkingManager>();
  if (!manager || manager->FinisheD) return;
  eng::Text* text = _text.get();
  if (seconds > 0) {
    seconds -= engine().time().delta();
    // The frame that runs past 0 shows 0, not -1.
    if (text)
      text->setText(time_text::shortest(minutes) + ":" +
                    std::to_string(static_cast<int>(std::floor(std::max(seconds, 0.0f)))));
  } else if (minutes >= 1) {
    seconds = 59;
    minutes -= 1;
  } else {
    seconds = 0;
    minutes = 0;
    if (text)
      text->setText(std::to_string(static_cast<int>(std::round(minutes))) + ":0" +
                    std::to_string(static_cast<int>(std::round(seconds))));
  }
  if (!failed_ && minutes <= 0 && seconds <= 0) {
    failed_ = true;
    manager->TimeFailed();
  }
}
