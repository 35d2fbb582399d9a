/*
 * Runs the character selection as a chain of steps (characters, face, hair, outfits) in which each
 * step rewires the shared Next and Back buttons. CurrentIndex ties the rest together: models,
 * marks, stats and pictures are parallel lists read at that index through entry(), so a shorter
 * list simply has nothing to show. Changing character means hiding the old model and mark, moving
 * CurrentIndex, then calling UpdatePlayer, in that order. Leaving the chain at either end raises
 * an event on the hub.
 */
#include "character/robot_selection.h"

#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace {

// Returns a pointer into the list, or null when the index is outside it. The sign is tested before
// the cast, as -1 would turn into a huge size_t. The pointer holds only while the list is not
// resized.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                : nullptr;
}

void show(const eng::Ref<eng::Button>& button, bool on) {
  showObject(button.get(), on);
}

}  // namespace

void PlayerData::describe(eng::RecordBuilder<PlayerData>& b) {
  b.field("PlayerFace", &PlayerData::PlayerFace)
      .field("playerHairs", &PlayerData::playerHairs)
      .field("playerOutfits", &PlayerData::playerOutfits);
}

void PlayerImagesData::describe(eng::RecordBuilder<PlayerImagesData>& b) {
  b.field("PlayerFaceSprite", &PlayerImagesData::PlayerFaceSprite)
      .field("playerHairsSprite", &PlayerImagesData::playerHairsSprite)
      .field("playerOutfitsSprite", &PlayerImagesData::playerOutfitsSprite);
}

void RobotSelection::describe(eng::TypeBuilder& t) {
  using R = RobotSelection;
  // Buy is cast to its form without arguments, so that the op binds to that signature.
  t.field("PlayerSelectionWindow", &R::PlayerSelectionWindow)
      .field("PlayerSelectionCamera", &R::PlayerSelectionCamera)
      .field("PlayerFaceCam", &R::PlayerFaceCam)
      .field("PlayerOutfitsCam", &R::PlayerOutfitsCam)
      .field("Player", &R::Player)
      .field("PlayersPanel", &R::PlayersPanel)
      .field("FacePanel", &R::FacePanel)
      .field("HairsPanel", &R::HairsPanel)
      .field("CostumePanel", &R::CostumePanel)
      .field("UnlockingPanel", &R::UnlockingPanel)
      .field("MainMenuSelection", &R::MainMenuSelection)
      .field("RewardedVidPanel", &R::RewardedVidPanel)
      .field("Locked", &R::Locked)
      .field("BuyButton", &R::BuyButton)
      .field("FaceLocks", &R::FaceLocks)
      .field("HairsLocks", &R::HairsLocks)
      .field("OutfitsLocks", &R::OutfitsLocks)
      .field("SelectionOfPlayer", &R::SelectionOfPlayer)
      .field("PlayerCharacters", &R::PlayerCharacters)
      .field("PlayersData", &R::PlayersData)
      .field("PlayersInfoData", &R::PlayersInfoData)
      .field("PlayersimageData", &R::PlayersimageData)
      .field("PlayerFaces", &R::PlayerFaces)
      .field("playerHairs", &R::playerHairs)
      .field("playerOutfits", &R::playerOutfits)
      .field("NextButton", &R::NextButton)
      .field("BackButton", &R::BackButton)
      .field("yesButton", &R::yesButton)
      .field("ItemName", &R::ItemName)
      .field("SelectedFace", &R::SelectedFace)
      .field("SelectedHair", &R::SelectedHair)
      .field("SelectedOutfit", &R::SelectedOutfit)
      .field("CurrentIndex", &R::CurrentIndex)
      .field("SelectedPlayer", &R::SelectedPlayer)
      .op("SelectPlayerCustomizationPanel", &R::SelectPlayerCustomizationPanel)
      .op("SelectFaceCustomizationPanel", &R::SelectFaceCustomizationPanel)
      .op("SelectHairsCustomizationPanel", &R::SelectHairsCustomizationPanel)
      .op("SelectOutfitCustomizationPanel", &R::SelectOutfitCustomizationPanel)
      .op("FaceCustomization", &R::FaceCustomization)
      .op("HairsCustomization", &R::HairsCustomization)
      .op("CostumeCustomization", &R::CostumeCustomization)
      .op("ResetPlayerCustomizationPanel", &R::ResetPlayerCustomizationPanel)
      .op("SelectPlayer", &R::SelectPlayer)
      .op("NextItem", &R::NextItem)
      .op("PreviousItem", &R::PreviousItem)
      .op("ResetList", &R::ResetList)
      .op("UpdatePlayer", &R::UpdatePlayer)
      .op("LockedItem", &R::LockedItem)
      .op("Buy", static_cast<void (R::*)()>(&R::Buy))
      .op("ShowRewardedPanel", &R::ShowRewardedPanel)
      .op("HideRewardedPanel", &R::HideRewardedPanel)
      .op("FaceSelection", &R::FaceSelection)
      .op("HairsSelection", &R::HairsSelection)
      .op("OutfitsSelection", &R::OutfitsSelection)
      .op("EnableUnlockingPanel", &R::EnableUnlockingPanel)
      .op("DisableUnlockingPanel", &R::DisableUnlockingPanel)
      .op("FaceLockUpdate", &R::FaceLockUpdate)
      .op("HairLockUpdate", &R::HairLockUpdate)
      .op("OutFitsLockUpdate", &R::OutFitsLockUpdate);
}

