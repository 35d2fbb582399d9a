#pragma once
// Shared set-up for the traffic and people tests: the gameplay core's fixture (engine, saved
// keys, logs, seeded random source) with the spline and traffic types, a game manager whose
// ActivePlayer is the player, the player on foot or in a vehicle, walkable ground with its mesh
// built at once, and the waypoints, cars and people the components live on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "ai/character_navigation_controller.h"
#include "ai/register_ai_types.h"
#include "ai/way_point.h"
#include "ai/way_point_navigator.h"
#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "splines/register_spline_types.h"

namespace ai_testing {

using eng::Vec3;

class AiTest : public core_testing::CoreTest {
 protected:
  AiTest() {
    static const bool registered = [] {
      eng::TypeRegistry& r = eng::TypeRegistry::global();
      TrelvoPro::registerSplineTypes(r);
      registerAiTypes(r);
      return true;
    }();
    (void)registered;
    eng::NavMeshBuildSettings s;
    s.buildThreads = 0;
    s.tilesPerFrame = 1000;
    e.system<eng::NavMesh>().setSettings(s);
    eng::SceneObject* o = inactive("GameManager");
    gm = o->addComponent<GameManager>();
    o->setActive(true);
  }

  eng::SceneObject* at(const std::string& name, const Vec3& p, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    o->transform().setPosition(p);
    return o;
  }
  // A component configured before it is created, as scene data does it.
  template <class T>
  T* make(eng::SceneObject* o, const std::function<void(T&)>& set = {}) {
    const bool was = o->activeSelf();
    o->setActive(false);
    T* c = o->addComponent<T>();
    if (set) set(*c);
    o->setActive(was);
    return c;
  }

  // Walkable ground, its top at y = 0, and the mesh built on it now.
  void ground(float x = 120, float z = 120) {
    eng::SceneObject* o = at("Ground", Vec3(0, -0.5f, 0));
    o->addComponent<eng::BoxCollider>()->setSize(Vec3(x, 1, z));
    o->addComponent<eng::NavMeshSurface>();
    e.system<eng::NavMesh>().finishBuild();
  }

  // The character on foot: a kinematic body and capsule tagged "Player", what the player
  // controls (the game manager's ActivePlayer).
  eng::SceneObject* player(const Vec3& p) {
    eng::SceneObject* c = inactive("Character");
    c->setTag("Player");
    c->transform().setPosition(p);
    auto* body = c->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    c->addComponent<eng::CapsuleCollider>()->setCenter(Vec3(0, 0.9f, 0));
    c->setActive(true);
    gm->ActivePlayer = c;
    return c;
  }
  // The player's vehicle, driven (ActivePlayer), tagged "Vehicle" as the game's vehicles are:
  // a free body with a box, no gravity, so it goes where it is pushed.
  eng::SceneObject* playerVehicle(const Vec3& p) {
    eng::SceneObject* v = inactive("Van");
    v->setTag("Vehicle");
    v->transform().setPosition(p);
    auto* body = v->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setMass(1500);
    auto* box = v->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(2, 2, 5));
    box->setCenter(Vec3(0, 1, 0));
    v->setActive(true);
    gm->ActivePlayer = v;
    return v;
  }

  // Waypoints in a chain under `parent`, each with its trigger (4 m square), facing +Z.
  std::vector<WayPoint*> chain(const std::vector<Vec3>& points, eng::SceneObject* parent = nullptr,
                               bool closed = false) {
    std::vector<WayPoint*> out;
    for (size_t i = 0; i < points.size(); ++i) {
      eng::SceneObject* o = inactive("WP" + std::to_string(i), parent);
      o->transform().setPosition(points[i]);
      auto* box = o->addComponent<eng::BoxCollider>();
      box->setIsTrigger(true);
      box->setSize(Vec3(4, 2, 4));
      box->setCenter(Vec3(0, 1, 0));
      auto* wp = o->addComponent<WayPoint>();
      wp->Width = 0;
      out.push_back(wp);
    }
    for (size_t i = 0; i < out.size(); ++i) {
      if (i + 1 < out.size()) out[i]->NextWayPoint = out[i + 1];
      if (i > 0) out[i]->PreviousWayPoint = out[i - 1];
    }
    if (closed && out.size() > 1) {
      out.back()->NextWayPoint = out.front();
      out.front()->PreviousWayPoint = out.back();
    }
    for (WayPoint* wp : out) wp->object().setActive(true);
    return out;
  }

  // A waypoint walker: a light controller and a navigator starting at `start`.
  eng::SceneObject* walker(const std::string& name, WayPoint* start, float speed = 4) {
    eng::SceneObject* o = inactive(name);
    o->transform().setPosition(start ? start->transform().position() : Vec3(0));
    auto* c = o->addComponent<CharacterNavigationController>();
    c->MovementSpeed = speed;
    c->StartingSpeed = speed;
    c->StopDistance = 0.5f;
    c->RotationSpeed = 3600;
    o->addComponent<WayPointNavigator>()->CurrentWayPoint = start;
    o->setActive(true);
    return o;
  }

  GameManager* gm = nullptr;
};

}  // namespace ai_testing
