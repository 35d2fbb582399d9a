/*
 * Checks the text form of a recording from both sides. One test builds a Recording in memory,
 * passes it through writeRecording and readRecording, and compares the parts and then the
 * rewritten text. The others feed the reader broken text, or the loader a path that does not
 * exist, and look for the RecordingError message that tells a user where and why. No file is
 * written: the name "t.rec" is passed in just so that messages can quote it.
 */
#include "platform/replay/recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Builds an input from the fields its kind needs and leaves the rest at empty or zero. The id
// doubles as the touch number and, for Focus, as 1 or 0.
InputEvent recordedInputOf(InputEvent::Kind k, std::string text = {}, int id = 0, float x = 0,
                           float y = 0, float z = 0) {
  InputEvent e;
  e.kind = k;
  e.text = std::move(text);
  e.id = id;
  e.x = x;
  e.y = y;
  e.z = z;
  return e;
}

TEST(RecordingFile, EveryPartReadsBackAsWritten) {
  using K = InputEvent::Kind;
  Recording r;
  r.version = "1.2.3";
  r.seed = 987654321;
  r.settings = {"net.offline=true", "window.width=800"};
  // The name holds a non-ASCII letter, quotes and a newline, which would break a line-based format
  // unless they are escaped. 0.1f has no exact binary form, so the text must carry enough digits
  // to give back the same float.
  r.saved = {{"Coins", int32_t{-5}}, {"Volume", 0.1f}, {"Name", std::string("Zoë \"Z\"\n")}};
  RecordedFrame f1;
  f1.delta = 1.0f / 60;
  f1.hash = 0x0123456789abcdefull;
  f1.inputs = {recordedInputOf(K::Scene, "ParkingMode"),
               recordedInputOf(K::Axis, "Horizontal", 0, -0.3f),
               recordedInputOf(K::KeyDown, "Left Shift"),
               recordedInputOf(K::KeyUp, "Escape"),
               recordedInputOf(K::TouchBegin, {}, 3, 1.5f, 719.25f),
               recordedInputOf(K::TouchMove, {}, 3, 0.1f, 1e-7f),
               recordedInputOf(K::TouchEnd, {}, 3),
               recordedInputOf(K::TouchCancel, {}, -2),
               recordedInputOf(K::Tilt, {}, 0, 0.25f, -0.5f, -1),
               recordedInputOf(K::Reset),
               recordedInputOf(K::Type, "caf\xC3\xA9 \"x\""),
               recordedInputOf(K::Erase),
               recordedInputOf(K::EndEdit),
               recordedInputOf(K::AdClose),
               recordedInputOf(K::Focus, {}, 1),
               recordedInputOf(K::Focus, {}, 0),
               recordedInputOf(K::Screen, {}, 0, 1280, 720)};
  f1.hasEntries = true;
  // The first number of the second pair is the largest 32-bit value, which a signed or narrower
  // parse would spoil.
  f1.changed = {{1, 2}, {0xFFFFFFFFu, 0}};
  f1.gone = {7};
  RecordedFrame f2;
  f2.delta = 1.0f / 60;  // the same length: not written again
  f2.hash = 0xffffffffffffffffull;
  RecordedFrame f3;
  f3.delta = 0.05f;
  // A zero hash, next to the all-ones one above, covers both ends of the range, including the
  // leading zeros that a 16-digit field has to keep.
  f3.hash = 0;
  r.frames = {f1, f2, f3};
  r.web = {
      WebAnswer{0, 2, "https://a.example/x?y=1", {WebError::HttpStatus, "404", {404, "no\n"}}}};
  r.finalHash = 0;

  const std::string text = writeRecording(r);
  const Recording back = readRecording(text, "t.rec");
  EXPECT_EQ(back.format, kRecordingFormat);
  EXPECT_EQ(back.version, r.version);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.settings, r.settings);
  // The sizes are asserted rather than expected, because the loops below index both lists and must
  // not run past a shorter one.
  ASSERT_EQ(back.saved.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.saved[i].key, r.saved[i].key);
    EXPECT_EQ(back.saved[i].value, r.saved[i].value) << i;
  }
  ASSERT_EQ(back.frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Frame 1 has the same length as frame 0 and its line leaves it out, so this comparison shows
    // the reader carrying the previous length forward. Floats are compared exactly, with no
    // tolerance.
    EXPECT_EQ(back.frames[i].delta, r.frames[i].delta) << i;
    EXPECT_EQ(back.frames[i].hash, r.frames[i].hash) << i;
    EXPECT_EQ(back.frames[i].inputs, r.frames[i].inputs) << i;
    EXPECT_EQ(back.frames[i].hasEntries, r.frames[i].hasEntries) << i;
    EXPECT_EQ(back.frames[i].changed, r.frames[i].changed) << i;
    EXPECT_EQ(back.frames[i].gone, r.frames[i].gone) << i;
  }
  EXPECT_EQ(back.web, r.web);
  EXPECT_EQ(back.finalHash, r.finalHash);
  // Writing the result again must give identical text, which also catches a difference that the
  // field comparisons above do not look at.
  EXPECT_EQ(writeRecording(back), text);
}

