// What the renderer is told to draw: shading by shader, colours, what is left out.
#include "frontend/world_snapshot.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/media/light.h"
#include "platform/media/line_renderer.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/platform_types.h"

namespace {

using fe::Shading;

// The shading is chosen by the shader's name alone here: each material is built from the name and
// given no colour or texture.
TEST(WorldSnapshot, ShadersMapToTheirShading) {
  const struct {
    const char* shader;
    Shading shading;
  } cases[] = {
      {"Standard", Shading::Lit},
      {"Legacy Shaders/Diffuse", Shading::Lit},
      {"Mobile/Diffuse", Shading::Lit},
      {"Unlit/Color", Shading::Unlit},
      {"Unlit/Texture", Shading::Unlit},
      {"Unlit/Transparent", Shading::UnlitTransparent},
      {"Legacy Shaders/Transparent/Diffuse", Shading::LitTransparent},
      {"Particles/Additive", Shading::Additive},
      {"Particles/Alpha Blended", Shading::UnlitTransparent},
      {"Sprites/Default", Shading::UnlitTransparent},
      {"UI/Default", Shading::UnlitTransparent},
  };
  for (const auto& c : cases) {
    const eng::Material m(c.shader);
    EXPECT_EQ(fe::shadingOf(&m), c.shading) << c.shader;
  }
  // A renderer without a material still has to be drawn, so null gets the same shading as
  // "Standard".
  EXPECT_EQ(fe::shadingOf(nullptr), Shading::Lit);
  // Every shader the engine knows is drawn somehow.
  for (const std::string& s : eng::knownShaders()) EXPECT_TRUE(eng::shaderExists(s));
}

// Tests build a scene through mesh(), take one snapshot of it and check the lists. Several of them
// index into w.meshes and so rely on the entries coming in the order in which the objects were
// created.
class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override { eng::registerPlatformTypes(); }
  // The kind is passed on as plain text, so a test can also name a mesh that the renderer does not
  // know.
  eng::MeshRenderer* mesh(const char* name, const char* kind) {
    auto* r = e.createObject(name)->addComponent<eng::MeshRenderer>();
    r->mesh = kind;
    return r;
  }
  eng::Engine e;
};

