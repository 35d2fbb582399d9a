#pragma once
// Shared set-up for the parking tests, on the levels fixture (the gameplay core's engine, saved
// keys on the disk, cleared logs; the level manager's builders): the game types of this folder,
// a bay level's manager on an object tagged "Manager" with its menus and texts, the player's
// vehicle (tagged "Player", a body on a box, with "Front" and "Back" markers), and trigger boxes.
#include <gtest/gtest.h>

#include <string>

#include "levels/levels_fixture.h"
#include "parking/parking_manager.h"
#include "parking/register_parking_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "quests/register_quests_types.h"
#include "splines/register_spline_types.h"

namespace parking_testing {

using eng::Vec3;

class ParkingTest : public levels_testing::LevelsTest {
 protected:
  ParkingTest() {
    static const bool registered = [] {
      eng::TypeRegistry& r = eng::TypeRegistry::global();
      TrelvoPro::registerSplineTypes(r);
      registerQuestsTypes(r);
      registerParkingTypes(r);
      return true;
    }();
    (void)registered;
  }

  static eng::Text* textOn(eng::SceneObject* o) { return o->addComponent<eng::Text>(); }

  // The bay level's manager on an object tagged "Manager", with every menu and text it writes;
  // `configure` runs before it is created.
  ParkingManager* makeBayManager(const std::function<void(ParkingManager&)>& configure = {}) {
    eng::SceneObject* o = inactive("Bay Manager");
    o->setTag("Manager");
    bay = o->addComponent<ParkingManager>();
    bay->FinishMenu = panel("Finish Menu");
    bay->FailedMenu = panel("Failed Menu");
    bay->Controller = e.createObject("Controls");
    bay->steeringWheel = e.createObject("Wheel");
    bay->ParkingFillBar = panel("Fill Bar");
    bay->parkingFillImage = bay->ParkingFillBar->addComponent<eng::Image>();
    bay->parkingFillImage->setFillAmount(0);
    bay->CountDownText = textOn(panel("Count Down"));
    bay->CollistionCountText = textOn(e.createObject("Collisions"));
    bay->finishScoreText = textOn(e.createObject("Finish Score"));
    bay->finishCollisionScoreText = textOn(e.createObject("Collision Score"));
    bay->totalScoreAtSuccess = textOn(e.createObject("Total Success"));
    bay->totalScoreAtFailed = textOn(e.createObject("Total Failed"));
    bay->bestTime = textOn(e.createObject("Best Time"));
    bay->currentTime = textOn(e.createObject("Current Time"));
    bay->ParkRenderer = e.createObject("Bay Marking")->addComponent<eng::MeshRenderer>();
    bay->TimeDownMenu = panel("Time Down Menu");
    if (configure) configure(*bay);
    o->setActive(true);
    return bay;
  }

  // Every corner and the front marker set: the vehicle counts as parked.
  void parkIt(bool on = true) {
    bay->t0 = bay->t1 = bay->t2 = bay->t3 = on;
    bay->tFront = on;
  }

  // The player's vehicle: a body (no gravity) on a box 2 x 1.5 x 4 tagged "Player", with small
  // marker boxes tagged "Front" and "Back" at its ends.
  eng::SceneObject* makePlayerVehicle(const Vec3& at = Vec3(0)) {
    eng::SceneObject* v = inactive("Player Car");
    v->setTag("Player");
    v->transform().setPosition(at);
    auto* body = v->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    auto* box = v->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(2, 1.5f, 4));
    box->setCenter(Vec3(0, 0.75f, 0));
    for (const char* end : {"Front", "Back"}) {
      eng::SceneObject* marker = e.createObject(end, v);
      marker->setTag(end);
      marker->transform().setLocalPosition(Vec3(0, 0.75f, end[0] == 'F' ? 1.8f : -1.8f));
      marker->addComponent<eng::BoxCollider>()->setSize(Vec3(0.4f, 0.4f, 0.4f));
    }
    v->setActive(true);
    return v;
  }

  // A trigger box (inactive, for a component to be added) of this size at `at`.
  eng::SceneObject* triggerBox(const std::string& name, const Vec3& at, const Vec3& size) {
    eng::SceneObject* o = inactive(name);
    o->transform().setPosition(at);
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(size);
    return o;
  }
  // A solid box (inactive) of this size at `at`.
  eng::SceneObject* solidBox(const std::string& name, const Vec3& at, const Vec3& size) {
    eng::SceneObject* o = inactive(name);
    o->transform().setPosition(at);
    o->addComponent<eng::BoxCollider>()->setSize(size);
    return o;
  }

  ParkingManager* bay = nullptr;
};

}  // namespace parking_testing
