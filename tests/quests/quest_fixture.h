#pragma once
// Shared set-up for the quest tests: an engine with the game's types, a saved-key store in a file
// of the test's own (keys are checked on the disk), the analytics log cleared, and builders for
// what a quest scene holds: the game manager with the route guidance beside it, the HUD with its
// get-in and get-out buttons, the quest manager, quests made of parts, the character, vehicles with
// their fittings, walkable ground and an ad manager on the ad stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "core/game_play_ui.h"
#include "core/game_ui.h"
#include "core/player_vehicles_controller.h"
#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "quests/find_and_draw_path.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/quest_part.h"
#include "quests/register_quests_types.h"
#include "services/ads_manager_wrapper.h"
#include "splines/register_spline_types.h"

namespace quest_testing {

using eng::Vec3;

enum class Mode { None, Gangster, Camper, Parking };

// On the gameplay core's fixture (its engine, saved keys on the disk, cleared logs, seeded random
// source, inactive() and frames()), with the spline and quest types added.
class QuestTest : public core_testing::CoreTest {
 protected:
  QuestTest() {
    static const bool registered = [] {
      eng::TypeRegistry& r = eng::TypeRegistry::global();
      TrelvoPro::registerSplineTypes(r);
      registerQuestsTypes(r);
      return true;
    }();
    (void)registered;
    eng::NavMeshBuildSettings s;
    s.buildThreads = 0;
    s.tilesPerFrame = 1000;
    e.system<eng::NavMesh>().setSettings(s);
  }

  eng::SceneObject* at(const std::string& name, const Vec3& p, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    o->transform().setPosition(p);
    return o;
  }
  // An inactive object with a trigger box of this size round it, for a zone component.
  eng::SceneObject* triggerZone(const std::string& name, const Vec3& size) {
    eng::SceneObject* o = inactive(name);
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(size);
    return o;
  }

  // ---- the world ----

  // Walkable ground, its top at y = 0, size x by z, and the mesh built on it now.
  void ground(float x = 80, float z = 80) {
    eng::SceneObject* o = at("Ground", Vec3(0, -0.5f, 0));
    o->addComponent<eng::BoxCollider>()->setSize(Vec3(x, 1, z));
    o->addComponent<eng::NavMeshSurface>();
    e.system<eng::NavMesh>().finishBuild();
  }

  // The character on foot: kinematic body and capsule, on-foot controller, tagged "Player".
  eng::SceneObject* character(const Vec3& p = Vec3(0)) {
    if (character_) return character_;
    character_ = inactive("Character");
    character_->setTag("Player");
    character_->transform().setPosition(p);
    auto* body = character_->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* capsule = character_->addComponent<eng::CapsuleCollider>();
    capsule->setCenter(Vec3(0, 0.9f, 0));
    character_->addComponent<eng::ThirdPersonController>();
    character_->setActive(true);
    return character_;
  }

  // A vehicle the player could drive: kinematic body and box tagged "Vehicle", drive status,
  // fittings with a door handle, a passenger door and seat, and an obstacle switched off (unless
  // withObstacle is false). It stands where it is put.
  eng::SceneObject* vehicle(const std::string& name, const Vec3& p, bool withObstacle = true) {
    eng::SceneObject* v = inactive(name);
    v->setTag("Vehicle");
    v->transform().setPosition(p);
    auto* body = v->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* box = v->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(2, 2, 5));
    box->setCenter(Vec3(0, 1, 0));
    v->addComponent<eng::VehicleController>();
    v->addComponent<eng::VehicleDriveStatus>();
    auto* fittings = v->addComponent<eng::CarComponents>();
    fittings->handleTrigger = at("DoorHandle", p + Vec3(-1.4f, 1, 1.5f), v);
    fittings->passengeEntryPoint = at("PassengerEntry", p + Vec3(1.8f, 0, 1.3f), v);
    fittings->passengerSitPoint = at("PassengerSeat", p + Vec3(0.45f, 0.95f, 1.3f), v);
    if (withObstacle) {
      auto* obstacle = v->addComponent<eng::NavMeshObstacle>();
      obstacle->size = Vec3(2.4f, 2.6f, 5.8f);
      obstacle->center = Vec3(0, 1.3f, 0);
      obstacle->setEnabled(false);
    }
    v->setActive(true);
    vehicles_.push_back(v);
    return v;
  }

  // The player now drives `v` (as the kit's enter sequence leaves it, the HUD showing the vehicle
  // controls), or walks (null).
  void drive(eng::SceneObject* v) {
    if (v) v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
    gm->SetActiveVehicle(v);
    if (v)
      ui->DisplayVehicleUI();
    else
      ui->DisplayPlayerUI();
  }

  // ---- the managers ----

