// The descriptions of the reward hook and its display, which have no behaviour to speak of.
#include "garage/reward_panel.h"
#include "garage/reward_progression.h"

void RewardPanel::describe(eng::TypeBuilder& t) {
  t.field("rewardImages", &RewardPanel::rewardImages)
      .field("rewardNo", &RewardPanel::rewardNo)
      .field("descriptionText", &RewardPanel::descriptionText);
}

void RewardProgression::describe(eng::TypeBuilder& t) {
  t.state("CheckAnyRewardProgression", &RewardProgression::CheckAnyRewardProgression);
}
