#pragma once
// The main menu's banner: the bottom banner is asked for when the menu first updates.
// `backToMainMenu` is set then; nothing reads it. ShowInterstitial(int) is kept for scene wiring
// and does nothing.
#include "platform/core/component.h"

class MainMenuAd : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline bool backToMainMenu = false;

  void ShowInterstitial(int sceneIndex);
  bool backToMainMenuSet() const { return backToMainMenu; }

 protected:
  void onStart() override;
};
