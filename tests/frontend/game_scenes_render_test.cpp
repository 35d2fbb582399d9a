// The game's own scenes drawn as a player sees them, played by the window's events: what a
// person would notice at once and a model check would not (which way the character looks, which
// way the map is turned).
#include <SDL.h>

#include "front_end_fixture.h"
#include "frontend/camera_view.h"
#include "platform/media/camera.h"
#include "platform/scene/file_scene_source.h"

namespace {

class GameScenes : public fe::testing::Playing {
 protected:
  void load(const char* scene) {
    const char* src = std::getenv("DT_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "ctest sets DT_SOURCE_DIR to the repository";
    e.setSceneSource(eng::makeFileSceneSource(std::string(src) + "/scenes"));
    e.loadSceneNow(scene);
  }
  // The frame as it stands, drawn again and read back.
  fe::Pixels drawn() {
    game->renderer().drawFrame(e, fe::testing::kW, fe::testing::kH, {});
    return game->window().readPixels();
  }
  // Where a world point is on the screen of a camera, in pixels from the lower left.
  eng::Vec2 onScreen(const char* cameraPath, eng::Vec3 world) {
    const eng::Camera* cam = e.findPath(cameraPath)->getComponent<eng::Camera>();
    const eng::Vec3 p =
        fe::projectToPixels(fe::cameraView(*cam, float(fe::testing::kW) / fe::testing::kH), world,
                            {float(fe::testing::kW), float(fe::testing::kH)});
    return {p.x, p.y};
  }
  fe::testing::Rgb at(const fe::Pixels& px, eng::Vec2 p) {
    return fe::testing::rgb(px.at(int(p.x), int(p.y)));
  }
};

// The back of the head is hair, the front a face: from the camera behind him the player sees
// which way the character looks.
TEST_F(GameScenes, TheCharacterShowsHisBackWalkingAwayAndHisFaceComingBack) {
  load("DrivingYard");
  frames(30);
  key(SDLK_w, true);
  frames(40);
  key(SDLK_w, false);
  frames(10);
  const auto head = [&] {
    return onScreen("/Player Camera", e.findPath("/Player/Figure/Head")->transform().position());
  };
  const fe::testing::Rgb back = at(drawn(), head());
  EXPECT_LT(back.r, 110) << "hair, not a face: (" << back.r << ", " << back.g << ", " << back.b
                         << ")";
  key(SDLK_s, true);
  frames(30);
  key(SDLK_s, false);
  frames(10);
  const fe::testing::Rgb face = at(drawn(), head());
  EXPECT_GT(face.r, 150) << "skin: (" << face.r << ", " << face.g << ", " << face.b << ")";
}

}  // namespace
