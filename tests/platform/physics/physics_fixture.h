#pragma once
// Shared set-up for the physics tests: a fresh engine, helpers to make bodies and colliders, and
// a component that records every trigger and collision event with the fixed step it came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/platform_types.h"

namespace physics_test {

using eng::Vec3;

struct Event {
  std::string kind;   // "TriggerEnter", "CollisionStay", ...
  std::string other;  // name of the other collider's object
  int step;
  eng::Collision collision;  // collision events only
};

// Records what its object receives. `step` points at the fixture's step counter.
class Recorder : public eng::Component {
 public:
  std::vector<Event> events;
  const int* step = nullptr;

  int count(const std::string& kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
  }
  // Step of the first event of a kind, or -1.
  int firstStep(const std::string& kind) const {
    for (const Event& e : events)
      if (e.kind == kind) return e.step;
    return -1;
  }
  const Event* first(const std::string& kind) const {
    for (const Event& e : events)
      if (e.kind == kind) return &e;
    return nullptr;
  }

 protected:
  void onTriggerEnter(eng::Collider& c) override { add("TriggerEnter", c); }
  void onTriggerStay(eng::Collider& c) override { add("TriggerStay", c); }
  void onTriggerExit(eng::Collider& c) override { add("TriggerExit", c); }
  void onCollisionEnter(const eng::Collision& c) override { add("CollisionEnter", c); }
  void onCollisionStay(const eng::Collision& c) override { add("CollisionStay", c); }
  void onCollisionExit(const eng::Collision& c) override { add("CollisionExit", c); }

 private:
  void add(const char* kind, eng::Collider& c) {
    events.push_back({kind, c.object().name(), *step, {}});
  }
  void add(const char* kind, const eng::Collision& c) {
    events.push_back({kind, c.object->name(), *step, c});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    eng::random().seed(1);
    eng::Log::clear();
  }

  eng::PhysicsWorld& world() { return e.system<eng::PhysicsWorld>(); }

  // One frame of one fixed step (0.02 s).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++stepNo;
      e.step(0.02f);
    }
  }

  eng::SceneObject* make(const std::string& name, const Vec3& pos,
                         eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    o->transform().setPosition(pos);
    return o;
  }
  eng::BoxCollider* box(eng::SceneObject* o, const Vec3& size, bool trigger = false) {
    auto* c = o->addComponent<eng::BoxCollider>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    return c;
  }
  eng::SphereCollider* sphere(eng::SceneObject* o, float radius, bool trigger = false) {
    auto* c = o->addComponent<eng::SphereCollider>();
    c->setRadius(radius);
    c->setIsTrigger(trigger);
    return c;
  }
  eng::Rigidbody* body(eng::SceneObject* o, bool kinematic = false) {
    auto* rb = o->addComponent<eng::Rigidbody>();
    rb->setIsKinematic(kinematic);
    return rb;
  }
  Recorder* recorder(eng::SceneObject* o) {
    auto* r = o->addComponent<Recorder>();
    r->step = &stepNo;
    return r;
  }

  eng::Engine e;
  int stepNo = 0;
};

// Along +x from the origin: a trigger pad at x = 2 (layer 0), a crate body without gravity at
// x = 5 (layer 3), a wall at x = 10 (layer 8). Faces towards the origin: pad 1.5, crate 4.5,
// wall 9.5. What rays and shape casts are aimed through.
class QueryLine : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    pad = make("Pad", Vec3(2, 0, 0));
    box(pad, Vec3(1), true);
    crate = make("Crate", Vec3(5, 0, 0));
    crate->setLayer(3);
    crateBody = body(crate);
    crateBody->setUseGravity(false);
    box(crate, Vec3(1));
    wall = make("Wall", Vec3(10, 0, 0));
    wall->setLayer(8);
    box(wall, Vec3(1, 10, 10));
  }
  eng::SceneObject *pad, *crate, *wall;
  eng::Rigidbody* crateBody;
};

}  // namespace physics_test
