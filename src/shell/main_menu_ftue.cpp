/*
 * Leads the player through the hints by moving one highlight image from button to button. onStart
 * starts the first Hint, which places the highlight, listens for its click and starts Animate. The
 * click hides the panel and calls clickStep, which picks the next Hint from tutorialButtonCounter.
 * animation_ keeps the running pulse so that it can be stopped when the next one starts or the
 * hints end.
 */
#include "shell/main_menu_ftue.h"

#include <algorithm>

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

void MainMenuFTUE::describe(eng::TypeBuilder& t) {
  using F = MainMenuFTUE;
  t.field("Joystick", &F::Joystick)
      .field("PunchBtn", &F::PunchBtn)
      .field("KickBtn", &F::KickBtn)
      .field("JumpBtn", &F::JumpBtn)
      .field("DefendBtn", &F::DefendBtn)
      .field("tutorialImage", &F::tutorialImage)
      .field("tutorialText", &F::tutorialText)
      .field("tutorialPanel", &F::tutorialPanel)
      .field("MainCanvas", &F::MainCanvas)
      .field("MainCam", &F::MainCam)
      .field("EventSystems", &F::EventSystems)
      .field("tutorialButtonCounter", &F::tutorialButtonCounter)
      .field("isClicked", &F::isClicked);
}

void MainMenuFTUE::onStart() {
  if (SavedKeys::MainMenuFTUCompleted.get() != 0) return;
  showObject(tutorialPanel, true);
  if (eng::Canvas* c = MainCanvas.get()) {
    c->renderMode = eng::CanvasRenderMode::ScreenCamera;
    c->planeDistance = 1;
    c->worldCamera = MainCam;
  }
  startSequence(Hint("Tap to Use Joystick", Joystick));
}

// The text and the target are taken by value because the sequence goes on after its caller has
// returned; a reference to the caller's temporary string would dangle after the first wait.
eng::TimedSequence<> MainMenuFTUE::Hint(std::string text, eng::Ref<eng::RectLayout> target) {
  showObject(EventSystems, false);
  co_await eng::wait::seconds(0.3f);
  showObject(EventSystems, true);
  showObject(tutorialText, false);
  if (eng::Text* t = tutorialText.get()) t->text = text;
  eng::Image* highlight = tutorialImage.get();
  eng::RectLayout* to = target.get();
  // Taps are already on again here, so a missing highlight or target ends the hint without leaving
  // the input off.
  if (!highlight || !to) co_return;
  if (auto* rect = highlight->object().getComponent<eng::RectLayout>()) {
    rect->anchorMin = to->anchorMin;
    rect->anchorMax = to->anchorMax;
    rect->pivot = to->pivot;
    rect->anchoredPosition = to->anchoredPosition;
    rect->sizeDelta = to->sizeDelta;
  }
  eng::Button* button = highlight->object().getComponent<eng::Button>();
  if (to->object().name() != "Storybutton") {
    if (const auto* under = to->object().getComponent<eng::Button>(); under && button)
      button->onClick = under->onClick;
    if (const auto* look = to->object().getComponent<eng::Image>())
      highlight->sprite = look->sprite;
  }
  if (button) {
    // The listener holds a Ref and tests it, because the button may still be clicked after this
    // component is gone.
    const eng::Ref<MainMenuFTUE> self(this);
    button->addListener([self] {
      if (!self) return;
      showObject(self->tutorialPanel, false);
      self->clickStep();
    });
  }
  showObject(tutorialPanel, true);
  // The pulse of the hint before must stop first, or two sequences would set the scale of the same
  // image.
  stopSequence(animation_);
  animation_ = startSequence(Animate());
}

// The highlight comes in, then pulses for as long as the hint is up.
eng::TimedSequence<> MainMenuFTUE::Animate() {
  eng::Image* highlight = tutorialImage.get();
  if (!highlight) co_return;
  // The image is looked up again through this Ref on each scale step, since it may be destroyed
  // between frames.
  const eng::Ref<eng::Image> image(highlight);
  co_await eng::wait::seconds(0.3f);
  showObject(tutorialText, true);
  const auto scaleTo = [image](float s) {
    if (eng::Image* i = image.get()) i->object().transform().setLocalScale(eng::Vec3(s, s, 0));
  };
  for (float t = 0; t < 0.3f; t += engine().time().delta()) {
    scaleTo(std::min(1.0f, t / 0.3f));
    co_await eng::wait::nextFrame();
  }
  scaleTo(1);
  for (int half = 0; half < 10000; ++half) {
    // Even halves grow and odd halves shrink: in half 0, t = 0.6 gives 1 + 0.2 * 0.6 / 1.2 = 1.1;
    // in half 1 the same t gives 1.1 on the way down.
    const float from = half % 2 == 0 ? 1.0f : 1.2f, to = half % 2 == 0 ? 1.2f : 1.0f;
    for (float t = 0; t < 1.2f; t += engine().time().delta()) {
      scaleTo(from + (to - from) * t / 1.2f);
      co_await eng::wait::nextFrame();
    }
  }
}

eng::TimedSequence<> MainMenuFTUE::ClearClick() {
  co_await eng::wait::seconds(0.8f);
  isClicked = false;
}

void MainMenuFTUE::clickStep() {
  if (isClicked) return;
  isClicked = true;
  startSequence(ClearClick());
  // The joystick hint runs at count 0, so its tap raises the counter to 1 and brings up the punch
  // hint.
  switch (++tutorialButtonCounter) {
    case 1:
      startSequence(Hint("Punch", PunchBtn));
      break;
    case 2:
      startSequence(Hint("This Button Is For Kick", KickBtn));
      break;
    case 3:
      startSequence(Hint("This Button Is For Jump", JumpBtn));
      break;
    case 4:
      startSequence(Hint("This Button Is To Defend Yourself", DefendBtn));
      break;
    case 5:
      eng::Log::info("Here in FTUE");
      stopSequence(animation_);
      if (eng::Canvas* c = MainCanvas.get()) c->renderMode = eng::CanvasRenderMode::ScreenOverlay;
      break;
    default:
      break;
  }
  SavedKeys::MainMenuFTUCompleted.set(1);
}
