// The engine's bindings: the app's file in the data folder read once, saved whole and unchanged
// when nothing changed, presses taken for rebinding, and which device drives.
#include "platform/input/input_bindings.h"

#include <gtest/gtest.h>

#include "../prefs/temp_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"

namespace {

// One action that pushes an axis and one that is only held, each with a keyboard and a gamepad
// input. None of the tests' replacement keys J, K and Q is a default here.
eng::BindingMap bindingsFixtureMap() {
  eng::BindingMap m;
  eng::BoundAction steer;
  steer.name = "SteerLeft";
  steer.axis = "Horizontal";
  // Holding A or dpleft takes the Horizontal axis to -1.
  steer.direction = -1;
  steer.defaults[0] = {"A"};
  steer.defaults[1] = {"dpleft"};
  m.declare(steer);
  eng::BoundAction horn;
  horn.name = "Horn";
  horn.defaults[0] = {"H"};
  horn.defaults[1] = {"x"};
  m.declare(horn);
  return m;
}

// The declared map, its file name and the data folder are shared by the whole process. The fixture
// swaps in its own for one test and puts the old ones back, so tests elsewhere are not affected.
// Each test makes its engine itself, after this set-up and after writing any file it needs.
class InputBindingsTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, all before the body runs: the folder
  // exists and the old values are saved by the time the body overwrites them.
  InputBindingsTest()
      : savedMap_(eng::InputBindings::appDefaults()),
        savedFile_(eng::InputBindings::appFileName()),
        savedFolder_(eng::Settings::instance().getString("dataFolder")) {
    eng::Settings::instance().set("dataFolder", folder.path().string());
    eng::InputBindings::declareApp(bindingsFixtureMap(), "keys.txt");
    eng::Log::clear();
  }
  // The body runs before the members are destroyed, so the setting stops naming the temporary
  // folder while that folder still exists.
  ~InputBindingsTest() override {
    eng::InputBindings::declareApp(savedMap_, savedFile_);
    eng::Settings::instance().set("dataFolder", savedFolder_);
  }
  std::string file() const { return folder.file("keys.txt"); }

  eng::testing::TempFolder folder;

 private:
  eng::BindingMap savedMap_;
  std::string savedFile_;
  std::string savedFolder_;
};

TEST_F(InputBindingsTest, TheFileIsReadOnceAndItsFaultsLoggedWithTheRestApplied) {
  eng::testing::writeAll(file(), "Horn keyboard = J\nHorn gamepad = \"x\n");
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  EXPECT_EQ(b.map().bindings("Horn", eng::InputDevice::Keyboard), std::vector<std::string>{"J"});
  // Also the default: the line with the open quote is dropped, and Horn keeps what was declared.
  EXPECT_EQ(b.map().bindings("Horn", eng::InputDevice::Gamepad), std::vector<std::string>{"x"});
  ASSERT_EQ(b.loadFaults().size(), 1u);
  EXPECT_EQ(b.loadFaults()[0], file() + ":2: a quote that is not closed");
  EXPECT_TRUE(eng::Log::contains(file() + ":2: a quote", eng::LogLevel::Error));
  EXPECT_EQ(eng::testing::readAll(file()), "Horn keyboard = J\nHorn gamepad = \"x\n")
      << "reading never rewrites the player's file";
  // Goes through the press itself, to show that the loaded binding acts and is not just listed in
  // the map.
  b.key("J", true);
  EXPECT_TRUE(e.system<eng::Input>().key("Horn"));
}

TEST_F(InputBindingsTest, ASavedFileReadsBackAndIsWrittenAgainByteForByte) {
  std::string first;
  {
    eng::Engine e;
    eng::InputBindings& b = e.system<eng::InputBindings>();
    ASSERT_TRUE(b.rebind("Horn", eng::InputDevice::Keyboard, "K"));
    ASSERT_TRUE(b.save());
    first = eng::testing::readAll(file());
  }
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  EXPECT_TRUE(b.loadFaults().empty());
  EXPECT_EQ(b.map().bindings("Horn", eng::InputDevice::Keyboard), std::vector<std::string>{"K"});
  ASSERT_TRUE(b.save());
  EXPECT_EQ(eng::testing::readAll(file()), first);
}