// Showing the selection again redraws the character at CurrentIndex, without going back to the
// first one.
void RobotSelection::onCreate() {
  shown_ = engine().events().subscribe<CharacterSelectionShown>(
      [this](const CharacterSelectionShown&) { UpdatePlayer(); });
}

// Each enabling starts over at the first step with character 0, and SelectPlayer also writes that
// 0 to the saved Player key.
void RobotSelection::onEnable() {
  SelectPlayerCustomizationPanel();
  SelectPlayer(0);
  if (eng::Button* yes = yesButton.get()) yes->removeAllListeners();
}

// ---- steps ----

void RobotSelection::ResetPlayerCustomizationPanel() {
  // PlayerSelectionCamera is not in this list, so it keeps its state when a row step opens. Next
  // and Back stay visible too; they lose just their listeners.
  for (const eng::ObjectRef& o : {PlayersPanel, FacePanel, HairsPanel, CostumePanel, UnlockingPanel,
                                  PlayerFaceCam, PlayerOutfitsCam, BuyButton})
    showObject(o, false);
  // Each step adds its own listeners, so the previous step's must go first. Otherwise they would
  // pile up and one click would run several steps.
  if (eng::Button* next = NextButton.get()) next->removeAllListeners();
  if (eng::Button* back = BackButton.get()) back->removeAllListeners();
}

// A button's code listener runs a step of this panel while it lives.
void RobotSelection::wire(const eng::Ref<eng::Button>& button, void (RobotSelection::*step)()) {
  eng::Button* b = button.get();
  if (!b) return;
  b->addListener([self = eng::Ref<RobotSelection>(this), step] {
    if (RobotSelection* s = self.get()) (s->*step)();
  });
}

void RobotSelection::SelectPlayerCustomizationPanel() {
  // Has to come before the wiring below, since it removes the listeners of both buttons.
  ResetPlayerCustomizationPanel();
  for (const eng::ObjectRef& o : {PlayersPanel, PlayerSelectionCamera}) showObject(o, true);
  show(NextButton, true);
  // Back hides itself when the player leaves through it, so the first step brings it back.
  show(BackButton, true);
  // The design's Next here opened the face row as a tab, which leaves Next calling that tab
  // again: the player could never step on past the face. Next steps to the face row instead.
  wire(NextButton, &RobotSelection::SelectFaceCustomizationPanel);
  if (eng::Button* back = BackButton.get())
    back->addListener([self = eng::Ref<RobotSelection>(this)] {
      // Back on the first step has no earlier step to open: it asks for the main menu panel and
      // hides itself.
      RobotSelection* s = self.get();
      if (!s) return;
      s->engine().events().raise(MainMenuPanelWanted{});
      show(s->BackButton, false);
    });
}

