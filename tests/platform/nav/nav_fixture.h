#pragma once
// A fresh engine per test and helpers to lay out a small walkable world: ground, buildings that
// are solid to walkers, obstacles and agents. Builds run on the calling thread unless a test asks
// for the worker, so what a test sees does not depend on thread timing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/platform_types.h"

namespace nav_test {

using eng::Vec3;

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    eng::Log::clear();
    eng::NavMeshBuildSettings s;
    s.buildThreads = 0;
    s.tilesPerFrame = 1000;
    nav().setSettings(s);
  }

 public:
  eng::NavMesh& nav() { return e.system<eng::NavMesh>(); }

  // A flat box whose top face is at y = 0, centred on the origin: size x by z metres.
  eng::SceneObject* ground(float x, float z, int area = eng::kNavAreaWalkable) {
    return solid("Ground", Vec3(0, -0.5f, 0), Vec3(x, 1, z), area);
  }
  // A box standing on the ground, its footprint centred on (x, z).
  eng::SceneObject* building(const std::string& name, float x, float z, const Vec3& size) {
    return solid(name, Vec3(x, size.y * 0.5f, z), size, eng::kNavAreaNotWalkable);
  }
  eng::SceneObject* solid(const std::string& name, const Vec3& pos, const Vec3& size, int area) {
    eng::SceneObject* o = e.createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<eng::BoxCollider>()->setSize(size);
    o->addComponent<eng::NavMeshSurface>()->area = area;
    return o;
  }
  eng::NavMeshObstacle* obstacle(const std::string& name, const Vec3& pos, const Vec3& size) {
    eng::SceneObject* o = e.createObject(name);
    o->transform().setPosition(pos);
    auto* ob = o->addComponent<eng::NavMeshObstacle>();
    ob->size = size;
    return ob;
  }
  eng::NavMeshAgent* agent(const std::string& name, const Vec3& pos) {
    eng::SceneObject* o = e.createObject(name);
    o->transform().setPosition(pos);
    return o->addComponent<eng::NavMeshAgent>();
  }

  // One frame of 1/50 s (one fixed step).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) e.step(0.02f);
  }
  // Builds what the scene holds now, cuts the obstacles and places the agents.
  void build() { nav().finishBuild(); }

  eng::NavMeshPath path(const Vec3& from, const Vec3& to) {
    eng::NavMeshPath p;
    nav().calculatePath(from, to, p);
    return p;
  }

  eng::Engine e;
};

}  // namespace nav_test
