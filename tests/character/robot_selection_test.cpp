// The character selection: its steps and tabs, choosing a character, and dressing it: item 0 of a
// row is free, the others unlock for the character after a watched video, and what is chosen is
// saved under the character's keys for the gameplay scenes to dress the player in.
#include "character/robot_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/game_events.h"
#include "character_fixture.h"
#include "core/current_player.h"

namespace {

using character_testing::CharacterTest;

// Builds a complete selection panel and drives it by button clicks, direct calls and events, then
// checks what is shown and what reached the disk. Next and Back walk from the characters through
// face, hair and outfit, while the item calls dress the model and save a choice only when the item
// is unlocked. Unlock flags are stored per character and item, as in P1hair2, but the chosen items
// under shared keys such as SelectedHair. The last test carries those keys over to CurrentPlayer,
// the only link between the two.
class SelectionTest : public CharacterTest {
 protected:
  // Index 2 is the last item and 3 the first one out of range. With two characters, one step past
  // the last is already back at the first.
  static constexpr int kCharacters = 2, kItems = 3;
  static constexpr const char* kRows[] = {"Face", "Hair", "Outfit"};

  // Two characters with three items in each row; the panel configured, then enabled.
  RobotSelection* make() {
    // The object stays inactive while its fields are filled, because switching it on shows the
    // first step and puts the current character's pictures on the buttons.
    eng::SceneObject* o = inactive("Selection");
    s = o->addComponent<RobotSelection>();
    for (const char* name :
         {"Players Panel", "Face Panel", "Hairs Panel", "Costume Panel", "Unlocking Panel",
          "Face Cam", "Outfits Cam", "Selection Camera", "Buy", "Rewarded Panel", "Locked"})
      panels[name] = e.createObject(name);
    s->PlayersPanel = panels["Players Panel"];
    s->FacePanel = panels["Face Panel"];
    s->HairsPanel = panels["Hairs Panel"];
    s->CostumePanel = panels["Costume Panel"];
    s->UnlockingPanel = panels["Unlocking Panel"];
    s->PlayerFaceCam = panels["Face Cam"];
    s->PlayerOutfitsCam = panels["Outfits Cam"];
    s->PlayerSelectionCamera = panels["Selection Camera"];
    s->BuyButton = panels["Buy"];
    s->RewardedVidPanel = panels["Rewarded Panel"];
    s->Locked = panels["Locked"];
    s->NextButton = button("Next");
    s->BackButton = button("Back");
    s->yesButton = button("Yes");
    s->ItemName = text("Item Name");
    for (int c = 0; c < kCharacters; ++c) {
      const std::string n = std::to_string(c);
      s->PlayerCharacters.push_back(e.createObject("Model " + n));
      s->SelectionOfPlayer.push_back(e.createObject("Highlight " + n));
      // Character 0 starts unlocked and character 1 locked. The key and the index together name
      // the saved flag, so character 1 is kept under Robot1.
      auto* stats = e.createObject("Stats " + n)->addComponent<RobotStats>();
      stats->Key = "Robot";
      stats->Index = c;
      stats->DefaultUnlockedItem = c == 0;
      stats->IsUnlocked = c == 0;
      s->PlayersData.push_back(stats);
      PlayerData wardrobe;
      PlayerImagesData pictures;
      for (int i = 0; i < kItems; ++i) {
        // Names read character, dot, item: "1.2" is item 2 of character 1. A picture from the
        // wrong character or row therefore shows up in a comparison.
        const std::string item = n + "." + std::to_string(i);
        wardrobe.PlayerFace.push_back(e.createObject("Face " + item));
        wardrobe.playerHairs.push_back(e.createObject("Hair " + item));
        wardrobe.playerOutfits.push_back(e.createObject("Outfit " + item));
        pictures.PlayerFaceSprite.push_back("Faces/" + item);
        pictures.playerHairsSprite.push_back("Hairs/" + item);
        pictures.playerOutfitsSprite.push_back("Outfits/" + item);
      }
      s->PlayersInfoData.push_back(wardrobe);
      s->PlayersimageData.push_back(pictures);
    }
    // Locks and item buttons exist once per item and serve both characters, so choosing another
    // character has to change their pictures and locks.
    for (int i = 0; i < kItems; ++i) {
      const std::string n = std::to_string(i);
      s->FaceLocks.push_back(e.createObject("Face Lock " + n));
      s->HairsLocks.push_back(e.createObject("Hair Lock " + n));
      s->OutfitsLocks.push_back(e.createObject("Outfit Lock " + n));
      s->PlayerFaces.push_back(button("Face Button " + n));
      s->playerHairs.push_back(button("Hair Button " + n));
      s->playerOutfits.push_back(button("Outfit Button " + n));
    }
    o->setActive(true);
    return s;
  }
  bool on(const char* panel) { return shown(panels[panel].get()); }
  // The click must reach an active listener, or the step fails here. A fatal check in a helper
  // ends only the helper, so the test itself runs on after it.
  void next() { ASSERT_TRUE(s->NextButton->click()); }
  void back() { ASSERT_TRUE(s->BackButton->click()); }
  void yes() { ASSERT_TRUE(s->yesButton->click()); }
  // One flag per item in row order, true where the lock shows: {false, true, true} means that only
  // item 0 is open.
  std::vector<bool> locks(const std::vector<eng::ObjectRef>& row) {
    std::vector<bool> out;
    for (const eng::ObjectRef& lock : row) out.push_back(shown(lock.get()));
    return out;
  }
  // Reads the row the same way as locks(), but true means that the item is on the model.
  std::vector<bool> worn(const std::vector<eng::ObjectRef>& items) {
    std::vector<bool> out;
    for (const eng::ObjectRef& item : items) out.push_back(shown(item.get()));
    return out;
  }

