/*
 * Runs two timed sequences side by side, one for the preloading and one for extra status lines,
 * both writing to the same text, while the per-frame update fills the slider. The main sequence
 * ends by asking for the next scene. That choice rests on the remote flow number and the saved
 * first-run key, and falls back to the main menu when the build lacks the scene.
 */
#include "shell/splash_script.h"

#include "base/saved_keys.h"
#include "base/scene_names.h"
#include "platform/core/async_load.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"
#include "services/review_handler.h"
#include "shell/scene_in_build.h"

void SplashScript::describe(eng::TypeBuilder& t) {
  using S = SplashScript;
  t.field("timepassStrings", &S::timepassStrings)
      .field("sld", &S::sld)
      .field("timedWaitForAppOpen", &S::timedWaitForAppOpen)
      .atLeast(0)
      .field("haveOpenTimeCompleted", &S::haveOpenTimeCompleted)
      .state("sceneAsked", &S::sceneAsked)
      .op("LoadScenesAccordingToFlow", &S::LoadScenesAccordingToFlow);
}

void SplashScript::onStart() {
  startSequence(Loading());
}

void SplashScript::onUpdate() {
  // At 60 frames a second each frame adds about 0.0011, so some 900 frames fill a bar that runs
  // from 0 to 1.
  if (eng::Slider* s = sld.get()) s->setValue(s->value() + engine().time().delta() / 15.0f);
}

void SplashScript::status(const char* text) {
  if (eng::Text* t = timepassStrings.get()) t->text = text;
}

eng::TimedSequence<> SplashScript::Loading() {
  // The waits below count game seconds, so a time scale of 0 left by an earlier scene would hold
  // the sequence here for good.
  engine().time().setTimeScale(1);
  startSequence(StatusTexts());
  status("GENERATING ENVIORNMENT");
  co_await eng::wait::seconds(3);
  status("LOADING VEHICLES");
  co_await eng::wait::seconds(5);
  status("INITIALIZING NPCS");
  co_await eng::wait::seconds(3);
  AdCalls& ads = adCalls();
  ads.LoadRewardedH();
  ads.LoadRewardedM();
  co_await eng::wait::seconds(2);
  adCalls().LoadHRewardedInterstitial();
  adCalls().LoadMRewardedInterstitial();
  co_await eng::wait::seconds(2);
  adCalls().LoadRewardedL();
  adCalls().LoadLRewardedInterstitial();
  status("GENERATING QUESTS");
  co_await eng::wait::seconds(3);
  adCalls().LoadInterstitialH();
  adCalls().LoadInterstitialM();
  adCalls().LoadInterstitialL();
  if (ReviewHandler* review = ReviewHandler::instance.get()) review->RequestFlowOperation();
  co_await eng::wait::seconds(1);
  // The load is asynchronous, so this sequence can still write its last line after asking for it.
  LoadScenesAccordingToFlow(OrvalleDataManager::current().GameFlowType);
  status("CAMPER VAN READY TO START");
  co_await eng::wait::seconds(1);
}

eng::TimedSequence<> SplashScript::StatusTexts() {
  // Both operands are whole numbers, so the division drops the remainder before the cast: 15 gives
  // steps of 5 s, 16 also gives 5, and 2 gives 0.
  const float step = static_cast<float>(timedWaitForAppOpen / 3);
  co_await eng::wait::seconds(step);
  status("LOCATING RESOURCES");
  co_await eng::wait::seconds(step);
  status("UPDATING USER INTERFACE");
  co_await eng::wait::seconds(step);
  status("WAITING FOR RESOURCES");
}

std::string SplashScript::sceneForFlow(int flowType) {
  const bool newPlayer = SavedKeys::FirstRun.get() == 0;
  // The menu is the starting value, so an unknown flow number needs no case of its own.
  std::string_view scene = SceneNames::MainMenu;
  if (newPlayer && flowType == 3) scene = SceneNames::CamperVanMode;
  if (newPlayer && flowType == 4) scene = SceneNames::ParkingMode;
  if (newPlayer && flowType == 5) scene = SceneNames::Gameplay;
  return std::string(scene);
}

void SplashScript::LoadScenesAccordingToFlow(int flowType) {
  std::string scene = sceneForFlow(flowType);
  if (!sceneInBuild(engine(), scene)) {
    eng::Log::warning("SplashScript: " + scene + " is not in the build; opening " +
                      std::string(SceneNames::MainMenu) + " instead");
    scene = std::string(SceneNames::MainMenu);
  }
  // Recorded after the fallback, so the state names the scene really asked for, not the one the
  // flow chose.
  sceneAsked_ = scene;
  engine().loadSceneAsync(scene);
}
