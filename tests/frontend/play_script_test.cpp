// Scripts of what a player does: read or refused at their line, and played through the window's
// own events on the sandbox: a click on Go, a key held, a screenshot.
#include "frontend/play_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "front_end_fixture.h"
#include "platform/input/input.h"
#include "platform/prefs/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_input.h"

namespace {

using Kind = fe::PlayCommand::Kind;

TEST(PlayScripts, CommandsAreReadWithTheirLines) {
  const fe::PlayScript s = fe::parsePlayScript(
      "# walk to the van\n"
      "key W down\n"
      "frames 108\r\n"
      "\n"
      "  key Left Shift up\n"
      "click /Canvas/Get In Out\n"
      "screenshot docs/a b.png\n"
      "type Ada <b>Lovelace</b>  \n"
      "until /Canvas/Level 2\n"
      "until 600 /Canvas/Terms/Yes\n"
      "mark consent shown");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_EQ(s.commands[0].kind, Kind::Key);
  EXPECT_EQ(s.commands[0].text, "W");
  EXPECT_TRUE(s.commands[0].down);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[1].kind, Kind::Frames);
  EXPECT_EQ(s.commands[1].frames, 108);
  // A key's name may hold spaces, so only the last word is taken as down or up.
  EXPECT_EQ(s.commands[2].text, "Left Shift");
  EXPECT_FALSE(s.commands[2].down);
  EXPECT_EQ(s.commands[2].line, 5);
  EXPECT_EQ(s.commands[3].kind, Kind::Click);
  EXPECT_EQ(s.commands[3].text, "/Canvas/Get In Out");
  EXPECT_EQ(s.commands[4].kind, Kind::Screenshot);
  EXPECT_EQ(s.commands[4].text, "docs/a b.png");
  EXPECT_EQ(s.commands[5].kind, Kind::Type);
  // Spaces at the end of the line are dropped, while those inside the text and its angle brackets
  // stay as written.
  EXPECT_EQ(s.commands[5].text, "Ada <b>Lovelace</b>");
  EXPECT_EQ(s.commands[6].kind, Kind::Until);
  EXPECT_EQ(s.commands[6].text, "/Canvas/Level 2") << "a path may end in a number";
  // 3600 is the limit when the line gives none. A number counts as a limit only before the path,
  // as in the next command.
  EXPECT_EQ(s.commands[6].frames, 3600);
  EXPECT_EQ(s.commands[7].text, "/Canvas/Terms/Yes");
  EXPECT_EQ(s.commands[7].frames, 600);
  EXPECT_EQ(s.commands[8].kind, Kind::Mark);
  EXPECT_EQ(s.commands[8].text, "consent shown");
  EXPECT_EQ(fe::parsePlayScript("").commands.size(), 0u);
}

TEST(PlayScripts, ABrokenLineIsNamedAndNothingOfTheScriptIsKept) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"frames 1\nfly away",
       "line 2: unknown command \"fly\" (frames, key, click, type, screenshot, until, mark)"},
      {"type", "line 1: type needs the text to type"},
      {"frames", "line 1: frames needs a whole number from 1 to 1000000, not \"\""},
      {"frames 0", "line 1: frames needs a whole number from 1 to 1000000, not \"0\""},
      {"frames 2x", "line 1: frames needs a whole number from 1 to 1000000, not \"2x\""},
      {"frames 9999999", "line 1: frames needs a whole number from 1 to 1000000, not \"9999999\""},
      {"key W", "line 1: key needs a key's name and down or up"},
      {"key Warp down",
       "line 1: no key is named \"Warp\" (SDL's names: W, Space, F, Left, Return)"},
      {"click Go", "line 1: click needs an object's path: /Canvas/Go"},
      {"screenshot", "line 1: screenshot needs a file"},
      {"until",
       "line 1: until needs an object's path, after a limit if one is given: until 600 "
       "/Canvas/Go"},
      {"until Go",
       "line 1: until's limit is a whole number of frames from 1 to 1000000, not "
       "\"Go\""},
      {"until 0 /Canvas/Go",
       "line 1: until's limit is a whole number of frames from 1 to 1000000, not \"0\""},
      {"until 60",
       "line 1: until needs an object's path, after a limit if one is given: until "
       "600 /Canvas/Go"},
      {"mark", "line 1: mark needs a name"},
  };
  for (const auto& c : cases) {
    const fe::PlayScript s = fe::parsePlayScript(c.text);
    EXPECT_EQ(s.error, c.error) << c.text;
    EXPECT_TRUE(s.commands.empty()) << c.text;
  }
  // A file that cannot be read is reported through the same error field, without a line number.
  EXPECT_EQ(fe::readPlayScript("/nowhere/at/all.play").error,
            "cannot read the script /nowhere/at/all.play: no such file");
}

