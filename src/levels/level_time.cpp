/*
 * Runs a countdown from a start value picked by the saved level number. Starting and AddExtraTime
 * both go through setLevelTime, which refills the clock and arms `once`. Each frame then takes the
 * elapsed time off, splits the rest into display parts and writes them to the label, until the
 * clock reaches zero.
 */
#include "levels/level_time.h"

#include <cmath>
#include <string>

#include "base/saved_keys.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void LevelTime::describe(eng::TypeBuilder& t) {
  t.field("levelTime", &LevelTime::levelTime)
      .atLeast(0)
      .state("minutes", &LevelTime::minutes)
      .state("seconds", &LevelTime::seconds)
      .state("hours", &LevelTime::hours)
      .state("once", &LevelTime::once)
      .state("level", &LevelTime::level)
      .state("textMesh", &LevelTime::textMesh)
      .op("AddExtraTime", &LevelTime::AddExtraTime)
      .op("calculateTimeValeus", &LevelTime::calculateTimeValeus);
}

void LevelTime::onStart() {
  textMesh = object().getComponent<eng::Text>();
  // Kept before setLevelTime overwrites levelTime: a later AddExtraTime must restore the scene's
  // value, not what is left of the countdown.
  configured_ = levelTime;
  setLevelTime();
}

void LevelTime::setLevelTime() {
  level = SavedKeys::LevelNum.get();
  levelTime = level >= 0 && level <= 10 ? 300.0f : configured_;
  once = true;
  SavedKeys::Time.set(static_cast<int>(levelTime));
}

void LevelTime::AddExtraTime() {
  engine().time().setTimeScale(1);
  setLevelTime();
}

void LevelTime::calculateTimeValeus() {
  minutes = levelTime / 60;
  hours = levelTime / 3600;
  seconds = std::fmod(levelTime, 60.0f);
}

void LevelTime::show() {
  eng::Text* label = textMesh.get();
  if (!label) return;
  std::string text;
  // The casts drop fractions, so 59.9 s reads "0:59"; at exactly 3600 s hours is 1, not above it,
  // and the label reads "60:0".
  if (hours > 1) text = std::to_string(static_cast<int>(hours)) + ":";
  text +=
      std::to_string(static_cast<int>(minutes)) + ":" + std::to_string(static_cast<int>(seconds));
  label->setText(text);
}

void LevelTime::onUpdate() {
  if (levelTime <= 0) return;
  levelTime -= engine().time().delta();
  if (levelTime > 0) {
    calculateTimeValeus();
    show();
    return;
  }
  // The last frame can overshoot, say 0.01 s left less a 0.016 s frame; pinned at 0, later frames
  // return at the top.
  levelTime = 0;
  if (eng::Text* label = textMesh.get()) label->setText("0 : 00");
  if (once)
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelFailed();
  once = false;
}
