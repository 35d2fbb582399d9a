#pragma once
// The reward chest of the prompt after a quest: three buttons, index 0 opens at once, 1 and 2
// only once a rewarded video has paid (no video, no chest). Opening sets RewardRecieved, hides the
// pressed button, shows the effects and the open chest, and after 1 s of real time (it runs while
// the game is paused) reveals a picture drawn from `sprites` (none when the list is empty). The
// chest grants nothing else.
//
// One concern of the scene's game manager, which holds the chest as a part and names its fields
// and operations in its own data (RewardButton1, sprites, GetRandomRewardFromChest, ...).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"

class RewardChest {
 public:
  eng::ObjectRef RewardButton1, RewardButton2, RewardButton3, RewardEffects, RewardEffectsCam;
  eng::ObjectRef ChestLocked, ChestUnlocked;
  eng::Ref<eng::Image> RewardImage;
  std::vector<std::string> sprites;  // sprite names the chest may reveal
  bool RewardRecieved = false;

  // GetRandomRewardFromChest: the reveal runs on `host` (the game manager), and an ad that pays
  // after the host is gone opens nothing.
  void openChest(eng::Component& host, int buttonIndex);
  // Back to a locked chest, as before any reveal (the prompt was dismissed).
  void relock();

 private:
  eng::Sequence<> reveal(int buttonIndex);
};
