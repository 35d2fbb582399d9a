#pragma once
// The rate dialog after a level: offered until the player chooses to rate once (saved key
// "rateUS" = 1). Rating opens the game's store page (the "urls.store" setting) and, like
// closing, hands the flow back to the scene's GameManager (LevelComplete / rateusClose, by name).
// The rectangle banner comes back when the dialog goes.
//
// The latest one created is `instance`. Scene field: panel. Operations: ShowRateUS, RateUs,
// rateUsClose.
#include "platform/core/component.h"

class RateUsDialg : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<RateUsDialg> instance;
  static constexpr const char* RateUsPrefs = "rateUS";

  eng::ObjectRef panel;

  void ShowRateUS();
  void RateUs();
  void rateUsClose();

 protected:
  void onCreate() override { instance = this; }
  void onDisable() override;
};
