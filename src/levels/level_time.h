#pragma once
// The level clock of the older parking levels: counts the level's time down on its own text
// label and fails the level once when it runs out.
//
// Start: the label is the Text on its own object; `level` = "LevelNum"; levels 0 to 10 get 300 s,
// any other keeps the configured levelTime; once = true; "Time" is saved as the whole seconds.
// Every frame while time is left: minutes = t / 60, hours = t / 3600, seconds = t mod 60, shown
// as whole numbers without leading zeros: the hours and a colon only above one hour, then
// minutes, a colon and seconds ("2:5" at 125.4 s; minutes are not taken modulo 60, so 3725 s
// reads "1:62:5"). When it runs out the label reads "0 : 00" and, once, GameManager.LevelFailed.
//
// Hooks: onStart, onUpdate.
// Scene fields: levelTime. State: minutes, seconds, hours, once, level, textMesh.
// Operations: AddExtraTime (time scale 1, the level time set again), calculateTimeValeus.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class LevelTime : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float levelTime = 0;
  float minutes = 0;
  float seconds = 0;
  float hours = 0;
  eng::Ref<eng::Text> textMesh;
  bool once = false;
  int level = 0;

  void AddExtraTime();
  void calculateTimeValeus();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void setLevelTime();
  void show();

  float configured_ = 0;
};