// Plays script text against the sandbox scene in a real front end. The engine and the game live
// for a whole test, so successive run calls build on each other: a key left down or an object
// switched off stays so for the next script.
class PlayedScripts : public fe::testing::Playing {
 protected:
  void SetUp() override {
    Playing::SetUp();
    // GTEST_SKIP leaves only the base SetUp, so this one carries on after a skip and has to check
    // for itself that there is a game.
    if (game) loadSandbox();
  }
  // Returns what went wrong while playing, or an empty string. A parse error fails the test here,
  // so it is not mistaken for a playing error.
  std::string run(const std::string& text) {
    const fe::PlayScript s = fe::parsePlayScript(text);
    EXPECT_EQ(s.error, "");
    return fe::runPlayScript(*game, e, s, dir.file("out"));
  }
  // Needs the sandbox loaded, since text gives null for a path it cannot find and the result is
  // used unchecked.
  const std::string& status() { return text("/Canvas/Status")->text; }

  eng::testing::TempFolder dir;
};

TEST_F(PlayedScripts, ClicksKeysAndScreenshotsReachTheGameAsAPlayersWould) {
  EXPECT_EQ(run("frames 2\nclick /Ball\nframes 1"), "line 2: /Ball is on no canvas");
  // A click takes no frame of its own, so the script adds one for the game to act on it before the
  // status is read.
  EXPECT_EQ(run("click /Canvas/Go\nframes 1"), "");
  EXPECT_EQ(status(), "Crates away!");
  const long before = game->framesDone();
  EXPECT_EQ(run("key D down\nframes 3"), "");
  EXPECT_EQ(game->framesDone(), before + 3);
  // The key is still held although the script that pressed it has ended; it takes the "key D up"
  // of a later script to bring the axis back to 0.
  EXPECT_EQ(e.system<eng::Input>().axis("Horizontal"), 1);
  EXPECT_EQ(run("key D up\nframes 1"), "");
  EXPECT_EQ(e.system<eng::Input>().axis("Horizontal"), 0);
  const std::string shot = dir.file("shot.png");
  // This path is absolute, so the picture is written there and not under the out folder.
  EXPECT_EQ(run("screenshot " + shot), "");
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(run("click /Nothing"), "line 1: no object /Nothing");
  e.findPath("/Canvas/Go")->setActive(false);
  EXPECT_EQ(run("click /Canvas/Go"), "line 1: /Canvas/Go is not active: nothing of it is drawn");
  // A file a script names as it stands goes into the out folder, made when missing, never into
  // the folder the script was started from.
  EXPECT_EQ(run("screenshot pictures/yard.png"), "");
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/pictures/yard.png")));
  EXPECT_FALSE(std::filesystem::exists("pictures/yard.png"));
  // The first screenshot is a plain file, so no folder of that name can be made and the write has
  // to fail.
  EXPECT_EQ(run("screenshot " + shot + "/x.png"),
            "line 1: the screenshot " + shot + "/x.png was not written");
}

// An object counts as up only when it is active and its button is interactable. Each condition is
// taken away in turn, and the wait must then use up its limit and name it in the error.
TEST_F(PlayedScripts, AWaitRunsFramesUntilTheObjectWouldTakeATapAndNoLonger) {
  eng::SceneObject* go = e.findPath("/Canvas/Go");
  auto* button = go->getComponent<eng::Button>();
  button->interactable = false;
  long before = game->framesDone();
  EXPECT_EQ(run("until 30 /Canvas/Go"), "line 1: /Canvas/Go did not come up within 30 frames");
  EXPECT_EQ(game->framesDone(), before + 30);
  button->interactable = true;
  go->setActive(false);
  EXPECT_EQ(run("until 5 /Canvas/Go"), "line 1: /Canvas/Go did not come up within 5 frames");
  go->setActive(true);
  before = game->framesDone();
  testing::internal::CaptureStdout();
  EXPECT_EQ(run("frames 2\nuntil /Canvas/Go\nmark ready\nclick /Canvas/Go\nframes 1"), "");
  // The mark counts the frames of its own script: it says 2 although the game has already run the
  // 30 and 5 frames of the waits above.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "play: mark ready after 2 frames\n");
  EXPECT_EQ(game->framesDone(), before + 3) << "no frame waited for what is there already";
  EXPECT_EQ(status(), "Crates away!");
}

// An SDL2 text event holds 32 bytes with the closing zero, so 31 of text. The name has 30 letters
// and then a two-byte character in bytes 31 and 32: cutting at 31 would split it, so the first
// event must stop at 30.
TEST_F(PlayedScripts, TypedTextGoesToTheFieldAClickGaveTheFocusWholeCharactersAtATime) {
  eng::SceneObject* o = e.createObject("Name", e.findPath("/Canvas"));
  auto* layout = o->addComponent<eng::RectLayout>();
  layout->anchorMin = layout->anchorMax = {0.5f, 0.5f};
  layout->sizeDelta = {400, 80};
  auto* field = o->addComponent<eng::TextInput>();
  // Longer than one text event holds, with a two-byte character across the first event's end.
  const std::string name = std::string(30, 'a') + "\xC3\xA9" + "tienne Zo\xC3\xAB";
  // The first text is typed with no field in focus and gets a frame to pass before the click, so
  // any of it reaching the field would show in the comparison below. The frame after the click
  // lets the focus arrive before the name is typed.
  EXPECT_EQ(run("type nobody hears this\nframes 1\nclick /Canvas/Name\nframes 1\ntype " + name +
                "\nframes 1"),
            "");
  EXPECT_EQ(field->text(), name);
}

}  // namespace
