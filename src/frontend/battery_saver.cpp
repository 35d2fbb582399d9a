#include "frontend/battery_saver.h"

#include "base/saved_keys.h"

namespace fe {

void BatterySaver::choose(int savedCap, int savedSaver) {
  cap_ = savedCap == 30 || savedCap == 60 ? savedCap : savedCap == -1 ? 0 : settingCap_;
  saverOn_ = savedSaver == 1;
}

bool BatterySaver::readChoices(double now) {
  if (lastRead_ >= 0 && now - lastRead_ < kReadEverySeconds) return false;
  lastRead_ = now;
  const int before = cap_;
  choose(SavedKeys::FrameCap.get(), SavedKeys::BatterySaver.get());
  return cap_ != before;
}

bool BatterySaver::shouldDraw(double now, bool inputCame, bool still) const {
  if (!saverOn_ || !still || inputCame || lastDrawn_ < 0) return true;
  // A tenth of a second measured in doubles may come out a hair short; it still counts.
  return now - lastDrawn_ >= kStillFrameSeconds - 1e-9;
}

}  // namespace fe
