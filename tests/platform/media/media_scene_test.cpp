// Media components configured in scene data, and copied from templates.
#include "platform/media/animator.h"
#include "platform/media/audio.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/video_player.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

// Adds one known clip to the scene folder fixture, so that scene data has something to refer to by
// path.
class MediaScene : public SceneFolderTest {
 protected:
  void SetUp() override {
    // This override replaces the base version, so the base set-up has to be called by hand.
    SceneFolderTest::SetUp();
    AudioClips::clear();
    AudioClips::add("Sounds/Horn", 1.5f);
  }
  void TearDown() override { AudioClips::clear(); }
};

TEST_F(MediaScene, ComponentsReadFromSceneData) {
  // One scene holds all the cases. The probe starts at 5 so that a reset to 0 can be seen, and the
  // video lasts 0.5 s with its end bound to that reset. The animator's default is the second
  // state, so simply taking the first would be noticed.
  write("Level.json", R"({
    "format": 1,
    "templates": [
      {"name": "Bay", "components": [
        {"type": "MeshRenderer", "mesh": "plane",
         "materials": [{"shader": "Unlit/Color", "colors": {"_Color": [1, 0, 0, 1]}}]}]}
    ],
    "objects": [
      {"name": "Manager", "components": [{"type": "Probe", "count": 5}]},
      {"name": "Cutscene", "components": [
        {"type": "VideoPlayer", "clip": "intro", "clipLength": 0.5,
         "onEnd": [{"target": "/Manager", "op": "Reset"}]}]},
      {"name": "Car", "components": [{"type": "AudioSource", "clip": "Sounds/Horn", "loop": true},
                                     {"type": "Animator", "defaultState": "Drive",
                                      "states": [{"name": "Idle", "length": 1},
                                                 {"name": "Drive", "clip": "drive", "length": 2}]},
                                     {"type": "Light", "lightType": 2, "intensity": 0.5}]}
    ]
  })");
  useScenes({"Level"});
  e.loadSceneNow("Level");

  // Half a second in all: exactly the length of the video, and a quarter of the two-second Drive
  // state.
  e.advance(2, 0.25f);
  // The binding names its target by scene path, so this also shows that the path was resolved to
  // the object.
  EXPECT_EQ(e.find("Manager")->getComponent<Probe>()->count, 0);  // the video's end reset it
  EXPECT_EQ(e.find("Cutscene")->getComponent<VideoPlayer>()->endCount(), 1);

  SceneObject* car = e.find("Car");
  auto* horn = car->getComponent<AudioSource>();
  EXPECT_EQ(horn->clip, AudioClips::find("Sounds/Horn"));
  auto* anim = car->getComponent<Animator>();
  EXPECT_EQ(anim->currentState().name, "Drive");
  EXPECT_FLOAT_EQ(anim->currentState().normalizedTime, 0.25f);  // 0.5 s of a 2 s clip
  // The scene data gives the light type as a number, and 2 is read as Spot.
  EXPECT_EQ(car->getComponent<Light>()->type, LightType::Spot);

  // Two bays from one template: recolouring one leaves the other (and the template) red.
  SceneObject* bayTemplate = e.findTemplate("Bay");
  ASSERT_NE(bayTemplate, nullptr);
  SceneObject* a = e.instantiate(*bayTemplate);
  SceneObject* b = e.instantiate(*bayTemplate);
  // Only this bay is painted green. Were the material shared on instantiation, the sibling or the
  // template checked below would turn green with it.
  a->getComponent<MeshRenderer>()->material()->setColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(b->getComponent<MeshRenderer>()->material()->color("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(bayTemplate->getComponent<MeshRenderer>()->material()->color("_Color"),
            (Color{1, 0, 0, 1}));
}

TEST_F(MediaScene, UnknownShaderOrClipFailsTheLoadNamingIt) {
  struct Case {
    const char* component;
    const char* fault;
  } cases[] = {
      {R"({"type": "MeshRenderer", "materials": ["Custom/Glow"]})",
       "unknown shader \"Custom/Glow\""},
      {R"({"type": "AudioSource", "clip": "Sounds/Nope"})", "unknown audio clip \"Sounds/Nope\""},
  };
  // Both cases reuse one file name and one engine, so the second load also shows that a failed one
  // does not stop the next from being read.
  for (const Case& c : cases) {
    write("Bad.json", std::string(R"({"format": 1, "objects": [{"name": "X", "components": [)") +
                          c.component + "]}]}");
    useScenes({"Bad"});
    try {
      e.loadSceneNow("Bad");
      ADD_FAILURE() << "loaded " << c.component;
    } catch (const DataError& err) {
      // Only part of the message is compared: it has to name the shader or clip at fault, whatever
      // else it says.
      EXPECT_NE(std::string(err.what()).find(c.fault), std::string::npos) << err.what();
    }
    // The object around the faulty component must not remain in the scene half built.
    EXPECT_EQ(e.find("X"), nullptr);
  }
}

}  // namespace
}  // namespace eng::testing
