// The name panel: offered once, a name made plain before it is kept, the driver portrait, and
// the top bar showing both.
#include "character/name_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "character_fixture.h"
#include "core/top_bar_script.h"
#include "platform/input/device.h"

namespace {

using character_testing::CharacterTest;

// Runs the name panel together with a top bar and the test's store. Switching the manager on
// decides at once, from the saved nameSet flag, whether the panel is offered; about two seconds
// later the field and the OK button appear. SelectDriver then changes only the picture and its
// mark, while SetName stores name and driver together, hides the panel and refreshes the bar.
// Tests that press OK therefore let 2.1 seconds pass first.
class NamePanelTest : public CharacterTest {
 protected:
  // The manager stays inactive until everything is wired, because switching it on already reads
  // the store and sets up the panel. Saved keys a test needs must be in the store before this
  // call.
  NameManager* make() {
    eng::SceneObject* o = inactive("Name Manager");
    m = o->addComponent<NameManager>();
    panel = e.createObject("Name Panel");
    m->namePanel = panel;
    m->nameText = text("Prompt", panel);
    eng::SceneObject* field = e.createObject("Field", panel);
    m->nameInput = field->addComponent<eng::TextInput>();
    m->nameInput->textComponent = text("Typed", field);
    m->okButton = &button("OK", panel)->object();
    m->placeholderText = text("Placeholder", field);
    // Portrait, picture and mark share one index: driver 1 has the picture Drivers/1 and
    // Selectors[1]. The bar's list below keeps the same order, so a saved index gives the same
    // picture there.
    for (int i = 0; i < 3; ++i) {
      eng::Button* portrait = button("Driver " + std::to_string(i), panel);
      portrait->object().getComponent<eng::Image>()->sprite = "Drivers/" + std::to_string(i);
      eng::SceneObject* mark = e.createObject("Selected", &portrait->object());
      m->DriverButtons.push_back(&portrait->object());
      m->Selectors.push_back(mark);
    }
    m->MainDriverButtons = &button("Main Driver", panel)->object();
    eng::SceneObject* bar = inactive("Top Bar");
    top = bar->addComponent<TopBarScript>();
    top->nameText = text("Name", bar);
    top->NewCurrentDriver = e.createObject("Picture", bar)->addComponent<eng::Image>();
    top->CurrentDriver = {"Drivers/0", "Drivers/1", "Drivers/2"};
    bar->setActive(true);
    m->topBarScript = top;
    o->setActive(true);
    return m;
  }
  int vibrations() { return e.system<eng::Device>().vibrationCount(); }

