// Physics fields written from scene data, from template overrides and from scripts reach the
// simulation through the components' setters: a ball made kinematic stops falling.
#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

class PhysicsFields : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    write("Balls.json", R"({
      "templates": [{"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.5},
                                                    {"type": "Rigidbody", "mass": 2}]}],
      "objects": [
        {"template": "#Ball", "name": "Falling", "position": [0, 10, 0]},
        {"template": "#Ball", "name": "Held", "position": [3, 10, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Pinned", "position": [6, 10, 0],
         "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"template": "#Ball", "name": "Floating", "position": [9, 10, 0],
         "components": [{"type": "Rigidbody", "useGravity": false}]}
      ]})");
    useScenes({"Balls"});
    e.loadSceneNow("Balls");
  }
  float height(const char* path) { return e.findPath(path)->transform().position().y; }
  void set(const char* path, const char* field, const char* json) {
    SceneObject* o = e.findPath(path);
    writeField(*o, field, DataView::parse(json, "script"), nullptr);
  }
};

TEST_F(PhysicsFields, KinematicFromDataFromAnOverrideAndFromAScriptHoldsTheBody) {
  e.advance(25, 0.02f);  // half a second
  EXPECT_LT(height("/Falling"), 9.0f);
  EXPECT_FLOAT_EQ(height("/Held"), 10.0f) << "made kinematic by the instance's override";
  EXPECT_FLOAT_EQ(height("/Pinned"), 10.0f) << "made kinematic in its own entry";
  EXPECT_FLOAT_EQ(height("/Floating"), 10.0f) << "gravity switched off in data";

  // A script write goes through the setter: the falling ball stops at once, the held one falls.
  set("/Falling", "Rigidbody.isKinematic", "true");
  set("/Held", "Rigidbody.isKinematic", "false");
  const float stopped = height("/Falling");
  e.advance(25, 0.02f);
  EXPECT_FLOAT_EQ(height("/Falling"), stopped);
  EXPECT_LT(height("/Held"), 9.0f);
  EXPECT_EQ(readField(*e.findPath("/Falling"), "Rigidbody.velocity"), "[0,0,0]");
  EXPECT_EQ(readField(*e.findPath("/Falling"), "Rigidbody.isKinematic"), "true");

  // A radius written by a script reaches the collider's shape: the ball now rests 2 m up.
  set("/Pinned", "SphereCollider.radius", "2");
  EXPECT_FLOAT_EQ(e.findPath("/Pinned")->getComponent<SphereCollider>()->radius(), 2.0f);
  EXPECT_THROW(set("/Pinned", "SphereCollider.radius", "-1"), DataError);
  EXPECT_FLOAT_EQ(e.findPath("/Pinned")->getComponent<SphereCollider>()->radius(), 2.0f);
}

TEST_F(PhysicsFields, ATemplateCopyKeepsTheKinematicFlagItWasGiven) {
  SceneObject* copy = e.instantiate(*e.findPath("/Held"), Vec3(20, 10, 0), identityQuat());
  e.advance(25, 0.02f);
  EXPECT_TRUE(copy->getComponent<Rigidbody>()->isKinematic());
  EXPECT_FLOAT_EQ(copy->transform().position().y, 10.0f);
}

}  // namespace
}  // namespace eng::testing
