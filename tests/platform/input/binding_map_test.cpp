// The binding map and its file: round trips, hand-written lines, and every fault named at its line.
#include "platform/input/binding_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::BindingMap;
using eng::BoundAction;
using eng::InputDevice;

// Builds a fresh map on each call, so a test can change its own copy and compare it with untouched
// defaults. The three actions differ on purpose: one drives an axis and has no gamepad input, one
// is plain, one has two gamepad inputs.
BindingMap bindingTestMap() {
  BindingMap m;
  BoundAction drive;
  drive.name = "Drive";
  drive.axis = "Vertical";
  // An action with an axis must also give a direction; declare throws without one, as the last
  // test shows.
  drive.direction = 1;
  // Index 0 holds the keyboard defaults and index 1 the gamepad's. Leaving index 1 empty here
  // gives the line "Drive gamepad =" when written.
  drive.defaults[0] = {"W", "Up"};
  m.declare(drive);
  BoundAction horn;
  horn.name = "Horn";
  horn.defaults[0] = {"H"};
  horn.defaults[1] = {"x"};
  m.declare(horn);
  BoundAction pause;
  pause.name = "Pause";
  pause.heldAs = "Escape";
  pause.defaults[0] = {"Escape"};
  pause.defaults[1] = {"b", "start"};
  m.declare(pause);
  return m;
}

TEST(BindingMapFile, WhatItWritesReadsBackToTheSameBytes) {
  BindingMap m = bindingTestMap();
  // Names a hand would have to quote: the separator, the assignment, a quote and a backslash.
  ASSERT_TRUE(m.setBindings("Horn", InputDevice::Keyboard, {",", "=", "\"", "\\", "Left Shift"}));
  // An empty list is a binding in its own right. It must come back empty, not as the defaults "b"
  // and "start".
  ASSERT_TRUE(m.setBindings("Pause", InputDevice::Gamepad, {}));
  const std::string written = m.write();

  // Starts from the defaults, so the changed bindings can only have come from the text.
  BindingMap back = bindingTestMap();
  EXPECT_TRUE(back.read(written, "controls.txt").empty());
  EXPECT_EQ(back.write(), written);
  EXPECT_EQ(back.bindings("Horn", InputDevice::Keyboard),
            (std::vector<std::string>{",", "=", "\"", "\\", "Left Shift"}));
  EXPECT_TRUE(back.bindings("Pause", InputDevice::Gamepad).empty());
  // Two maps built separately write the same bytes, so the output depends on the content alone.
  EXPECT_EQ(bindingTestMap().write(), bindingTestMap().write());
}

TEST(BindingMapFile, DefaultsAreWrittenOneLinePerActionAndDevice) {
  const std::string text = bindingTestMap().write();
  // The newline in front pins the match to the start of a line and the one behind to its end, so
  // extra names or trailing spaces would fail. It also means that some line must come before the
  // first action.
  EXPECT_NE(text.find("\nDrive keyboard = \"W\", \"Up\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nDrive gamepad =\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nPause gamepad = \"b\", \"start\"\n"), std::string::npos) << text;
}

TEST(BindingMapFile, HandWrittenLinesAreRead) {
  struct Case {
    const char* line;
    const char* action;
    InputDevice device;
    std::vector<std::string> bound;
  };
  // Between them the lines cover bare and quoted names, loose spaces and tabs, a bare name with a
  // space inside, an empty list that unbinds, a carriage return left by Windows line ends, and an
  // equals sign inside quotes.
  const Case cases[] = {
      {"Horn keyboard = J, K", "Horn", InputDevice::Keyboard, {"J", "K"}},
      {"  Horn   keyboard=\"J\"  ,K  ", "Horn", InputDevice::Keyboard, {"J", "K"}},
      {"Horn keyboard = Left Shift", "Horn", InputDevice::Keyboard, {"Left Shift"}},
      {"Horn keyboard =", "Horn", InputDevice::Keyboard, {}},
      {"Horn gamepad = \"y\"\r", "Horn", InputDevice::Gamepad, {"y"}},
      {"Drive keyboard = \"=\"", "Drive", InputDevice::Keyboard, {"="}},
      {"\tPause\tgamepad\t=\ta", "Pause", InputDevice::Gamepad, {"a"}},
  };
  for (const Case& c : cases) {
    BindingMap m = bindingTestMap();
    // The comment and the blank line in front must be skipped without a fault. The line under test
    // has no newline after it, so an unfinished last line is read as well.
    const std::vector<std::string> faults = m.read(std::string("# mine\n\n") + c.line, "f");
    EXPECT_TRUE(faults.empty()) << c.line << ": " << (faults.empty() ? "" : faults[0]);
    EXPECT_EQ(m.bindings(c.action, c.device), c.bound) << c.line;
  }
}

