#pragma once
// The character tests' set-up: the gameplay core's fixture (an engine with the game's types, a
// saved-key store of the test's own, the ad stand-in) with the character library's types, and a
// UI builder for panels and buttons.
#include <gtest/gtest.h>

#include <string>

#include "character/register_character_types.h"
#include "core/core_fixture.h"
#include "core/register_core_types.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace character_testing {

class CharacterTest : public core_testing::CoreTest {
 protected:
  CharacterTest() {
    static const bool registered = [] {
      registerCharacterTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
  }
  eng::Button* button(const std::string& name, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    o->addComponent<eng::Image>();
    return o->addComponent<eng::Button>();
  }
  eng::Text* text(const std::string& name, eng::SceneObject* parent = nullptr) {
    return e.createObject(name, parent)->addComponent<eng::Text>();
  }
  // Whether a shown object is shown (itself; its parents are the test's own).
  static bool shown(const eng::SceneObject* o) { return o && o->activeSelf(); }
  static bool shown(const eng::Component* c) { return c && c->object().activeSelf(); }
};

}  // namespace character_testing
