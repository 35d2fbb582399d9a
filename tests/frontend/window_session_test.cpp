// A session played in the window is recorded from the devices' events, and replays headless to
// the same world frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "front_end_fixture.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/session_recorder.h"
#include "platform/replay/session_replayer.h"
#include "platform/scene/file_scene_source.h"

namespace {

using fe::testing::Playing;

TEST_F(Playing, AClickRecordedInTheWindowReplaysHeadlessToTheSameWorld) {
  eng::PrefsStore store{std::string()};
  auto& recorder = e.addSystem<eng::SessionRecorder>(store, std::string("test"), 10);
  // The recorder is already in place when this event is notified, so the scene's name becomes the
  // first recorded input, ahead of whatever the loading below brings.
  eng::InputEvent load;
  load.kind = eng::InputEvent::Kind::Scene;
  load.text = "Sandbox";
  e.system<eng::Input>().notify(load);
  ASSERT_NO_FATAL_FAILURE(loadSandbox());
  frames(2);
  // The Go button (see the click test), pressed with the mouse.
  mouse(SDL_MOUSEMOTION, 160, 165);
  mouse(SDL_MOUSEBUTTONDOWN, 160, 165);
  frames(1);
  mouse(SDL_MOUSEBUTTONUP, 160, 165);
  frames(20);
  ASSERT_EQ(text("/Canvas/Status")->text, "Crates away!");
  std::string why;
  const eng::Recording r = recorder.finish(why);
  ASSERT_EQ(why, "");
  // 2 frames after loading, 1 with the button held and 20 after its release make 23.
  ASSERT_EQ(r.frames.size(), 23u);
  // The inputs of all frames are joined in order, so the check covers their sequence but not the
  // frame each fell in. The mouse is recorded as touches, and none comes before the press although
  // the pointer moved first.
  std::vector<eng::InputEvent::Kind> kinds;
  for (const eng::RecordedFrame& f : r.frames)
    for (const eng::InputEvent& in : f.inputs) kinds.push_back(in.kind);
  using K = eng::InputEvent::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Scene, K::Screen, K::TouchBegin, K::TouchMove, K::TouchEnd}));

  // The replay shares neither the engine nor the saved keys of the played run, so it must reach
  // the same final hash and status text from the recording and the scene files.
  eng::Engine again;
  again.setSceneSource(
      eng::makeFileSceneSource(std::string(std::getenv("DT_SOURCE_DIR")) + "/scenes"));
  eng::PrefsStore fresh{std::string()};
  eng::SessionReplayer replayer(again, fresh, r);
  const eng::ReplayResult res = replayer.run();
  EXPECT_FALSE(res.diverged) << res.report;
  EXPECT_EQ(res.finalHash, r.finalHash);
  const eng::SceneObject* status = again.findPath("/Canvas/Status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->getComponent<eng::Text>()->text, "Crates away!");
}

}  // namespace