TEST(RecordingFile, WhatItCannotReadIsRefusedWithWhereAndWhy) {
  const std::string head = "drive-recording 1\nversion \"0.1.0\"\nseed 1\n";
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"drive-recording 2\nend 0 0000000000000000\n",
       "t.rec: recording format 2 is newer than this build reads (formats 1 to 1)"},
      {"drive-recording 99\n", "recording format 99 is newer"},
      {"{\"json\": true}\n", "t.rec: not a recording"},
      {"", "t.rec: empty, not a recording"},
      {head + "f 0123456789abcdef 0.02\n", "t.rec: cut short (no \"end\" line)"},
      {head + "bogus 1\n", "t.rec:4: \"bogus\" is no line of a recording"},
      {head + "in axis Horizontal 1\n", "t.rec:4: a malformed input: axis Horizontal 1"},
      {head + "in wave \"hello\"\n", "t.rec:4: \"wave\" is no input"},
      {head + "in touch begin 1 2\n", "t.rec:4: a malformed input"},
      {head + "f 0123456789abcdef\n", "t.rec:4: the first frame gives its length"},
      {head + "f xyz 0.02\n", "t.rec:4: a frame's hash is 16 hexadecimal digits"},
      {head + "f 0123456789abcdef -1\n", "t.rec:4: a frame's length is a number, 0 or more"},
      {head + "f 0123456789abcdef 0.02\nend 2 0123456789abcdef\n",
       "t.rec:5: the end counts 2 frames, the file has 1"},
      {head + "f 0123456789abcdef 0.02\nin reset\nend 1 0123456789abcdef\n",
       "t.rec: inputs after the last frame"},
      {head + "entries AAAA\n", "t.rec:4: entries before the first frame"},
      {head + "f 0123456789abcdef 0.02\nentries AQAAAA==\nend 1 0\n",
       "t.rec:5: entries say more than they hold"},
      {head + "saved bool \"K\" 1\n", "t.rec:4: a saved key is"},
      {head + "setting \"no-equals\"\n", "t.rec:4: a setting is a quoted \"key=value\""},
      {head + "f 0123456789abcdef 0.02\nend 1 0\nf 0123456789abcdef\n",
       "t.rec:6: a line after the end"},
  };
  for (const Case& c : cases) {
    try {
      readRecording(c.text, "t.rec");
      // Reached when the reader accepts bad text. The failure does not stop the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const RecordingError& e) {
      // Searches for a part of the message, which lets a case give just the words that matter to
      // it, as the format 99 case does without the file name.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << "said: " << e.what() << "\nwanted: " << c.says;
    }
  }
}

TEST(RecordingFile, AMissingFileIsNamed) {
  try {
    loadRecording("/nonexistent/folder/x.rec");
    ADD_FAILURE();
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/x.rec"), std::string::npos);
  }
}

}  // namespace
}  // namespace eng
