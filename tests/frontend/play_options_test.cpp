#include "frontend/play_options.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayOptions, ArgumentsAreReadOrRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    int frames;
    std::string screenshot, scene, error;
  } cases[] = {
      {{}, 0, "", "", ""},
      {{"--frames", "120", "--screenshot", "out.png"}, 120, "out.png", "", ""},
      {{"--frames=5", "--screenshot=a b.png", "--scene", "Gameplay"}, 5, "a b.png", "Gameplay", ""},
      {{"--frames", "0"}, 0, "", "", "--frames needs a whole number of at least 1, not \"0\""},
      {{"--frames", "12x"}, 12, "", "", "--frames needs a whole number of at least 1, not \"12x\""},
      {{"--frames"}, 0, "", "", "--frames needs a value"},
      {{"--screenshot", "x.png"},
       0,
       "x.png",
       "",
       "--screenshot needs --frames N: the picture is of the last frame"},
      {{"--fly"}, 0, "", "", "unknown argument --fly"},
      {{"--script", "a.play", "--frames", "3"},
       3,
       "",
       "",
       "--script says how many frames to play: leave --frames out"},
  };
  for (const auto& c : cases) {
    const fe::PlayOptions o = fe::parsePlayOptions(c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(o.error, c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.screenshot, c.screenshot);
    EXPECT_EQ(o.scene, c.scene);
  }
  const fe::PlayOptions flags =
      fe::parsePlayOptions({"--mute", "--help-overlay", "--scenes", "s", "--script=yard.play"});
  EXPECT_EQ(flags.script, "yard.play");
  EXPECT_TRUE(flags.mute);
  EXPECT_TRUE(flags.helpOverlay);
  EXPECT_EQ(flags.scenesFolder, "s");
  EXPECT_TRUE(fe::parsePlayOptions({"--help"}).usage);
}

TEST(PlayOptions, TheBestSceneInTheBuildListIsPlayed) {
  EXPECT_EQ(fe::chooseScene({"Sandbox"}, ""), "Sandbox");
  EXPECT_EQ(fe::chooseScene({"Loading", "MainMenu", "Sandbox", "CamperVanMode"}, ""),
            "CamperVanMode");
  EXPECT_EQ(fe::chooseScene({"Loading", "MainMenu"}, ""), "Loading");
  EXPECT_EQ(fe::chooseScene({"Consent", "Loading", "MainMenu", "CamperVanMode"}, ""), "Consent")
      << "the game starts at the consent gate, as on a phone";
  EXPECT_EQ(fe::chooseScene({"Sandbox"}, "ParkingMode"), "ParkingMode") << "asked for: tried";
  EXPECT_EQ(fe::chooseScene({}, ""), "");
}

}  // namespace
