// Bodies drawn between their last two fixed steps: even motion on frames that follow zero, one or
// two steps, what hangs under a body moving with it, and a body moved by game code drawn where
// it is.
#include "frontend/pose_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frontend/world_snapshot.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"

namespace {

constexpr float kSpeed = 3;  // m/s along +X

// A crate gliding along +X with no gravity, a tag on a child above it; a fresh engine each time.
class Interpolation : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    build();
  }
  void build() {
    engine = std::make_unique<eng::Engine>();
    eng::Engine& e = *engine;
    history = &e.system<fe::PoseHistory>();
    crate = e.createObject("Crate");
    crate->transform().setPosition({0, 5, 0});
    crate->addComponent<eng::BoxCollider>();
    crate->addComponent<eng::MeshRenderer>()->mesh = "box";
    body = crate->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({kSpeed, 0, 0});
    eng::SceneObject* tag = e.createObject("Tag", crate);
    tag->transform().setLocalPosition({0, 1, 0});
    tag->addComponent<eng::MeshRenderer>()->mesh = "sphere";
  }

  // One frame; the drawn centres of the crate and of the tag above it, in the snapshot's order.
  struct Drawn {
    eng::Vec3 crate, tag, stepped;
    int steps;
  };
  Drawn frame(float dt) {
    eng::Engine& e = *engine;
    const double before = e.time().fixedTime();
    e.step(dt);
    const fe::PoseCorrections c = history->corrections();
    const fe::WorldSnapshot w = fe::snapshotWorld(e, &c);
    const int steps =
        static_cast<int>(std::lround((e.time().fixedTime() - before) / e.time().fixedDelta()));
    return {w.meshes.at(0).center, w.meshes.at(1).center, crate->transform().position(), steps};
  }

  eng::Engine& e() { return *engine; }

  std::unique_ptr<eng::Engine> engine;
  fe::PoseHistory* history = nullptr;
  eng::SceneObject* crate = nullptr;
  eng::Rigidbody* body = nullptr;
};

TEST_F(Interpolation, ABodyAtConstantSpeedIsDrawnEvenlyWhateverTheStepsPerFrame) {
  // Frames shorter than the 0.02 s step (some follow none), and longer (some follow two).
  const struct {
    const char* name;
    float dt;
  } cases[] = {{"60 Hz", 1.0f / 60}, {"144 Hz", 1.0f / 144}, {"35 Hz", 1.0f / 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    for (float t = 0; t < 0.1f; t += c.dt) frame(c.dt);  // some steps recorded
    std::vector<Drawn> frames;
    for (int i = 0; i < 40; ++i) frames.push_back(frame(c.dt));
    bool differentCounts = false;
    float worstDrawn = 0, worstStepped = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
      differentCounts = differentCounts || frames[i].steps != frames[1].steps;
      const float want = kSpeed * c.dt;
      worstDrawn = std::max(worstDrawn, std::abs(frames[i].crate.x - frames[i - 1].crate.x - want));
      worstStepped =
          std::max(worstStepped, std::abs(frames[i].stepped.x - frames[i - 1].stepped.x - want));
      EXPECT_NEAR(frames[i].tag.x, frames[i].crate.x, 1e-4) << "the tag rides on the crate";
      EXPECT_NEAR(frames[i].tag.y, frames[i].crate.y + 1, 1e-4);
      // One step behind the simulation at most.
      EXPECT_LE(frames[i].crate.x, frames[i].stepped.x + 1e-4);
      EXPECT_GE(frames[i].crate.x, frames[i].stepped.x - kSpeed * 0.02f - 1e-4);
    }
    EXPECT_TRUE(differentCounts) << "the frames must follow different numbers of steps";
    EXPECT_LT(worstDrawn, 2e-4f) << "drawn spacing";
    EXPECT_GT(worstStepped, kSpeed * 0.01f) << "the stepped poses themselves judder";
  }
}

TEST_F(Interpolation, ABodyMovedByGameCodeIsDrawnWhereItIsAndGoesOnFromThere) {
  for (int i = 0; i < 10; ++i) frame(1.0f / 60);
  crate->transform().setPosition({100, 5, 0});  // a respawn, between frames
  Drawn d = frame(1.0f / 60);
  ASSERT_EQ(d.steps, 1) << "a step comes between the move and the drawing";
  // Drawn on its way from the new place, not on the way there from the old one.
  EXPECT_GE(d.crate.x, 100 - 1e-4);
  EXPECT_LE(d.crate.x, d.stepped.x + 1e-4);
  for (int i = 0; i < 10; ++i) {
    d = frame(1.0f / 60);
    EXPECT_GE(d.crate.x, 100 - 1e-4) << "frame " << i;
    EXPECT_LE(d.crate.x, d.stepped.x + 1e-4);
  }
  // Moved during a frame's updates (a reset by game code), then drawn with no step between.
  e().step(0.001f);
  crate->transform().setPosition({-50, 5, 0});
  const fe::PoseCorrections c = history->corrections();
  EXPECT_EQ(c.of(*crate), nullptr) << "drawn exactly where it was put";
}

TEST_F(Interpolation, ABodySwitchedOffIsDrawnWhereItIsAndComesBackWithoutItsOldSteps) {
  for (int i = 0; i < 6; ++i) frame(1.0f / 60);
  body->setEnabled(false);
  const eng::Vec3 parked = crate->transform().position();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(1.0f / 60).crate, parked);
  EXPECT_TRUE(history->corrections().empty());
  // Carried elsewhere while out of the simulation, then back in it: it starts from there.
  crate->transform().setPosition({40, 5, 0});
  body->setEnabled(true);
  body->setVelocity({kSpeed, 0, 0});
  for (int i = 0; i < 3; ++i) EXPECT_GE(frame(1.0f / 60).crate.x, 40 - 1e-4) << "frame " << i;
}

}  // namespace