  // The game manager (with the route guidance and the player's fleet on its object), the HUD and
  // the objective panel, configured before they are created. Started by the first frame.
  void makeManagers(Mode mode = Mode::Camper) {
    character();
    eng::SceneObject* o = inactive("GameManager");
    route = o->addComponent<FindAndDrawPath>();
    fleet = o->addComponent<PlayerVehiclesController>();
    for (eng::SceneObject* v : vehicles_) fleet->playerVehicles.push_back(v);
    gm = o->addComponent<GameManager>();
    gm->isGangsterMode = mode == Mode::Gangster;
    gm->isCamperMode = mode == Mode::Camper;
    gm->isParkingMode = mode == Mode::Parking;
    gm->thirdPersonController = character()->getComponent<eng::ThirdPersonController>();
    gm->QuestCompleteToast = panel("Toast");
    gm->LevelCompletePanel = panel("GM LevelComplete");
    gm->loadingPanel = panel("Loading");
    gm->TrafficeSpawner = e.createObject("Traffic");
    gm->controllerCamera = e.createObject("Player Camera");
    gm->parkingBarObject = panel("ParkingBar");
    gm->parkingFillBar = gm->parkingBarObject->addComponent<eng::Image>();
    line = e.createObject("Route Line")->addComponent<eng::LineRenderer>();
    route->lineWaypointRenderer = line;

    eng::SceneObject* h = inactive("HUD");
    ui = h->addComponent<GameUI>();
    ui->vehicleGetInBtn = e.createObject("GetIn", h)->addComponent<eng::Button>();
    ui->vehicleGetOutBtn = e.createObject("GetOut", h)->addComponent<eng::Button>();
    ui->panels.gameUI = e.createObject("GameUI", h);
    ui->panels.miniMap = e.createObject("MiniMap", h);
    ui->panels.vehicleControl = e.createObject("VehicleControl", h);
    ui->panels.playerControl = e.createObject("PlayerControl", h);
    ui->panels.getOutCar = panel("GetOutHint");
    ui->panels.destinationCompletionHint = panel("DestinationHint");
    ui->panels.destinationCompletionHintText =
        ui->panels.destinationCompletionHint->addComponent<eng::Text>();
    objective = h->addComponent<GamePlayUI>();
    objective->objectivePanel = panel("Objective");
    objective->objectiveText = objective->objectivePanel->addComponent<eng::Text>();
    h->setActive(true);
    o->setActive(true);
  }

  // The quest manager with these quests, configured before it is created.
  QuestManager* makeQuestManager(const std::vector<Quest*>& quests,
                                 const std::function<void(QuestManager&)>& configure = {}) {
    eng::SceneObject* o = inactive("QuestManager");
    qm = o->addComponent<QuestManager>();
    for (Quest* q : quests) qm->quests.push_back(&q->object());
    qm->questButtonPanel = panel("Call");
    qm->questStartButton =
        e.createObject("Accept", qm->questButtonPanel)->addComponent<eng::Button>();
    qm->questCountdownPanel = panel("Countdown");
    qm->questCountdownText = qm->questCountdownPanel->addComponent<eng::Text>();
    qm->objectiveHint = panel("Hint");
    qm->objectiveHintText = qm->objectiveHint->addComponent<eng::Text>();
    qm->LevelCompletePanel = panel("LevelComplete");
    qm->RewardedPanel = panel("Rewarded");
    qm->ModeSwitchPanel = panel("ModeSwitch");
    qm->cutscenePanel = panel("CutscenePanel");
    qm->skipButtonOld = panel("SkipOld");
    qm->skipButtonNew = panel("SkipNew");
    if (configure) configure(*qm);
    o->setActive(true);
    return qm;
  }

  // A quest (inactive) whose parts are children configured by `parts`, one function each.
  Quest* makeQuest(const std::string& name,
                   const std::vector<std::function<void(QuestPart&)>>& parts, int servingType = 0) {
    eng::SceneObject* o = inactive(name);
    Quest* q = o->addComponent<Quest>();
    q->ServingType = servingType;
    q->questObjective = name + " objective";
    for (size_t i = 0; i < parts.size(); ++i) {
      eng::SceneObject* p = inactive(name + " part " + std::to_string(i), o);
      QuestPart* part = p->addComponent<QuestPart>();
      part->objectiveHint = "hint " + std::to_string(i);
      parts[i](*part);
      q->questParts.push_back(p);
    }
    return q;
  }
  static std::function<void(QuestPart&)> ofType(QuestTypes t) {
    return [t](QuestPart& p) { p.questType = t; };
  }

  // Everything a quest scene has, one quest manager with these quests, started.
  void makeScene(const std::vector<Quest*>& quests, Mode mode = Mode::Camper) {
    makeManagers(mode);
    makeQuestManager(quests);
    frames(1);
  }

  // Starts quest 0 as accepting the call does.
  Quest* startFirstQuest() {
    qm->InitiateSpecificQuest();
    return qm->currentQuest.get();
  }

  // ---- reading ----

  static size_t loggedTimes(const std::string& event) {
    return eng::AnalyticsLog::instance().count(event);
  }
  static bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }

  GameManager* gm = nullptr;
  FindAndDrawPath* route = nullptr;
  PlayerVehiclesController* fleet = nullptr;
  eng::LineRenderer* line = nullptr;
  GameUI* ui = nullptr;
  GamePlayUI* objective = nullptr;
  QuestManager* qm = nullptr;

 private:
  eng::SceneObject* character_ = nullptr;
  std::vector<eng::SceneObject*> vehicles_;
};

// A van parked 40 m south of the origin and a quest of two plain parts under way, for the
// zones at the origin that the van is brought into.
class DeliveryTest : public QuestTest {
 protected:
  void SetUp() override {
    van = vehicle("Van", Vec3(0, 0, -40));
    quest = makeQuest("Q", {ofType(QuestTypes::Kill), ofType(QuestTypes::Kill)});
    makeScene({quest});
    startFirstQuest();
  }
  void bringIn(eng::SceneObject* o) {
    o->transform().setPosition(Vec3(0, 0, 0));
    frames(2);
  }

  eng::SceneObject* van = nullptr;
  Quest* quest = nullptr;
};

}  // namespace quest_testing
