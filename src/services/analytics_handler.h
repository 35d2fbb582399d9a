#pragma once
// Kept for scene wiring: LogEvent(string) does nothing (events go through the analytics log).
#include <string>

#include "platform/core/component.h"

class AnalyticsHandler : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  void LogEvent(std::string eventString);
};
