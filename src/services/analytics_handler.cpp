/*
 * Registers LogEvent by name for scene bindings; the string it receives is discarded.
 */
#include "services/analytics_handler.h"

void AnalyticsHandler::describe(eng::TypeBuilder& t) {
  t.op("LogEvent", &AnalyticsHandler::LogEvent);
}

void AnalyticsHandler::LogEvent(std::string) {}