TEST(BindingMapFile, AMistakeNamesTheFileAndLineAndKeepsTheRest) {
  struct Case {
    const char* line;
    const char* fault;
  };
  // Columns count from 1: "Horn keyboard = J" is 17 characters, so the control character behind it
  // stands at column 18.
  const Case cases[] = {
      {"Horn keyboard J", "controls.txt:2: expected: action device = \"input\", ..."},
      {"Horn = J", "controls.txt:2: expected: action device = \"input\", ..."},
      {"Honk keyboard = J", "controls.txt:2: unknown action \"Honk\""},
      {"Horn mouse = J", "controls.txt:2: unknown device \"mouse\" (keyboard or gamepad)"},
      {"Horn keyboard = \"J", "controls.txt:2: a quote that is not closed"},
      {"Horn keyboard = \"J\" K",
       "controls.txt:2: text after the quoted name \"J\": a comma goes "
       "between names"},
      {"Horn keyboard = J,, K", "controls.txt:2: an empty name"},
      {"Horn keyboard = J,", "controls.txt:2: an empty name after the last comma"},
      {"Horn keyboard = J, J", "controls.txt:2: \"J\" twice"},
      {"Horn keyboard = 1,2,3,4,5,6,7,8,9", "controls.txt:2: more than 8 names"},
      {"Horn keyboard = J\x01", "controls.txt:2: a control character (0x01) at column 18"},
      {"Horn keyboard = \"\"", "controls.txt:2: an empty name"},
  };
  for (const Case& c : cases) {
    BindingMap m = bindingTestMap();
    const std::string text =
        std::string("Drive keyboard = I\n") + c.line + "\nPause keyboard = P\n";
    const std::vector<std::string> faults = m.read(text, "controls.txt");
    ASSERT_EQ(faults.size(), 1u) << c.line;
    EXPECT_EQ(faults[0], c.fault);
    // A faulty line is dropped whole. In "J, J" the first J is valid, yet Horn keeps H and not J.
    EXPECT_EQ(m.bindings("Horn", InputDevice::Keyboard), std::vector<std::string>{"H"})
        << "the faulty line's action keeps what it had: " << c.line;
    EXPECT_EQ(m.bindings("Drive", InputDevice::Keyboard), std::vector<std::string>{"I"});
    EXPECT_EQ(m.bindings("Pause", InputDevice::Keyboard), std::vector<std::string>{"P"});
  }
}

TEST(BindingMapFile, ALineGivenTwiceCountsTheFirstAndSaysWhere) {
  BindingMap m = bindingTestMap();
  const auto faults = m.read("Horn keyboard = J\n# x\nHorn keyboard = K\n", "c.txt");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "c.txt:3: Horn keyboard given again (first on line 1, which counts)");
  EXPECT_EQ(m.bindings("Horn", InputDevice::Keyboard), std::vector<std::string>{"J"});
}

TEST(BindingMapFile, ALongLineAndANulAreRefusedAtTheirLine) {
  BindingMap m = bindingTestMap();
  // The 16 characters in front of the run of J take the line to 1040 bytes, over the limit of
  // 1024.
  std::string text = "Horn keyboard = " + std::string(BindingMap::kMaxLineBytes, 'J') + "\n";
  // The length is given because a string made from the literal alone would stop at the NUL and
  // leave a valid line. It must match the literal: 18 characters up to P, the NUL as the 19th, Q
  // as the 20th.
  text += std::string("Pause keyboard = P\0Q", 20) + "\nDrive keyboard = I";
  const auto faults = m.read(text, "c.txt");
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "c.txt:1: a line longer than 1024 bytes");
  EXPECT_EQ(faults[1], "c.txt:2: a control character (0x00) at column 19");
  EXPECT_EQ(m.bindings("Pause", InputDevice::Keyboard), std::vector<std::string>{"Escape"});
  // Read after two refused lines and without a closing newline.
  EXPECT_EQ(m.bindings("Drive", InputDevice::Keyboard), std::vector<std::string>{"I"});
}

TEST(BindingMap, ConflictsAreTheInputsHoldingTwoActionsOnOneDevice) {
  BindingMap m = bindingTestMap();
  EXPECT_TRUE(m.conflicts().empty());
  // rebind replaces the action's whole list for that device, so Escape goes and H is now shared
  // with Horn.
  ASSERT_TRUE(m.rebind("Pause", InputDevice::Keyboard, "H"));
  // Pause keeps its defaults "b" and "start" on the gamepad, so only "b" is shared.
  ASSERT_TRUE(m.rebind("Horn", InputDevice::Gamepad, "b"));
  const auto c = m.conflicts();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].device, InputDevice::Keyboard);
  EXPECT_EQ(c[0].input, "H");
  EXPECT_EQ(c[0].actions, (std::vector<std::string>{"Horn", "Pause"}));
  EXPECT_EQ(c[1].device, InputDevice::Gamepad);
  EXPECT_EQ(c[1].input, "b");
  // The answer names the other actions, not the one asked about.
  EXPECT_EQ(m.conflictsOf("Pause", InputDevice::Keyboard), std::vector<std::string>{"Horn"});
  EXPECT_TRUE(m.conflictsOf("Drive", InputDevice::Keyboard).empty());
  EXPECT_FALSE(m.isDefault());
  m.resetToDefaults();
  EXPECT_TRUE(m.isDefault());
  EXPECT_TRUE(m.conflicts().empty());
}

TEST(BindingMap, RefusesWhatItCannotKeep) {
  BindingMap m = bindingTestMap();
  // An unknown action, an empty name and a repeated name are each refused by returning false, and
  // the bindings stay as they were. A bad declaration further down throws instead.
  EXPECT_FALSE(m.rebind("Honk", InputDevice::Keyboard, "J"));
  EXPECT_FALSE(m.rebind("Horn", InputDevice::Keyboard, ""));
  EXPECT_FALSE(m.setBindings("Horn", InputDevice::Keyboard, {"J", "J"}));
  EXPECT_EQ(m.bindings("Horn", InputDevice::Keyboard), std::vector<std::string>{"H"});
  BoundAction again;
  again.name = "Horn";
  EXPECT_THROW(m.declare(again), std::invalid_argument);
  BoundAction sideless;
  sideless.name = "Lean";
  // The direction is left at its default, which declare does not accept together with an axis.
  sideless.axis = "Horizontal";
  EXPECT_THROW(m.declare(sideless), std::invalid_argument);
}

}  // namespace
