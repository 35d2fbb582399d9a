#pragma once
// Shared set-up for the levels tests, on the gameplay core's fixture (its engine, saved keys on
// the disk, cleared logs, inactive() and frames()): the game manager of the parking mode with
// its toast and reward panels, the HUD's control sets, the level manager with its panels and its
// cars (each with three camera views), levels made of parts, a destination zone, the remote
// ParkingLevel_time, and an ad manager on the stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "levels/level.h"
#include "levels/level_manager.h"
#include "levels/level_part.h"
#include "levels/levels_destination_point1.h"
#include "levels/register_levels_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "services/orvalle_data_manager.h"

namespace levels_testing {

using eng::Vec3;

class LevelsTest : public core_testing::CoreTest {
 protected:
  LevelsTest() {
    static const bool registered = [] {
      registerLevelsTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
  }

  static bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  static bool shown(const eng::ObjectRef& o) { return shown(o.get()); }
  static size_t loggedTimes(const std::string& event) {
    return eng::AnalyticsLog::instance().count(event);
  }

  // The remote record's ParkingLevel_time, as the remote game data would set it.
  void remoteLevelTime(int seconds) {
    eng::SceneObject* o = inactive("RemoteConfig");
    auto* data = o->addComponent<OrvalleDataManager>();
    data->_ServerGameData.ParkingLevel_time = seconds;
    o->setActive(true);
  }

  // The game manager of the parking mode with its toast, and the HUD's two control sets.
  void makeGameManager() {
    eng::SceneObject* o = inactive("GameManager");
    gm = o->addComponent<GameManager>();
    gm->isParkingMode = true;
    gm->QuestCompleteToast = panel("Toast");
    gm->loadingPanel = panel("Loading");
    o->setActive(true);
    eng::SceneObject* h = inactive("HUD");
    ui = h->addComponent<GameUI>();
    ui->panels.vehicleControl = panel("VehicleControl");
    ui->panels.playerControl = e.createObject("PlayerControl", h);
    h->setActive(true);
  }

  // A car of the level manager: a body on a box, tagged "Vehicle", with a drive status, hidden
  // until a part selects it, and its three camera views (hidden).
  eng::SceneObject* makeCar(const std::string& name, bool withBody = true) {
    eng::SceneObject* c = inactive(name);
    c->setTag("Vehicle");
    if (withBody) {
      auto* body = c->addComponent<eng::Rigidbody>();
      body->setUseGravity(false);
      auto* box = c->addComponent<eng::BoxCollider>();
      box->setSize(Vec3(2, 1.5f, 4));
      box->setCenter(Vec3(0, 0.75f, 0));
    }
    c->addComponent<eng::VehicleDriveStatus>();
    Vcam views;
    for (int i = 0; i < 3; ++i)
      views.Car_VCam.push_back(inactive(name + " View " + std::to_string(i)));
    cars.push_back(c);
    cams.push_back(views);
    return c;
  }

  // A level (inactive) whose parts are children configured by `parts`, one function each.
  Level* makeLevel(const std::string& name,
                   const std::vector<std::function<void(LevelPart&)>>& parts) {
    eng::SceneObject* o = inactive(name);
    Level* l = o->addComponent<Level>();
    for (size_t i = 0; i < parts.size(); ++i) {
      eng::SceneObject* p = inactive(name + " part " + std::to_string(i), o);
      LevelPart* part = p->addComponent<LevelPart>();
      parts[i](*part);
      l->questParts.push_back(p);
    }
    levels.push_back(l);
    return l;
  }
  // A destination part with car `car`, started at `start` (an object made for it).
  std::function<void(LevelPart&)> destination(int car = 0, const Vec3& start = Vec3(0)) {
    return [this, car, start](LevelPart& p) {
      p.levelType = LevelTypes::Destination;
      p.CurrentCarIndex = car;
      p.CarTransform = e.createObject("Start");
      p.CarTransform->transform().setPosition(start);
    };
  }
  // A cutscene part with a video of `length` seconds (not playing on its own).
  std::function<void(LevelPart&)> cutscene(float length = 4) {
    return [this, length](LevelPart& p) {
      p.levelType = LevelTypes::Cutscene;
      eng::SceneObject* v = inactive("Video");
      auto* video = v->addComponent<eng::VideoPlayer>();
      video->clip = "Cutscene";
      video->clipLength = length;
      p.videoPlayer = video;
    };
  }

  // The level manager with the levels and cars made so far and every panel, configured before
  // it is created; started by the frame that follows.
  LevelManager* makeLevelManager(const std::function<void(LevelManager&)>& configure = {}) {
    eng::SceneObject* o = inactive("LevelManager");
    lm = o->addComponent<LevelManager>();
    for (Level* l : levels) lm->Levels.push_back(&l->object());
    lm->Cars = cars;
    lm->VCam = cams;
    lm->LevelTimer = panel("LevelTimer");
    lm->countdownText = lm->LevelTimer->addComponent<eng::Text>();
    lm->TimesUpPanel = panel("TimesUp");
    for (int i = 0; i < 3; ++i) lm->FillStars.push_back(panel("Star " + std::to_string(i)));
    lm->ObstaclesCollisionPanel = panel("Obstacles");
    lm->ParkingLevelFillBarPanel = panel("FillBarPanel");
    lm->FillBar = lm->ParkingLevelFillBarPanel->addComponent<eng::Image>();
    lm->LevelCompleteRewardedPanel = panel("LevelComplete");
    lm->RewardedPanel = panel("Rewarded");
    lm->LevelFailedPanel = panel("LevelFailed");
    lm->cutscenePanel = panel("CutscenePanel");
    lm->skipButton = panel("Skip");
    lm->DisableInCutscene = {e.createObject("Traffic")};
    if (configure) configure(*lm);
    o->setActive(true);
    return lm;
  }

  // The game manager, the HUD and the level manager with `count` one-part levels (a destination
  // each, all on car 0), started.
  void makeScene(int count = 3) {
    makeGameManager();
    makeCar("Car");
    for (int i = 0; i < count; ++i) makeLevel("Level " + std::to_string(i), {destination()});
    makeLevelManager();
    frames(1);
  }

  // A level environment holding a destination zone (a trigger box 6 by 3 by 8) at `at`: a
  // template, copied by the part that names it.
  LevelsDestinationPoint1* makeZone(const Vec3& at) {
    eng::SceneObject* z = e.createTemplate("Zone");
    z->transform().setPosition(at);
    auto* box = z->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3(6, 3, 8));
    return z->addComponent<LevelsDestinationPoint1>();
  }

  Level* currentLevel() const { return lm ? lm->currentQuest.get() : nullptr; }

  GameManager* gm = nullptr;
  GameUI* ui = nullptr;
  LevelManager* lm = nullptr;
  std::vector<eng::ObjectRef> cars;
  std::vector<Vcam> cams;
  std::vector<Level*> levels;
};

}  // namespace levels_testing
