#pragma once
// The garage and economy tests' set-up: the character fixture (an engine with the game's types,
// a saved-key store of the test's own, the ad stand-in, UI builders) with the garage library's
// types, and bodies to move in and out of trigger zones.
#include <gtest/gtest.h>

#include <string>

#include "character/character_fixture.h"
#include "garage/register_garage_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace garage_testing {

class EconomyTest : public character_testing::CharacterTest {
 protected:
  EconomyTest() {
    static const bool registered = [] {
      registerGarageTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
  }
  // A trigger zone of that size at the origin, inactive so its components can be configured.
  eng::SceneObject* zone(const std::string& name, eng::Vec3 size = {4, 3, 6}) {
    eng::SceneObject* o = inactive(name);
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(size);
    return o;
  }
  // A kinematic body with a box, tagged, standing well away from the zones.
  eng::SceneObject* body(const std::string& name, const std::string& tag) {
    eng::SceneObject* o = e.createObject(name);
    o->setTag(tag);
    o->transform().setPosition({50, 0, 50});
    auto* rb = o->addComponent<eng::Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    o->addComponent<eng::BoxCollider>();
    return o;
  }
  void moveTo(eng::SceneObject* o, eng::Vec3 at) {
    o->transform().setPosition(at);
    frames(2);
  }
};

}  // namespace garage_testing
