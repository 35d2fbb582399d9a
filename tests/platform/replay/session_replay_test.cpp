/*
 * Records a short played session, replays it in a fresh world and checks that they agree frame by
 * frame, then alters one side to see how a divergence is reported. Inputs given between steps are
 * stored on the next frame, so the order of input calls and steps decides which frame holds them.
 * The recorder must be added before the inputs come, and the replayer needs a world built like the
 * recorded one. Frame numbers in results and reports start at 1, while the frames vector is
 * indexed from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/net/web_client.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/recording.h"
#include "platform/replay/session_recorder.h"
#include "platform/replay/session_replayer.h"
#include "platform/replay/session_tape.h"
#include "platform/replay/world_hash.h"
#include "platform/ui/ui_pointer.h"

namespace eng {
namespace {

// Walks along x at the "Horizontal" axis, and counts frames with the "Jump" key held: a world
// that only inputs move.
class ReplayStrider : public Component {
 protected:
  void onUpdate() override {
    Input& in = engine().system<Input>();
    Transform& t = object().transform();
    const float jumps = in.key("Jump") ? 1.0f : 0.0f;
    // The jump adds a whole unit to y for each frame with the key held, unscaled by the frame
    // time, so a press that misses its frame leaves the object a unit off for the rest of the run.
    t.setLocalPosition(t.localPosition() +
                       Vec3(in.axis("Horizontal") * engine().time().delta(), jumps, 0));
  }
};

// A fresh world as every run of the test starts it.
struct ReplayWorld {
  ReplayWorld() {
    e.createObject("Strider")->addComponent<ReplayStrider>();
    e.createObject("Other");
  }
  Engine e;
  PrefsStore prefs{std::string()};
};

// A session: walk right, jump, walk left; entries kept every 10 frames.
Recording recordSession() {
  ReplayWorld w;
  // Added before the axis is set, so that this first input lands on frame 1.
  SessionRecorder& rec = w.e.addSystem<SessionRecorder>(w.prefs, std::string("test"), 10);
  Input& in = w.e.system<Input>();
  in.setAxis("Horizontal", 1);
  w.e.advance(12, 0.02f);
  in.pressKey("Jump");
  // 12 frames have run, so the key is held for frame 13 alone, at index 12; its release then
  // belongs to frame 14.
  w.e.step(0.02f);
  in.releaseKey("Jump");
  in.setAxis("Horizontal", -0.5f);
  w.e.advance(20, 0.025f);
  std::string why;
  Recording r = rec.finish(why);
  EXPECT_EQ(why, "");
  return r;
}

ReplayResult replaySession(const Recording& r) {
  ReplayWorld w;
  SessionReplayer replayer(w.e, w.prefs, r);
  return replayer.run();
}

TEST(SessionReplay, ARecordedSessionReplaysToItsEveryFrame) {
  const Recording r = recordSession();
  ASSERT_EQ(r.frames.size(), 33u);
  EXPECT_EQ(r.frames[0].inputs.size(), 1u) << "the axis, before the first frame";
  EXPECT_EQ(r.frames[12].inputs.size(), 1u) << "the key";
  EXPECT_EQ(r.frames[13].inputs.size(), 2u) << "the key's release and the new axis";
  EXPECT_EQ(r.frames[14].delta, 0.025f);
  EXPECT_TRUE(r.frames[9].hasEntries) << "frame 10";
  EXPECT_TRUE(r.frames.back().hasEntries) << "the last frame's are always kept";

  // Through the file, as a replay in another process reads it.
  const Recording back = readRecording(writeRecording(r), "session.rec");
  const ReplayResult res = replaySession(back);
  EXPECT_FALSE(res.diverged) << res.report;
  EXPECT_EQ(res.frames, 33);
  EXPECT_EQ(res.finalHash, r.finalHash);
}

TEST(SessionReplay, ADivergenceNamesItsFirstFrameObjectAndField) {
  Recording r = recordSession();
  // The jump comes a frame later, just before its release: the replay never jumps.
  const InputEvent jump = r.frames[12].inputs.at(0);
  // Press and release are now both applied before frame 14's update, which finds the key up, so
  // from frame 13 on the replay stays one unit below the recording.
  r.frames[12].inputs.clear();
  r.frames[13].inputs.insert(r.frames[13].inputs.begin(), jump);
  const ReplayResult res = replaySession(r);
  ASSERT_TRUE(res.diverged);
  EXPECT_EQ(res.firstFrame, 13);
  EXPECT_NE(res.report.find("left the recording at frame 13"), std::string::npos) << res.report;
  // The hash already differs at frame 13, but entries were kept at frame 10 and next at frame 20,
  // so the field is named from the later one.
  EXPECT_NE(res.report.find("at frame 20: /Strider Transform.localPosition"), std::string::npos)
      << res.report;
}

TEST(SessionReplay, AnObjectTheRecordingLacksIsNamed) {
  const Recording r = recordSession();
  ReplayWorld w;
  w.e.createObject("Stray");
  SessionReplayer replayer(w.e, w.prefs, r);
  const ReplayResult res = replayer.run();
  ASSERT_TRUE(res.diverged);
  // Stray is there from the start, so frame 1 already differs, while the first frame with entries
  // to name it by is 10.
  EXPECT_EQ(res.firstFrame, 1);
  EXPECT_NE(res.report.find("at frame 10: /Stray active (true) is not in the recording"),
            std::string::npos)
      << res.report;
}

TEST(SessionReplay, ASavedKeyIsPartOfTheWorld) {
  ReplayWorld a, b;
  WorldHasher ha, hb;
  EXPECT_EQ(ha.hash(a.e, a.prefs), hb.hash(b.e, b.prefs));
  b.prefs.setInt("Coins", 5);
  EXPECT_NE(ha.hash(a.e, a.prefs), hb.hash(b.e, b.prefs));
  // The entries are those of the latest hash call, and the saved key comes last in them.
  EXPECT_EQ(hb.nameOf(hb.entries().size() - 1), "saved key Coins");
  EXPECT_EQ(hb.valueOf(hb.entries().size() - 1), "5");
}

TEST(SessionReplay, ASessionMustEndWithAFrame) {
  ReplayWorld w;
  SessionRecorder& rec = w.e.addSystem<SessionRecorder>(w.prefs, std::string("test"));
  w.e.step(0.02f);
  // Pressed after the last step, so no frame carries it; finish gives the reason and returns a
  // recording without frames.
  w.e.system<Input>().pressKey("Jump");
  std::string why;
  const Recording r = rec.finish(why);
  EXPECT_NE(why.find("ends with inputs no frame took (key \"Jump\" down"), std::string::npos)
      << why;
  EXPECT_TRUE(r.frames.empty());
}

TEST(SessionReplay, TypingIsRecordedAndWhatTheGameDoesItselfIsNot) {
  ReplayWorld w;
  SessionRecorder& rec = w.e.addSystem<SessionRecorder>(w.prefs, std::string("test"));
  w.e.system<UiPointer>().typeText("hi");
  w.e.system<Input>().setAxis("Horizontal", 0);  // what it holds already: not told
  w.e.step(0.02f);
  std::string why;
  const Recording r = rec.finish(why);
  ASSERT_EQ(r.frames.size(), 1u);
  ASSERT_EQ(r.frames[0].inputs.size(), 1u);
  EXPECT_EQ(r.frames[0].inputs[0].kind, InputEvent::Kind::Type);
  EXPECT_EQ(r.frames[0].inputs[0].text, "hi");
}

TEST(SessionReplay, TheNetworksAnswersComeOnTheirRecordedFrames) {
  Recording r;
  r.frames.resize(6, RecordedFrame{0.02f, {}, 0, false, {}, {}});
  // The answer to request 0, the first one made, due on frame 4: it must stay open through steps 1
  // to 3 and complete on the fourth.
  r.web = {WebAnswer{0, 4, "https://a.example/", {WebError::None, "", {200, "four"}}}};
  ReplayWorld w;
  SessionReplayer replayer(w.e, w.prefs, r);
  Task<WebResponse> t = w.e.system<WebClient>().get("https://a.example/");
  Task<WebResponse> extra = w.e.system<WebClient>().get("https://b.example/");
  for (int frame = 1; frame <= 3; ++frame) {
    replayer.step();
    EXPECT_FALSE(t.isCompleted()) << "frame " << frame;
  }
  replayer.step();
  ASSERT_TRUE(t.succeeded());
  EXPECT_EQ(t.result().body, "four");
  // A request the recording never made gets no answer from the network, and says so.
  EXPECT_TRUE(extra.failed());
  EXPECT_NE(w.e.findSystem<SessionTape>()->fault().find("web request 1 (https://b.example/)"),
            std::string::npos)
      << w.e.findSystem<SessionTape>()->fault();
}

}  // namespace
}  // namespace eng
