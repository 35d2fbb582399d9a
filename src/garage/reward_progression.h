#pragma once
// The hook for progression rewards. The game has none: CheckAnyRewardProgression always answers
// false, so whoever asks before showing a finish menu shows it at once.
//
// `instance` is the one created last. No fields.
// Hooks: onCreate.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class RewardProgression : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<RewardProgression> instance;

  bool CheckAnyRewardProgression() const { return false; }

 protected:
  void onCreate() override { instance = this; }
};