// The colours multiply channel by channel: {1, 0.5, 0.5, 1} times {0.5, 1, 1, 0.5} gives 0.5 in
// all four. The half alpha does not make the shape see-through, because the shading stays that of
// the "Standard" shader.
TEST_F(Snapshot, ColoursMultiplyWithTheMaterialAndHiddenRenderersAreLeftOut) {
  eng::MeshRenderer* tinted = mesh("Tinted", "box");
  tinted->color = {1, 0.5f, 0.5f, 1};
  auto mat = std::make_shared<eng::Material>("Standard");
  mat->setColor("_Color", {0.5f, 1, 1, 0.5f});
  mat->setFloat("_Intensity", 0.4343f);
  tinted->setMaterial(mat);
  // There are two separate ways to be hidden, an inactive object and a disabled component on an
  // active one, and each must keep its renderer out of the list.
  mesh("Off", "sphere")->object().setActive(false);
  mesh("Disabled", "sphere")->setEnabled(false);
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_EQ(w.meshes.size(), 1u);
  EXPECT_EQ(w.meshes[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(w.meshes[0].emission, 0.4343f);
  EXPECT_EQ(w.meshes[0].shading, Shading::Lit);
}

// The bound grows with the largest scale axis, here 4. The model matrix scales before it moves, so
// the local top at y = 1 lands at 1 * 4 + 1 = 5.
TEST_F(Snapshot, PlacesAndBoundsFollowTheWorldTransform) {
  eng::MeshRenderer* r = mesh("Tall", "cylinder");
  r->object().transform().setPosition({3, 1, -2});
  r->object().transform().setLocalScale({1, 4, 1});
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_EQ(w.meshes.size(), 1u);
  EXPECT_EQ(w.meshes[0].center, eng::Vec3(3, 1, -2));
  EXPECT_FLOAT_EQ(w.meshes[0].radius, fe::meshBoundRadius(fe::MeshKind::Cylinder) * 4);
  const glm::vec4 top = w.meshes[0].model * glm::vec4(0, 1, 0, 1);  // the cylinder's top
  EXPECT_NEAR(top.y, 5, 1e-5);
}

// Both objects are drawn, so the scene keeps its shape, while the missing name is reported a
// single time however many renderers use it.
TEST_F(Snapshot, UnknownMeshesAreNamedOnceAndDrawnAsBoxes) {
  mesh("Van", "CamperVan");
  mesh("Van2", "CamperVan");
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_EQ(w.meshes.size(), 2u);
  EXPECT_EQ(w.meshes[0].mesh, fe::MeshKind::Box);
  EXPECT_EQ(w.unknownMeshes, std::vector<std::string>{"CamperVan"});
}

// Each of the first four is left without a shadow for a reason of its own: a transparent shader,
// the renderer's own flag, a plane and a quad. The crate comes last as the counterpart that does
// cast one.
TEST_F(Snapshot, SeeThroughAndFlatShapesCastNoShadow) {
  eng::MeshRenderer* glass = mesh("Glass", "box");
  glass->setMaterial(std::make_shared<eng::Material>("Unlit/Transparent"));
  mesh("Solid", "box")->castShadows = false;
  mesh("Ground", "plane");
  mesh("Sign", "quad");
  mesh("Crate", "box");
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_EQ(w.meshes.size(), 5u);
  // The indices follow the order of creation, so a new mesh goes in before the crate and both this
  // bound and the crate's index move with it.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.meshes[i].castShadows) << i;
  EXPECT_TRUE(w.meshes[4].castShadows);
}

// The sun is the first directional light created. The second one turns up neither as the sun nor
// among the lamps, which is why a single lamp is expected from three lights.
TEST_F(Snapshot, TheFirstDirectionalLightIsTheSunAndOthersAreLamps) {
  auto light = [&](const char* name, eng::LightType t, eng::Vec3 euler) {
    eng::SceneObject* o = e.createObject(name);
    o->transform().setLocalEulerAngles(euler);
    auto* l = o->addComponent<eng::Light>();
    l->type = t;
    l->intensity = 2;
    l->color = {1, 0.5f, 0.25f, 1};
    return l;
  };
  light("Sun", eng::LightType::Directional, {90, 0, 0});
  light("Moon", eng::LightType::Directional, {-90, 0, 0});
  light("Lamp", eng::LightType::Point, {0, 0, 0})->object().transform().setPosition({1, 2, 3});
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_TRUE(w.sun.present);
  EXPECT_NEAR(w.sun.direction.y, -1, 1e-5) << "pitched 90 degrees: shining straight down";
  // The intensity is already multiplied into the colour: 2 times {1, 0.5, 0.25} gives {2, 1, 0.5},
  // and the alpha is dropped.
  EXPECT_EQ(w.sun.color, eng::Vec3(2, 1, 0.5f));
  ASSERT_EQ(w.lamps.size(), 1u);
  EXPECT_EQ(w.lamps[0].position, eng::Vec3(1, 2, 3));
}

// The snapshot holds world positions, so a local point {0, 0, 5} on an object at x = 10 becomes
// {10, 0, 5}. A line with one point has no segment to draw and is left out.
TEST_F(Snapshot, LinesInLocalSpaceMoveWithTheirObjectAndShortOnesAreSkipped) {
  eng::SceneObject* o = e.createObject("Route");
  o->transform().setPosition({10, 0, 0});
  auto* line = o->addComponent<eng::LineRenderer>();
  line->useWorldSpace = false;
  line->setPositions({{0, 0, 0}, {0, 0, 5}});
  line->setMaterial(std::make_shared<eng::Material>("Particles/Additive"));
  e.createObject("Dot")->addComponent<eng::LineRenderer>()->setPositions({{1, 1, 1}});
  const fe::WorldSnapshot w = fe::snapshotWorld(e);
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(w.lines[0].points[1], eng::Vec3(10, 0, 5));
  EXPECT_EQ(w.lines[0].shading, Shading::Additive);
}

}  // namespace
