/*
 * Turns the game manager's mode flags and level counters into event names and hands them to the
 * analytics log. The builders answer an empty string where they have no name, and log drops it, so
 * callers can pass a result straight on without checking mode or manager.
 */
#include "quests/quest_events.h"

#include "base/level_numbers.h"
#include "core/game_manager.h"
#include "platform/analytics/analytics_log.h"

namespace quest_events {

namespace {
std::string n(int level) {
  return level_numbers::shown(level);
}
}  // namespace

std::string questStarted(const GameManager* gm) {
  if (!gm) return "";
  if (gm->isGangsterMode) return "M_C_L_" + n(gm->currentGangsterLevel) + "_ST";
  // Camper starts and completions begin with "CV_L_", but camper parts with "M_CAMPR_L_": the
  // prefixes are not interchangeable.
  if (gm->isCamperMode) return "CV_L_" + n(gm->currentCamperLevel) + "_ST";
  return "";
}

std::string partCompleted(const GameManager* gm, int part) {
  if (!gm) return "";
  const std::string i = std::to_string(part);
  // The level is shown from 1 but the part index counts from 0: gangster level 0, part 2 gives
  // "M_C_L_1_P_2_C".
  if (gm->isGangsterMode) return "M_C_L_" + n(gm->currentGangsterLevel) + "_P_" + i + "_C";
  if (gm->isCamperMode) return "M_CAMPR_L_" + n(gm->currentCamperLevel) + "_P_" + i + "_C";
  if (gm->isParkingMode) return "M_PARK_L_" + n(gm->currentParkingLevel) + "_P_" + i + "_C";
  return "";
}

std::string questCompleted(const GameManager* gm) {
  if (!gm) return "";
  if (gm->isGangsterMode) return "M_C_L_" + n(gm->currentGangsterLevel) + "_C";
  if (gm->isCamperMode) return "CV_L_" + n(gm->currentCamperLevel) + "_C";
  return "";
}

void log(const std::string& event) {
  if (!event.empty()) eng::AnalyticsLog::instance().log(event);
}

}  // namespace quest_events
