#include "core/success.h"

#include "base/level_numbers.h"
#include "base/parking_guide.h"
#include "base/saved_keys.h"
#include "base/scene_names.h"
#include "base/show_object.h"
#include "core/game_play_ui.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/ad_calls.h"

void Success::describe(eng::TypeBuilder& t) {
  t.field("manager", &Success::manager)
      .field("garageName", &Success::garageName)
      .field("vehicleType", &Success::vehicleType)
      .field("levelEndingParticles", &Success::levelEndingParticles)
      .field("RateUsDialog", &Success::RateUsDialog)
      .op("Continue", &Success::Continue)
      .op("LoadNextLevelScene", &Success::LoadNextLevelScene)
      .op("Retry", &Success::Retry)
      .op("Exit", &Success::Exit)
      .op("ActiveHelper", &Success::ActiveHelper);
}

void Success::onCreate() {
  instance = this;
}

const ParkingGuide* Success::guide() const {
  eng::SceneObject* parking = manager.get();
  return parking ? parking->getComponent<ParkingGuide>() : nullptr;
}

void Success::Continue() {
  const int level = SavedKeys::LevelNum.get();
  if (level > 3 && SavedKeys::rateUS.get() != 1) showObject(RateUsDialog, true);
  if (level % 2 != 0) adCalls().ShowBestInterstitial({});
  if (GamePlayUI* ui = GamePlayUI::instance.get()) showObject(ui->unlockPanel, true);
  if (vehicleType != VehicleType::Car) return;
  // The bay level's finish has moved "LevelNum" on already; a second step would skip a level.
  const ParkingGuide* parking = guide();
  const bool advanced = parking && parking->levelNumberAdvanced();
  const int next = advanced ? level : level_numbers::next(level);
  // The older levels run 0 to 19 and start over after the last; a saved level outside them (no
  // build writes one) starts over too, rather than counting on from it or overflowing.
  if (level < 0 || level > (advanced ? 20 : 19))
    eng::Log::warning("Success: saved LevelNum " + std::to_string(level) +
                      " is none of the levels 0 to 19; the next is level 0");
  SavedKeys::LevelNum.set(level < 0 || next >= 20 ? 0 : next);
}

void Success::LoadNextLevelScene() {
  engine().loadScene(garageName);
}

void Success::Retry(const std::string&) {
  engine().loadScene(engine().activeScene().name);
}

void Success::Exit(const std::string&) {
  adCalls().HideSmartBanner();
  engine().loadScene(std::string(SceneNames::MainMenu));
}

void Success::ActiveHelper() {
  const ParkingGuide* parking = guide();
  eng::SceneObject* arrow = parking ? parking->guideArrow() : nullptr;
  if (arrow) arrow->setActive(!arrow->activeSelf());
}
