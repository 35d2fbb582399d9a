#pragma once
// The rate dialog after a level: offered until the player chooses to rate once (saved key
// "rateUS" = 1). Rating opens the game's store page (the "urls.store" setting) and, like
// closing, hands the flow back to the scene's game manager: RateDialogDone on the hub
// (base/game_events.h), which it hears as LevelComplete when rated and rateusClose when closed.
// With nobody listening the log says so.
// The rectangle banner comes back when the dialog goes.
//
// The latest one created is `instance`. Scene field: panel. Operations: ShowRateUS, RateUs,
// rateUsClose.
#include "base/saved_keys.h"
#include "platform/core/component.h"

class RateUsDialg : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<RateUsDialg> instance;
  static inline const IntKey& RateUsPrefs = SavedKeys::rateUS;

  eng::ObjectRef panel;

  void ShowRateUS();
  void RateUs();
  void rateUsClose();

 protected:
  void onCreate() override { instance = this; }
  void onDisable() override;
};