  // Keyed by the object names given in make(). A misspelt name would add an empty entry and read
  // as not shown, which could let an EXPECT_FALSE pass.
  std::map<std::string, eng::ObjectRef> panels;
  RobotSelection* s = nullptr;
};

// The two counters stand for the main menu, which is not built here: leaving the selection at
// either end only raises an event.
TEST_F(SelectionTest, NextAndBackStepThroughTheCharacterAndItsThreeRowsAndOutToTheMenu) {
  int toMenu = 0, toModes = 0;
  const eng::Subscription menu =
      e.events().subscribe<MainMenuPanelWanted>([&](const MainMenuPanelWanted&) { ++toMenu; });
  const eng::Subscription modes =
      e.events().subscribe<ModeSelectPanelWanted>([&](const ModeSelectPanelWanted&) { ++toModes; });
  make();
  EXPECT_TRUE(on("Players Panel"));
  EXPECT_TRUE(on("Selection Camera"));
  EXPECT_EQ(s->CurrentIndex, 0);
  EXPECT_EQ(onDisk("Player", -1), 0);
  // Character 0 is current at the start, so button 2 carries that character's third face.
  EXPECT_EQ(s->PlayerFaces[2]->object().getComponent<eng::Image>()->sprite, "Faces/0.2");

  const struct {
    const char* panel;
    const char* camera;
    const char* name;
  } rows[] = {{"Face Panel", "Face Cam", "FACE"},
              {"Hairs Panel", "Face Cam", "HAIR"},
              {"Costume Panel", "Outfits Cam", "OUTFIT"}};
  // Each pass clicks Next once. A listener left over from the step before would make one click do
  // two steps, hence the count of exactly one.
  for (const auto& row : rows) {
    next();
    EXPECT_TRUE(on(row.panel)) << row.name;
    EXPECT_TRUE(on(row.camera)) << row.name;
    EXPECT_FALSE(on("Players Panel")) << row.name;
    EXPECT_EQ(s->ItemName->text, row.name);
    EXPECT_EQ(s->NextButton->listenerCount(), 1u) << "each step leaves one way on";
  }
  // The selection itself stays on the outfit step after raising the event, which is why the first
  // Back below leads to the hair row.
  next();  // past the outfits: the main menu's mode selection
  EXPECT_EQ(toModes, 1);
  back();
  EXPECT_TRUE(on("Hairs Panel"));
  back();
  EXPECT_TRUE(on("Face Panel"));
  back();
  EXPECT_TRUE(on("Players Panel"));
  back();  // out of the selection
  EXPECT_EQ(toMenu, 1);
  EXPECT_FALSE(shown(s->BackButton.get()));
}

// A tab changes the panel, camera and title but not the step. Had FaceCustomization moved the step
// on, the Next at the end would open the hair row instead.
TEST_F(SelectionTest, TheTabsShowOneRowAndLeaveNextAndBackAsTheyAre) {
  make();
  s->CostumeCustomization();
  EXPECT_TRUE(on("Costume Panel"));
  EXPECT_TRUE(on("Outfits Cam"));
  EXPECT_FALSE(on("Face Panel"));
  EXPECT_EQ(s->ItemName->text, "OUTFIT");
  s->FaceCustomization();
  EXPECT_TRUE(on("Face Panel"));
  EXPECT_FALSE(on("Costume Panel"));
  EXPECT_FALSE(on("Outfits Cam"));
  EXPECT_TRUE(on("Face Cam"));
  next();  // still the character step's Next: the face step
  EXPECT_TRUE(on("Face Panel"));
  EXPECT_EQ(s->ItemName->text, "FACE");
}

TEST_F(SelectionTest, OpeningARowGivesItsFirstItemAndLocksTheRest) {
  make();
  // Choosing the character comes first because the row opened afterwards writes its free item
  // under that character's key.
  s->SelectPlayer(1);
  EXPECT_EQ(onDisk("Player"), 1);
  EXPECT_EQ(s->PlayerFaces[0]->object().getComponent<eng::Image>()->sprite, "Faces/1.0");
  s->SelectHairsCustomizationPanel();
  EXPECT_EQ(onDisk("P1hair0"), 1);
  EXPECT_EQ(onDisk("P0hair0"), 0) << "only the character chosen";
  EXPECT_EQ(locks(s->HairsLocks), (std::vector<bool>{false, true, true}));
  // Writing the flag straight to the store changes nothing on screen; HairLockUpdate reads it
  // again and takes the third lock away.
  store.setInt("P1hair2", 1);
  s->HairLockUpdate();
  EXPECT_EQ(locks(s->HairsLocks), (std::vector<bool>{false, true, false}));
}

// Trying on and choosing are separate: a tap puts the item on the model in either case, but the
// saved choice moves only if the item is unlocked.
TEST_F(SelectionTest, AFreeItemIsWornAndSavedAtOnceALockedOneAsksForAVideo) {
  make();
  s->SelectFaceCustomizationPanel();
  s->FaceSelection(0);
  EXPECT_EQ(worn(s->PlayersInfoData[0].PlayerFace), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(onDisk("SelectedFace", -1), 0);
  EXPECT_EQ(onDisk("FaceSelectionClick"), 1);
  EXPECT_FALSE(on("Buy"));

  // Face 2 is now on the model while SelectedFace still says 0, and the buy button offers the
  // video.
  s->FaceSelection(2);
  EXPECT_EQ(worn(s->PlayersInfoData[0].PlayerFace), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(onDisk("SelectedFace"), 0) << "a locked item is not chosen";
  EXPECT_TRUE(on("Buy"));
  EXPECT_TRUE(shown(s->BackButton.get())) << "a face may be left on";
  EXPECT_EQ(s->yesButton->listenerCount(), 1u);

  s->SelectOutfitCustomizationPanel();
  // Unlike a locked face, a locked outfit hides Back until an unlocked one is put on.
  s->OutfitsSelection(1);
  EXPECT_FALSE(shown(s->BackButton.get())) << "a locked outfit keeps the player from leaving";
  s->OutfitsSelection(0);
  EXPECT_TRUE(shown(s->BackButton.get()));
  EXPECT_EQ(onDisk("SelectedOutfit", -1), 0);

  // Index 3 is one past the end. The face tried on earlier stays on, so the call is ignored rather
  // than clearing the row.
  s->FaceSelection(kItems);  // no such item
  EXPECT_EQ(worn(s->PlayersInfoData[0].PlayerFace), (std::vector<bool>{false, false, true}));
}

// The same locked hair meets three outcomes in turn: no ad, a video left early and a video
// watched. The flag P0hair2 may change only in the last, and the choice waits for one more tap
// after that.
TEST_F(SelectionTest, OnlyAWatchedVideoUnlocksAnItem) {
  make();
  s->SelectHairsCustomizationPanel();
  // This tap sets the item that a paid video will unlock, so it has to come before yes().
  s->HairsSelection(2);
  s->EnableUnlockingPanel();
  yes();  // no ad at all: nothing
  EXPECT_TRUE(on("Unlocking Panel"));
  EXPECT_EQ(onDisk("P0hair2"), 0);

  startAds("leave=1");  // the video closed after a second: unpaid
  yes();
  watchAd();
  EXPECT_FALSE(on("Unlocking Panel"));
  EXPECT_EQ(onDisk("P0hair2"), 0);
  EXPECT_EQ(locks(s->HairsLocks), (std::vector<bool>{false, true, true}));

  // The first video is used up, so another is loaded and given a second to arrive. The panel
  // closed with the unpaid video and must be opened again before yes() is clicked.
  videoOutcome("watch");
  ads->LoadRewardedH();
  seconds(1);
  s->EnableUnlockingPanel();
  yes();
  watchAd();
  EXPECT_EQ(onDisk("P0hair2"), 1);
  // The panel already holds item 2 as selected while the stored SelectedHair still reads 0; the
  // tap at the end brings the two together.
  EXPECT_EQ(s->SelectedHair, 2);
  EXPECT_EQ(locks(s->HairsLocks), (std::vector<bool>{false, true, false})) << "at once";
  EXPECT_FALSE(on("Unlocking Panel"));
  EXPECT_FALSE(on("Buy"));
  EXPECT_TRUE(shown(s->BackButton.get()));
  // The listener goes once the reward is given, so another click on yes cannot unlock the item a
  // second time.
  EXPECT_EQ(s->yesButton->listenerCount(), 0u);
  EXPECT_EQ(onDisk("SelectedHair"), 0) << "saved when next tapped";
  s->HairsSelection(2);
  EXPECT_EQ(onDisk("SelectedHair"), 2);
}

// No ads are started in this test, so Buy unlocks a character without a video, whereas an item
// needs one.
TEST_F(SelectionTest, TheCharactersOfferUnlocksItEvenWithNoAdAndItsLockFollows) {
  make();
  s->NextItem();
  EXPECT_EQ(s->CurrentIndex, 1);
  EXPECT_TRUE(on("Locked")) << "character 1 is locked";
  EXPECT_FALSE(shown(s->SelectionOfPlayer[0].get())) << "one highlight at a time";
  EXPECT_TRUE(shown(s->SelectionOfPlayer[1].get()));
  EXPECT_FALSE(shown(s->PlayerCharacters[0].get()));
  s->ShowRewardedPanel();
  s->Buy();
  EXPECT_FALSE(on("Rewarded Panel"));
  EXPECT_FALSE(on("Locked"));
  EXPECT_TRUE(s->PlayersData[1]->IsUnlocked);
  EXPECT_EQ(onDisk("Robot1"), 1);
  EXPECT_EQ(onDisk("SelectedPlayer"), 1);
  // With two characters the index goes 1, 0, 1. Coming back to character 1 shows that the lock
  // stays away after a redraw, not just right after buying.
  s->NextItem();  // round to character 0 and back: no lock on either now
  EXPECT_EQ(s->CurrentIndex, 0);
  s->PreviousItem();
  EXPECT_EQ(s->CurrentIndex, 1);
  EXPECT_FALSE(on("Locked"));
  // The first call goes from 1 to 0, the second wraps from 0 to 1.
  s->PreviousItem();
  s->PreviousItem();
  EXPECT_EQ(s->CurrentIndex, 1) << "from 0 back to the last";
}

// The main menu bringing the selection up brings the character on show up to date: its model,
// its highlight and its lock as its stats say now.
TEST_F(SelectionTest, TheMenuShowingTheSelectionBringsItsCharacterUpToDate) {
  make();
  s->NextItem();
  ASSERT_TRUE(on("Locked"));
  s->PlayersData[1]->IsUnlocked = true;  // unlocked since, as a saved key read again would say
  // Both changes are made without telling the selection, so the lock would stay up and the model
  // hidden until the event makes it look again.
  s->PlayerCharacters[1]->setActive(false);
  e.events().raise(CharacterSelectionShown{});
  EXPECT_FALSE(on("Locked"));
  EXPECT_TRUE(shown(s->PlayerCharacters[1].get()));
  EXPECT_TRUE(shown(s->SelectionOfPlayer[1].get()));
  // Gone with its object, it hears nothing.
  e.destroyImmediate(&s->object());
  // This passes by not crashing: a subscription that outlived the object would call into freed
  // memory.
  e.events().raise(CharacterSelectionShown{});
}

// What the selection saves is what a gameplay scene dresses the player in.
TEST_F(SelectionTest, TheChoicesDressThePlayerInPlay) {
  make();
  // Without these flags both items would be locked, and the selections below would only try them
  // on and save nothing.
  store.setInt("P1face1", 1);
  store.setInt("P1outfits2", 1);
  s->SelectPlayer(1);
  s->FaceSelection(1);
  s->OutfitsSelection(2);
  // With the selection gone, only the saved keys can tell the player what to wear.
  e.destroyImmediate(&s->object());

  eng::SceneObject* player = inactive("Player");
  auto* dressed = player->addComponent<CurrentPlayer>();
  for (int c = 0; c < kCharacters; ++c) {
    PlayerInfo info;
    info.Player = e.createObject("Figure " + std::to_string(c), player);
    for (int i = 0; i < kItems; ++i) {
      // The three rows are filled by one loop through pointers to the lists, each getting three
      // items that start hidden. Whatever shows later was switched on by CurrentPlayer.
      for (auto* list : {&info.PlayerFace, &info.playerHairs, &info.playerOutfits}) {
        eng::SceneObject* item = e.createObject("Item", info.Player.get());
        item->setActive(false);
        list->push_back(item);
      }
    }
    info.Player->setActive(false);
    dressed->PlayerInfoData.push_back(info);
  }
  player->setActive(true);
  frames(1);
  const PlayerInfo& one = dressed->PlayerInfoData[1];
  EXPECT_TRUE(shown(one.Player.get()));
  EXPECT_FALSE(shown(dressed->PlayerInfoData[0].Player.get()));
  EXPECT_EQ(worn(one.PlayerFace), (std::vector<bool>{false, true, false}));
  // No hair was chosen, so the player falls back to item 0.
  EXPECT_EQ(worn(one.playerHairs), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(worn(one.playerOutfits), (std::vector<bool>{false, false, true}));
}

}  // namespace