// A row's step: only its panel, its camera, its name and its locks; Next and Back are wired by
// the step.
void RobotSelection::openRowStep(unlockObjectType t) {
  // Resetting first leaves one row panel open and both buttons without listeners, so a caller must
  // wire Next and Back after this call, not before.
  ResetPlayerCustomizationPanel();
  showObject(panelOf(t), true);
  // Face and hair share PlayerFaceCam; outfits have a camera of their own.
  showObject(t == unlockObjectType::outfits ? PlayerOutfitsCam : PlayerFaceCam, true);
  if (eng::Text* name = ItemName.get()) name->setText(nameOf(t));
  lockUpdate(t);
}

void RobotSelection::SelectFaceCustomizationPanel() {
  openRowStep(unlockObjectType::face);
  wire(NextButton, &RobotSelection::SelectHairsCustomizationPanel);
  wire(BackButton, &RobotSelection::SelectPlayerCustomizationPanel);
}

void RobotSelection::SelectHairsCustomizationPanel() {
  openRowStep(unlockObjectType::hair);
  // Requested on each entry to the hair step, whether by Next from the face row or by Back from
  // the outfits.
  adCalls().ShowBestInterstitial({});
  wire(NextButton, &RobotSelection::SelectOutfitCustomizationPanel);
  wire(BackButton, &RobotSelection::SelectFaceCustomizationPanel);
}

void RobotSelection::SelectOutfitCustomizationPanel() {
  openRowStep(unlockObjectType::outfits);
  // The last step: Next raises an event instead of opening another row, and closes nothing here
  // itself.
  if (eng::Button* next = NextButton.get())
    next->addListener([self = eng::Ref<RobotSelection>(this)] {
      if (RobotSelection* s = self.get()) s->engine().events().raise(ModeSelectPanelWanted{});
    });
  wire(BackButton, &RobotSelection::SelectHairsCustomizationPanel);
}

// Switches rows without the reset that openRowStep does, so Next and Back keep the listeners of
// the step the player is in. Jumping from the face step to the outfits tab, for instance, still
// leaves Next leading to the hair step.
void RobotSelection::showRowTab(unlockObjectType t) {
  for (unlockObjectType r :
       {unlockObjectType::face, unlockObjectType::hair, unlockObjectType::outfits})
    showObject(panelOf(r), r == t);
  showObject(BuyButton, false);
  show(BackButton, true);
  const bool outfits = t == unlockObjectType::outfits;
  showObject(PlayerOutfitsCam, outfits);
  if (!outfits) showObject(PlayerFaceCam, true);
  if (eng::Text* name = ItemName.get()) name->setText(nameOf(t));
  // Comes after BuyButton is hidden, so whatever the lock update decides for this row has the last
  // word.
  lockUpdate(t);
}

void RobotSelection::FaceCustomization() {
  showRowTab(unlockObjectType::face);
}

void RobotSelection::HairsCustomization() {
  showRowTab(unlockObjectType::hair);
}

void RobotSelection::CostumeCustomization() {
  showRowTab(unlockObjectType::outfits);
}

// ---- characters ----

void RobotSelection::showModel(int index, bool on) {
  if (const eng::ObjectRef* model = entry(PlayerCharacters, index)) showObject(*model, on);
}

void RobotSelection::SelectPlayer(int v) {
  // With 4 characters, 0 to 3 pass. When PlayerCharacters is empty, any index from 0 up is
  // accepted and still saved; the lookups below go through entry(), so they stay in range.
  if (v < 0 || (!PlayerCharacters.empty() && static_cast<size_t>(v) >= PlayerCharacters.size())) {
    eng::Log::warning("RobotSelection: no character " + std::to_string(v));
    return;
  }
  // The old model and mark are hidden while CurrentIndex still points at them; after the
  // assignment they could no longer be found through it.
  showModel(CurrentIndex, false);
  if (const eng::ObjectRef* mark = entry(SelectionOfPlayer, CurrentIndex)) showObject(*mark, false);
  CurrentIndex = v;
  SelectedPlayer = v;
  SavedKeys::Player.set(v);
  // Needs the new CurrentIndex, which it uses to show the model, the mark and the lock.
  UpdatePlayer();
  const PlayerImagesData* pictures = entry(PlayersimageData, v);
  // A character without picture data is still selected; the row buttons then keep the pictures
  // they had.
  if (!pictures) return;
  auto paint = [](const std::vector<eng::Ref<eng::Button>>& buttons,
                  const std::vector<std::string>& sprites) {
    // Buttons and sprites pair up by position as far as the shorter list goes: with 5 buttons and
    // 3 sprites, the last two buttons keep their pictures.
    for (size_t i = 0; i < buttons.size() && i < sprites.size(); ++i)
      if (eng::Button* b = buttons[i].get())
        if (auto* image = b->object().getComponent<eng::Image>()) image->sprite = sprites[i];
  };
  paint(PlayerFaces, pictures->PlayerFaceSprite);
  paint(playerHairs, pictures->playerHairsSprite);
  paint(playerOutfits, pictures->playerOutfitsSprite);
}

