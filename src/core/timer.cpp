/*
 * Shows the time since start in a label. onStart takes the base time; each update subtracts it and
 * splits the difference, so the stored parts and the label text come from the same value.
 */
#include "core/timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"

namespace {

struct Clock {
  int minutes, seconds, hundredths;
};

// Minutes are not wrapped at 60, while seconds and hundredths are remainders: 3675.25 gives 61, 15
// and 25.
Clock split(double t) {
  return {static_cast<int>(std::floor(t / 60)), static_cast<int>(std::floor(std::fmod(t, 60))),
          static_cast<int>(std::floor(std::fmod(t * 100, 100)))};
}

}  // namespace

void Timer::describe(eng::TypeBuilder& t) {
  t.field("timerLabel", &Timer::timerLabel)
      .state("starttime", &Timer::starttime)
      .state("timecount", &Timer::timecount)
      .state("minutes", &Timer::minutes)
      .state("seconds", &Timer::seconds)
      .state("fraction", &Timer::fraction);
}

std::string Timer::format(double elapsed) {
  const Clock c = split(elapsed);
  // Three ints of up to 11 characters, two separators and the terminator need 40 at most.
  char text[48];
  std::snprintf(text, sizeof text, "%02d : %02d : %02d", c.minutes, c.seconds, c.hundredths);
  return text;
}

void Timer::onStart() {
  starttime = engine().time().time();
}

void Timer::onUpdate() {
  timecount = engine().time().time() - starttime;
  const Clock c = split(timecount);
  minutes = c.minutes;
  seconds = c.seconds;
  fraction = c.hundredths;
  if (eng::Text* label = timerLabel.get()) label->setText(format(timecount));
}
