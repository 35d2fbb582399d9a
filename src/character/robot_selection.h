#pragma once
// The character selection of the main menu: choosing a character, then dressing it row by row
// (face, hair, outfit), each row a set of item buttons. Item 0 of every row is free; the others
// are unlocked for that character by watching a rewarded video, and so are locked characters
// (the character's own video offer, Buy(), unlocks at once, ad or none).
//
// Steps (each first hides the rows, the unlocking panel, the row cameras and the buy button,
// and drops the code listeners of Next and Back; the scene's own bindings stay):
//   character (SelectPlayerCustomizationPanel): the characters' panel and camera, Next and Back;
//     Next goes to the face step, Back tells the main menu (MainMenuPanelWanted) and hides Back;
//   face, hair, outfit (Select...CustomizationPanel): the row's panel and camera, ItemName
//     "FACE", "HAIR", "OUTFIT", the row's locks; Next and Back step along; the hair step shows an
//     interstitial; Next on the outfit step tells the main menu (ModeSelectPanelWanted).
// The tabs FaceCustomization, HairsCustomization, CostumeCustomization show one row at once and
// leave Next and Back as they are.
//
// Saved keys (base/saved_keys.h): "Player" (the character shown by SelectPlayer), "SelectedPlayer"
// (the one unlocked by its video offer), "SelectedFace", "SelectedHair", "SelectedOutfit" (the
// items chosen, written when an unlocked item is tapped), "P" c type i (item i of the row
// unlocked for character c: 1), the rows' click flags. What a gameplay scene dresses the player
// in is these keys (CurrentPlayer).
//
// An item tapped is put on the character's model at once; a locked one shows the buy button,
// whose Yes (yesButton) then offers the video for it: the reward unlocks it, refreshes the row's
// locks and lets the player leave; a video closed early only hides the unlocking panel. With no
// ad to show, Yes does nothing.
//
// When enabled: the character step, character 0, Yes with no code listeners. From its creation it
// hears the main menu bring the selection up (CharacterSelectionShown on the hub) and brings the
// character on show up to date (UpdatePlayer).
//
// Scene fields: the cameras and panels (PlayerSelectionWindow, PlayerSelectionCamera,
// PlayerFaceCam, PlayerOutfitsCam, Player, PlayersPanel, FacePanel, HairsPanel, CostumePanel,
// UnlockingPanel, MainMenuSelection, RewardedVidPanel, Locked, BuyButton), FaceLocks,
// HairsLocks, OutfitsLocks (lock icons per item), SelectionOfPlayer (highlights per character),
// PlayerCharacters (models), PlayersData (RobotStats per character), PlayersInfoData (records,
// player_data.h), PlayersimageData (records), PlayerFaces, playerHairs, playerOutfits (item
// buttons), NextButton, BackButton, yesButton, ItemName, and SelectedFace, SelectedHair,
// SelectedOutfit, CurrentIndex, SelectedPlayer.
// Operations: the steps and tabs, SelectPlayer(int), FaceSelection(int), HairsSelection(int),
// OutfitsSelection(int), Buy (the character's offer), EnableUnlockingPanel,
// DisableUnlockingPanel, NextItem, PreviousItem, ResetList, ShowRewardedPanel, HideRewardedPanel,
// LockedItem(bool), FaceLockUpdate, HairLockUpdate, OutFitsLockUpdate, UpdatePlayer,
// ResetPlayerCustomizationPanel. Buy(type, item) and RewardCompletion take two arguments (the Yes
// button and the ad callbacks call them from code).
// Hooks: onCreate, onEnable. An index with no entry (a character, an item) does nothing.
#include <string>
#include <vector>

#include "character/player_data.h"
#include "character/robot_stats.h"
#include "character/unlock_object_type.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_calls.h"

class RobotSelection : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  // ---- cameras and panels ----
  eng::ObjectRef PlayerSelectionWindow, PlayerSelectionCamera, PlayerFaceCam, PlayerOutfitsCam;
  eng::ObjectRef Player, PlayersPanel, FacePanel, HairsPanel, CostumePanel, UnlockingPanel;
  eng::ObjectRef MainMenuSelection, RewardedVidPanel, Locked, BuyButton;

  // ---- rows and characters ----
  std::vector<eng::ObjectRef> FaceLocks, HairsLocks, OutfitsLocks;
  std::vector<eng::ObjectRef> SelectionOfPlayer, PlayerCharacters;
  std::vector<eng::Ref<RobotStats>> PlayersData;
  std::vector<PlayerData> PlayersInfoData;
  std::vector<PlayerImagesData> PlayersimageData;
  std::vector<eng::Ref<eng::Button>> PlayerFaces, playerHairs, playerOutfits;
  eng::Ref<eng::Button> NextButton, BackButton, yesButton;
  eng::Ref<eng::Text> ItemName;

  int SelectedFace = 0, SelectedHair = 0, SelectedOutfit = 0;
  int CurrentIndex = 0, SelectedPlayer = 0;

  // ---- steps and tabs ----
  void SelectPlayerCustomizationPanel();
  void SelectFaceCustomizationPanel();
  void SelectHairsCustomizationPanel();
  void SelectOutfitCustomizationPanel();
  void FaceCustomization();
  void HairsCustomization();
  void CostumeCustomization();
  void ResetPlayerCustomizationPanel();

  // ---- characters ----
  void SelectPlayer(int v);
  void NextItem() { stepCharacter(+1); }
  void PreviousItem() { stepCharacter(-1); }
  void ResetList();
  void UpdatePlayer();
  void LockedItem(bool locked);
  void Buy();  // the character's video offer
  void ShowRewardedPanel();
  void HideRewardedPanel();

  // ---- items ----
  void FaceSelection(int i) { itemTapped(unlockObjectType::face, i); }
  void HairsSelection(int i) { itemTapped(unlockObjectType::hair, i); }
  void OutfitsSelection(int i) { itemTapped(unlockObjectType::outfits, i); }
  void Buy(unlockObjectType t, int i);
  void RewardCompletion(Reward, unlockObjectType t, int i) { RewardCompletion(t, i); }
  void RewardCompletion(unlockObjectType t, int i);
  void EnableUnlockingPanel();
  void DisableUnlockingPanel();
  void FaceLockUpdate() { lockUpdate(unlockObjectType::face); }
  void HairLockUpdate() { lockUpdate(unlockObjectType::hair); }
  void OutFitsLockUpdate() { lockUpdate(unlockObjectType::outfits); }

  // Item i of row t unlocked for the character chosen (SelectedPlayer).
  bool itemUnlocked(unlockObjectType t, int i) const;

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  void itemTapped(unlockObjectType t, int i);
  void lockUpdate(unlockObjectType t);
  void showRowTab(unlockObjectType t);
  void openRowStep(unlockObjectType t);
  void stepCharacter(int by);
  void wire(const eng::Ref<eng::Button>& button, void (RobotSelection::*step)());
  void showModel(int index, bool on);
  int& selectedOf(unlockObjectType t);
  const std::vector<eng::ObjectRef>& locksOf(unlockObjectType t) const;
  const eng::ObjectRef& panelOf(unlockObjectType t) const;
  static const char* nameOf(unlockObjectType t);
  const std::vector<eng::ObjectRef>* itemsOf(int character, unlockObjectType t) const;

  eng::Subscription shown_;
};
