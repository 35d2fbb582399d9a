#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

struct LateRegistered : eng::Component {
  static void describe(eng::TypeBuilder& t) {
    t.field("speed", &LateRegistered::speed).op("Go", &LateRegistered::Go);
  }
  float speed = 0;
  int gone = 0;
  void Go() { ++gone; }
};

TEST(Registry, TypeMetBeforeRegistrationGetsItsFullDescriptionLater) {
  eng::Engine e;
  auto* early = e.createObject("A")->addComponent<LateRegistered>();
  const eng::TypeInfo& t = eng::TypeRegistry::global().add<LateRegistered>("LateRegistered");
  EXPECT_EQ(&early->type(), &t) << "the component already made sees the registered description";
  EXPECT_EQ(eng::TypeRegistry::global().find("LateRegistered"), &t);
  EXPECT_NE(t.fields().find("speed"), nullptr);
  eng::Engine::sendMessage(early->object(), eng::Name("Go"), {}, eng::SendOptions::RequireReceiver);
  EXPECT_EQ(early->gone, 1);
}

}  // namespace