// The lock over the character follows whether it is unlocked, so a character unlocked by its
// offer shows no lock when it comes round again.
void RobotSelection::UpdatePlayer() {
  // This only turns things on, so whoever moves CurrentIndex has to hide the previous model and
  // mark first.
  showModel(CurrentIndex, true);
  if (const eng::ObjectRef* mark = entry(SelectionOfPlayer, CurrentIndex)) showObject(*mark, true);
  // Without a stats entry the lock stays as the previous character left it.
  if (const eng::Ref<RobotStats>* stats = entry(PlayersData, CurrentIndex))
    if (const RobotStats* s = stats->get()) LockedItem(!s->IsUnlocked);
}

// Round the characters, after the last back to the first and before the first to the last.
void RobotSelection::stepCharacter(int by) {
  // Besides having nothing to show, an empty list would make the remainder below divide by zero.
  if (PlayerCharacters.empty()) return;
  showModel(CurrentIndex, false);
  // The highlight goes with the model, so only the character shown is marked.
  if (const eng::ObjectRef* mark = entry(SelectionOfPlayer, CurrentIndex)) showObject(*mark, false);
  const int n = static_cast<int>(PlayerCharacters.size());
  // An index outside the list is replaced so that one step lands on an end: forward starts from n
  // - 1 and reaches 0, backward starts from 0 and reaches n - 1.
  const int from = CurrentIndex < 0 || CurrentIndex >= n ? (by > 0 ? n - 1 : 0) : CurrentIndex;
  // The remainder of a negative number is negative in C++, hence the added n. With n = 4, stepping
  // -1 from 0 gives -1, then 3; stepping +1 from 3 gives 0. SelectedPlayer and the saved Player
  // key are not changed here.
  CurrentIndex = ((from + by) % n + n) % n;
  UpdatePlayer();
}

// Leaves no model visible; the first one appears again at the next UpdatePlayer.
void RobotSelection::ResetList() {
  CurrentIndex = 0;
  for (const eng::ObjectRef& model : PlayerCharacters) showObject(model, false);
}

void RobotSelection::LockedItem(bool locked) {
  showObject(Locked, locked);
}

// The offer grants the character whether or not a video could be shown, as designed.
void RobotSelection::Buy() {
  AdCalls& ads = adCalls();
  // Any one of the three ad kinds is enough to make the request; the steps after it run in either
  // case.
  if (ads.IsBestRewardedAvailable() || ads.IsBestRewardedInterstitialAvailable() ||
      ads.IsBestInterstitialAvailable())
    ads.ShowBestTierRewarded({}, {}, {});
  showObject(RewardedVidPanel, false);
  showObject(Locked, false);
  show(BackButton, true);
  // Unlocks the character on show, so UpdatePlayer later reads IsUnlocked and agrees with the lock
  // hidden above.
  if (const eng::Ref<RobotStats>* stats = entry(PlayersData, CurrentIndex))
    if (RobotStats* s = stats->get()) s->UnlockItem();
  // A different key from the Player key that SelectPlayer writes.
  SavedKeys::SelectedPlayer.set(CurrentIndex);
}

void RobotSelection::ShowRewardedPanel() {
  showObject(RewardedVidPanel, true);
  adCalls().ShowRectBanner();
}

// Undoes ShowRewardedPanel: the rectangular banner goes away before the smart one is requested.
void RobotSelection::HideRewardedPanel() {
  showObject(RewardedVidPanel, false);
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
}
