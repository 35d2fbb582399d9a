/*
 * Checks how the play command's arguments become options and which scene and output path follow
 * from them. Argument lists go through parsePlayOptions, which reports a bad one in the error
 * field of the value it returns, so the tests read that field before the others. The helpers for
 * help text, output paths and scene choice are called directly with small literal lists. No window
 * or engine is needed, and no state passes from one test to the next.
 */
#include "frontend/play_options.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  // Each row is parsed afresh. Messages are compared whole, so rewording one means changing its
  // row too.
  for (const auto& c : cases) {
    const fe::PlayOptions o = fe::parsePlayOptions(c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(o.error, c.error);
    // After an error the other fields are not looked at: the 12 in the "12x" row is never
    // compared, so nothing here fixes what a refused list leaves in them.
    if (!c.error.empty()) continue;
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.screenshot, c.screenshot);
    EXPECT_EQ(o.scene, c.scene);
  }
  const fe::PlayOptions flags = fe::parsePlayOptions(
      {"--mute", "--help-overlay", "--scenes", "s", "--script=yard.play", "--real-time"});
  EXPECT_EQ(flags.script, "yard.play");
  EXPECT_TRUE(flags.mute);
  EXPECT_TRUE(flags.realTime);
  EXPECT_FALSE(fe::parsePlayOptions({"--script", "yard.play"}).realTime);
  EXPECT_TRUE(flags.helpOverlay);
  EXPECT_EQ(flags.scenesFolder, "s");
  EXPECT_TRUE(fe::parsePlayOptions({"--help"}).usage);
  EXPECT_EQ(fe::parsePlayOptions({"--out", "shots"}).outFolder, "shots");
  EXPECT_TRUE(fe::parsePlayOptions({"--stats"}).stats);
  EXPECT_FALSE(fe::parsePlayOptions({"--mute"}).stats);
}

TEST(PlayOptions, TheHelpHasALineForEveryOptionAndListsTheScenes) {
  const std::string help = fe::playHelp({"Sandbox", "DrivingYard"});
  for (const char* option : {"--scene NAME", "--scenes DIR", "--frames N", "--screenshot FILE",
                             "--script FILE", "--out DIR", "--real-time", "--mute", "--stats",
                             "--help-overlay", "--set key=value", "--settings FILE", "--help"}) {
    // The newline and two spaces tie the match to the start of a help line. A bare search for
    // "--scenes DIR" could also be met by the hint printed when there are no scenes, checked
    // below.
    const size_t at = help.find("\n  " + std::string(option));
    EXPECT_NE(at, std::string::npos) << option << " has no line of its own";
  }
  EXPECT_NE(help.find("Scenes: Sandbox DrivingYard\n"), std::string::npos) << help;
  EXPECT_NE(fe::playHelp({}).find("--scenes DIR)"), std::string::npos);
}

TEST(PlayOptions, AScreenshotOfAScriptGoesToTheOutFolderUnlessItsPathIsWhole) {
  // A relative name keeps its own subfolder under the out folder, while an absolute one ignores
  // that folder.
  EXPECT_EQ(fe::outPath("/tmp/shots", "docs/yard.png"), "/tmp/shots/docs/yard.png");
  EXPECT_EQ(fe::outPath("/tmp/shots", "/srv/yard.png"), "/srv/yard.png");
  EXPECT_EQ(fe::outPath("", "yard.png"), fe::defaultOutFolder() + "/yard.png");
  EXPECT_TRUE(std::filesystem::path(fe::defaultOutFolder()).is_absolute())
      << "outside the working tree whatever folder play starts in";
}

TEST(PlayOptions, ASceneNotInTheBuildListIsNamedWithTheNearestAndTheOthers) {
  const std::vector<std::string> list = {"Sandbox", "DrivingYard", "VehicleYard"};
  const struct {
    std::string asked, said;
  } cases[] = {
      {"DrivingYard", ""},
      {"NoSuchScene",
       "no scene NoSuchScene in the build list; nearest: Sandbox; the scenes: Sandbox DrivingYard "
       "VehicleYard"},
      {"vehicleyrd",
       "no scene vehicleyrd in the build list; nearest: VehicleYard; the scenes: Sandbox "
       "DrivingYard VehicleYard"},
  };
  // An empty answer means the scene was found. "vehicleyrd" lacks an "a" and both capitals, yet
  // VehicleYard is still named as the nearest.
  for (const auto& c : cases) EXPECT_EQ(fe::sceneNotFound(list, c.asked), c.said) << c.asked;
  EXPECT_EQ(fe::sceneNotFound({}, "Any"), "no scene Any in the build list, which is empty");
}

TEST(PlayOptions, TheBestSceneInTheBuildListIsPlayed) {
  EXPECT_EQ(fe::chooseScene({"Sandbox"}, ""), "Sandbox");
  // The order of the list does not decide: CamperVanMode stands last of four and is chosen over
  // Loading, and two lines down Consent is chosen over CamperVanMode.
  EXPECT_EQ(fe::chooseScene({"Loading", "MainMenu", "Sandbox", "CamperVanMode"}, ""),
            "CamperVanMode");
  EXPECT_EQ(fe::chooseScene({"Loading", "MainMenu"}, ""), "Loading");
  EXPECT_EQ(fe::chooseScene({"Consent", "Loading", "MainMenu", "CamperVanMode"}, ""), "Consent")
      << "the game starts at the consent gate, as on a phone";
  // A name asked for is returned even when the list lacks it, so a caller that wants it checked
  // has to use sceneNotFound.
  EXPECT_EQ(fe::chooseScene({"Sandbox"}, "ParkingMode"), "ParkingMode") << "asked for: tried";
  EXPECT_EQ(fe::chooseScene({}, ""), "");
}

}  // namespace
