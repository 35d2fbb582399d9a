/*
 * onEnable starts a sequence that derives the image's alpha from the game time passed since the
 * hold, once a frame.
 */
#include "quests/quest_complete_toast.h"

#include <algorithm>

#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void QuestCompleteToast::describe(eng::TypeBuilder& t) {
  t.field("toastImage", &QuestCompleteToast::toastImage);
}

void QuestCompleteToast::onEnable() {
  if (eng::Image* image = toastImage.get()) image->color = eng::Color{1, 1, 1, 1};
  startSequence(fade());
}

eng::Sequence<> QuestCompleteToast::fade() {
  co_await eng::wait::seconds(kHold);
  const double start = engine().time().time();
  for (;;) {
    eng::Image* image = toastImage.get();
    if (!image) co_return;
    const float t = static_cast<float>(engine().time().time() - start);
    // Linear: 0.5 s into the fade alpha is 1 - 0.5 / 2 = 0.75. A last frame past 2 s is held at 0,
    // and the loop ends only after that 0 is written.
    image->color.a = std::max(0.0f, 1 - t / kFade);
    if (t >= kFade) break;
    co_await eng::wait::nextFrame();
  }
  showObject(toastImage, false);
}
