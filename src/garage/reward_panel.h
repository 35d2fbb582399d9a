#pragma once
// The display of a progression reward: its pictures, its number and its description. It has no
// behaviour of its own (RewardProgression has no rewards to give).
//
// Scene fields: rewardImages, rewardNo, descriptionText.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class RewardPanel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> rewardImages;
  int rewardNo = 0;
  eng::Ref<eng::Text> descriptionText;
};