  NameManager* m = nullptr;
  TopBarScript* top = nullptr;
  eng::SceneObject* panel = nullptr;
};

TEST_F(NamePanelTest, TheFirstShowingAsksForANameOnceAndForAll) {
  store.setString("PlayerName", "Old <i>name</i>");
  make();
  EXPECT_EQ(onDisk("nameSet"), 1) << "written as soon as the panel is shown";
  EXPECT_TRUE(shown(panel));
  EXPECT_EQ(m->nameText->text, "");
  EXPECT_EQ(m->placeholderText->text, "Old <i>name</i>");
  EXPECT_FALSE(m->placeholderText->richText) << "the saved name is the player's text";
  EXPECT_FALSE(shown(m->nameInput.get()));
  EXPECT_FALSE(shown(m->okButton.get()));
  seconds(0.12);
  EXPECT_EQ(m->nameText->text, NameManager::kPrompt);
  EXPECT_FALSE(shown(m->okButton.get()));
  seconds(1.9);
  EXPECT_TRUE(shown(m->nameInput.get()));
  EXPECT_TRUE(shown(m->okButton.get()));
  EXPECT_FALSE(m->nameInput->textComponent->richText) << "what is typed shows as typed";

  // The next launch, with no name ever entered: the panel goes at once.
  e.destroyImmediate(&m->object());
  // The panel is no child of the manager, so it must be destroyed separately before make() builds
  // the next pair.
  e.destroyImmediate(panel);
  make();
  EXPECT_FALSE(shown(panel));
}

TEST_F(NamePanelTest, OKWithNothingToKeepOnlyVibrates) {
  make();
  seconds(2.1);
  for (const char* typed : {"", "     "}) {
    m->nameInput->setText(typed);
    // The count runs on over both inputs, so the check is on the difference.
    const int before = vibrations();
    m->SetName();
    EXPECT_EQ(vibrations(), before + 1) << '"' << typed << '"';
    EXPECT_TRUE(shown(panel));
    EXPECT_FALSE(store.hasKey("PlayerName"));
    EXPECT_FALSE(store.hasKey("CurrentDriver"));
    EXPECT_EQ(onDisk("nameSet"), 1);
  }
}

// The limit is 20 characters, not bytes: 19 plain letters and one two-byte accent fit, and the
// second accent goes. Spaces left at the end by the cut go too: the first 20 characters of "Ada
// Lovelace Byron  King" end in two spaces, so 18 are kept.
TEST_F(NamePanelTest, ANameIsKeptAsOneShortLineOfPlainText) {
  const std::string long200(200, 'x');
  const struct {
    const char* what;
    std::string typed, kept;
  } cases[] = {
      {"plain", "Ada", "Ada"},
      {"quotes", "Ada \"Speedy\" O'Hara", "Ada \"Speedy\" O'Hara"},
      {"markup, kept as written", "<color=red>Ada</color>", "<color=red>Ada</colo"},
      {"short markup", "<b>Ada</b>", "<b>Ada</b>"},
      {"emoji, counted as characters", "Ada \xF0\x9F\x9A\x97\xF0\x9F\x8F\x81",
       "Ada \xF0\x9F\x9A\x97\xF0\x9F\x8F\x81"},
      {"200 characters", long200, std::string(20, 'x')},
      {"spaces round it", "   Ada Lovelace  ", "Ada Lovelace"},
      {"spaces where the cut falls", "Ada Lovelace Byron  King", "Ada Lovelace Byron"},
      {"control characters",
       "Ada\n\tLove\x1b"
       "lace",
       "AdaLovelace"},
      {"accents cut whole", std::string(19, 'e') + "\xC3\xA9\xC3\xA9",
       std::string(19, 'e') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    // This clears nameSet as well; otherwise the panel would stay hidden from the second case on.
    store.deleteAll();
    make();
    seconds(2.1);
    m->nameInput->setText(c.typed);
    m->SelectDriver(2);
    m->SetName();
    EXPECT_FALSE(shown(panel)) << c.what;
    EXPECT_EQ(m->name, c.kept) << c.what;
    EXPECT_EQ(store.getString("PlayerName"), c.kept) << c.what;
    EXPECT_EQ(top->nameText->text, c.kept) << c.what;
    EXPECT_FALSE(top->nameText->richText) << c.what;
    EXPECT_EQ(top->NewCurrentDriver->sprite, "Drivers/2") << c.what;
    EXPECT_EQ(onDisk("CurrentDriver"), 2) << c.what;
    e.destroyImmediate(&m->object());
    e.destroyImmediate(panel);
    e.destroyImmediate(&top->object());
  }
}

TEST_F(NamePanelTest, ADriverPortraitIsMarkedAndShownAndOnlyAPortraitThereIsTaken) {
  make();
  m->SelectDriver(1);
  EXPECT_EQ(m->CurrentDriver, 1);
  EXPECT_FALSE(shown(m->Selectors[0].get()));
  EXPECT_TRUE(shown(m->Selectors[1].get()));
  EXPECT_FALSE(shown(m->Selectors[2].get()));
  EXPECT_EQ(m->MainDriverButtons->getComponent<eng::Image>()->sprite, "Drivers/1");
  EXPECT_FALSE(store.hasKey("CurrentDriver")) << "saved with the name";
  // Three portraits make 0 to 2 the valid range. The values just outside it must leave the earlier
  // choice and its mark alone.
  for (int beyond : {3, -1}) {
    m->SelectDriver(beyond);
    EXPECT_EQ(m->CurrentDriver, 1) << beyond;
    EXPECT_TRUE(shown(m->Selectors[1].get())) << beyond;
  }
}

}  // namespace