TEST_F(InputBindingsTest, AFileThatCannotBeReadLeavesTheDefaults) {
  std::filesystem::create_directory(file());  // a folder where the file should be
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  EXPECT_EQ(b.map().bindings("Horn", eng::InputDevice::Keyboard), std::vector<std::string>{"H"});
  ASSERT_EQ(b.loadFaults().size(), 1u);
  // The fault must carry the path, so that the player can tell which file is meant.
  EXPECT_NE(b.loadFaults()[0].find(file()), std::string::npos) << b.loadFaults()[0];
  EXPECT_FALSE(b.save()) << "a save that could not write says so";
}

TEST_F(InputBindingsTest, ACapturedPressIsTakenNotActedUpon) {
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  eng::Input& in = e.system<eng::Input>();
  // From here the next keyboard press is kept as the answer instead of being passed on. Gamepad
  // presses still act as usual, as Horn shows below.
  b.capture(eng::InputDevice::Keyboard);
  b.button("x", true);  // the other device's press is no answer
  EXPECT_TRUE(in.key("Horn"));
  b.key("Q", true);
  EXPECT_FALSE(in.key("Q"));
  EXPECT_FALSE(b.capturing());
  // Hands the name over once; asking again gives nothing, so one press cannot be used for two
  // rebinds.
  EXPECT_EQ(b.takeCaptured(), "Q");
  EXPECT_FALSE(b.takeCaptured());
  b.key("Q", false);  // the captured key's release comes to nothing
  EXPECT_FALSE(in.keyUp("Q"));
  // Lets Horn go on the gamepad, so that in what follows only H holds it.
  b.button("x", false);

  // A rebind lets go of what the old bindings held.
  b.key("H", true);
  ASSERT_TRUE(in.key("Horn"));
  // H is still down at this point. Without the release Horn would stay held, since H no longer
  // belongs to it and letting it up would change nothing.
  ASSERT_TRUE(b.rebind("Horn", eng::InputDevice::Keyboard, "Q"));
  EXPECT_FALSE(in.key("Horn"));
  b.key("Q", true);
  EXPECT_TRUE(in.key("Horn"));
}

TEST_F(InputBindingsTest, TheDeviceUsedLastDrives) {
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  eng::Input& in = e.system<eng::Input>();
  EXPECT_EQ(b.drivingDevice(), eng::DrivingDevice::Touch);
  b.stick("Horizontal", 0.2f);  // a stick at rest, drifting, takes nothing over
  EXPECT_EQ(b.drivingDevice(), eng::DrivingDevice::Touch);
  // Far enough from rest to count, in either direction, and it takes over at once, with no frame
  // in between.
  b.stick("Horizontal", -0.8f);
  EXPECT_EQ(b.drivingDevice(), eng::DrivingDevice::Gamepad);
  e.step(0.02f);
  // The touch goes to Input and not to the bindings, so the test runs a frame before it asks who
  // drives.
  in.beginTouch(3, eng::Vec2(10, 10));
  e.step(0.02f);
  EXPECT_EQ(b.drivingDevice(), eng::DrivingDevice::Touch);
  e.step(0.02f);  // a finger held still is still touch
  // The finger is still down, yet the newer press wins.
  b.button("x", true);
  EXPECT_EQ(b.drivingDevice(), eng::DrivingDevice::Gamepad);
}

TEST_F(InputBindingsTest, KeysLeaveAnAxisSetByOtherMeansAlone) {
  eng::Engine e;
  eng::InputBindings& b = e.system<eng::InputBindings>();
  eng::Input& in = e.system<eng::Input>();
  in.setAxis("Horizontal", 0.5f);  // a touch wheel, a scenario
  // Horn has no axis. If each key event wrote the axes afresh from the keys held, this press would
  // wipe out the 0.5.
  b.key("H", true);
  b.key("H", false);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
  b.button("dpleft", true);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1);
  b.button("dpleft", false);
  // Releasing leaves the axis at 0; the 0.5 from before the press does not come back.
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
}

}  // namespace
