#pragma once
// The quest-complete toast the game manager shows: each time it is shown the image turns opaque
// white, holds for 1 s, fades out over 2 s (game time) and its object hides.
// Hooks: onEnable. Scene fields: toastImage.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"

class QuestCompleteToast : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kHold = 1;
  static constexpr float kFade = 2;

  eng::Ref<eng::Image> toastImage;

 protected:
  void onEnable() override;

 private:
  eng::Sequence<> fade();
};
