// A body of several colliders is inside a trigger once: from its first collider's entry to its
// last one's exit, whatever the order; a collider that goes away inside stops counting.
#include "platform/physics/bodies_inside.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"

namespace {

// The bus is a body without a collider of its own: front and back sit on its children and count
// for it together. The walker has no body, so its own object is what gets counted.
class BodiesInsideTest : public ::testing::Test {
 protected:
  BodiesInsideTest() {
    // A static local is initialised once per process, so the types go into the global registry a
    // single time however many tests build this fixture.
    static const bool registered = (eng::registerPlatformTypes(eng::TypeRegistry::global()), true);
    (void)registered;
    bus = e.createObject("Bus");
    bus->addComponent<eng::Rigidbody>()->setUseGravity(false);
    front = e.createObject("Front", bus)->addComponent<eng::BoxCollider>();
    back = e.createObject("Back", bus)->addComponent<eng::BoxCollider>();
    walker = e.createObject("Walker")->addComponent<eng::BoxCollider>();
  }
  eng::Engine e;
  eng::SceneObject* bus = nullptr;
  eng::BoxCollider *front = nullptr, *back = nullptr, *walker = nullptr;
  eng::BodiesInside inside;
};

// Follows the count 1, 2, 2, 1, 0: only the steps from 0 to 1 and from 1 to 0 return true.
TEST_F(BodiesInsideTest, ABodyComesInWithItsFirstColliderAndLeavesWithItsLast) {
  EXPECT_TRUE(inside.enter(*front));
  EXPECT_FALSE(inside.enter(*back));
  EXPECT_FALSE(inside.enter(*front)) << "the same collider again is not a second arrival";
  EXPECT_TRUE(inside.contains(*bus));
  EXPECT_TRUE(inside.standsFor(*front));
  EXPECT_FALSE(inside.standsFor(*back));
  EXPECT_FALSE(inside.leave(*front));
  EXPECT_TRUE(inside.standsFor(*back)) << "the collider still inside stands for the body now";
  EXPECT_TRUE(inside.leave(*back));
  EXPECT_FALSE(inside.contains(*bus));
  EXPECT_FALSE(inside.leave(*back)) << "a collider that is not inside takes nothing out";
}

TEST_F(BodiesInsideTest, BodiesCountApartAndAColliderWithoutABodyIsItsOwn) {
  EXPECT_TRUE(inside.enter(*front));
  EXPECT_TRUE(inside.enter(*walker));
  EXPECT_TRUE(inside.contains(walker->object()));
  EXPECT_TRUE(inside.leave(*walker));
  EXPECT_TRUE(inside.contains(*bus));
}

TEST_F(BodiesInsideTest, AColliderGoneInsideStopsCounting) {
  EXPECT_TRUE(inside.enter(*front));
  EXPECT_FALSE(inside.enter(*back));
  back->setEnabled(false);  // its pair ends with no exit
  EXPECT_TRUE(inside.leave(*front)) << "the last collider still counting took the bus out";
  // The bus was out, so front brings it in again; back is still disabled and adds nothing.
  EXPECT_TRUE(inside.enter(*front));
  // Front was the only one counting, so destroying it empties the bus without any call to leave.
  e.destroyImmediate(&front->object());
  EXPECT_FALSE(inside.contains(*bus));
  back->setEnabled(true);
  // True also shows that back's first entry, made before it was disabled, does not revive when it
  // is enabled again.
  EXPECT_TRUE(inside.enter(*back)) << "a body whose colliders all went away comes in anew";
}

}  // namespace
