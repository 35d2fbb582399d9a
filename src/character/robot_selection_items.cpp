// The wardrobe rows of the character selection: taps on items, their locks, and unlocking one
// for a video.
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "character/robot_selection.h"
#include "platform/core/scene_object.h"

namespace {

BuiltIntKey itemKey(int character, unlockObjectType t, int item) {
  return SavedKeys::CharacterItem(character, unlockObjectName(t), item);
}

// The rows in the order of their values: face, hair, outfits. A value made up in code outside
// them reads as the face row, as its name does.
size_t row(unlockObjectType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < 3 ? static_cast<size_t>(i) : 0;
}

struct RowKeys {
  const IntKey* clickFlag;  // 1 once the player tapped an item of the row
  const IntKey* chosen;     // the item chosen
};
const RowKeys kKeys[] = {{&SavedKeys::FaceSelectionClick, &SavedKeys::SelectedFace},
                         {&SavedKeys::HairSelectionClick, &SavedKeys::SelectedHair},
                         {&SavedKeys::OutfitSelectionClick, &SavedKeys::SelectedOutfit}};

}  // namespace

int& RobotSelection::selectedOf(unlockObjectType t) {
  static constexpr int RobotSelection::*kChosen[] = {&RobotSelection::SelectedFace,
                                                     &RobotSelection::SelectedHair,
                                                     &RobotSelection::SelectedOutfit};
  return this->*kChosen[row(t)];
}

const std::vector<eng::ObjectRef>& RobotSelection::locksOf(unlockObjectType t) const {
  static constexpr std::vector<eng::ObjectRef> RobotSelection::*kLocks[] = {
      &RobotSelection::FaceLocks, &RobotSelection::HairsLocks, &RobotSelection::OutfitsLocks};
  return this->*kLocks[row(t)];
}

const eng::ObjectRef& RobotSelection::panelOf(unlockObjectType t) const {
  static constexpr eng::ObjectRef RobotSelection::*kPanels[] = {
      &RobotSelection::FacePanel, &RobotSelection::HairsPanel, &RobotSelection::CostumePanel};
  return this->*kPanels[row(t)];
}

const char* RobotSelection::nameOf(unlockObjectType t) {
  static constexpr const char* kNames[] = {"FACE", "HAIR", "OUTFIT"};
  return kNames[row(t)];
}

const std::vector<eng::ObjectRef>* RobotSelection::itemsOf(int character,
                                                           unlockObjectType t) const {
  if (character < 0 || static_cast<size_t>(character) >= PlayersInfoData.size()) return nullptr;
  static constexpr std::vector<eng::ObjectRef> PlayerData::*kItems[] = {
      &PlayerData::PlayerFace, &PlayerData::playerHairs, &PlayerData::playerOutfits};
  return &(PlayersInfoData[static_cast<size_t>(character)].*kItems[row(t)]);
}

bool RobotSelection::itemUnlocked(unlockObjectType t, int i) const {
  return itemKey(SelectedPlayer, t, i).get() == 1;
}

// Opening a row gives its first item to the character for nothing, even if never written.
void RobotSelection::lockUpdate(unlockObjectType t) {
  itemKey(SelectedPlayer, t, 0).set(1);
  const std::vector<eng::ObjectRef>& locks = locksOf(t);
  for (size_t i = 0; i < locks.size(); ++i)
    showObject(locks[i], !itemUnlocked(t, static_cast<int>(i)));
}

void RobotSelection::itemTapped(unlockObjectType t, int i) {
  const std::vector<eng::ObjectRef>* items = itemsOf(CurrentIndex, t);
  if (i < 0 || (items && static_cast<size_t>(i) >= items->size())) return;
  kKeys[row(t)].clickFlag->set(1);
  if (items)
    for (size_t k = 0; k < items->size(); ++k) showObject((*items)[k], k == static_cast<size_t>(i));
  if (itemKey(SelectedPlayer, t, i).get() != 0) {
    selectedOf(t) = i;
    kKeys[row(t)].chosen->set(i);
    showObject(BackButton.get(), true);
    showObject(BuyButton, false);
    return;
  }
  showObject(BuyButton, true);
  // Leaving now would leave a locked outfit on: Back waits for an unlocked one.
  if (t == unlockObjectType::outfits) showObject(BackButton.get(), false);
  eng::Button* yes = yesButton.get();
  if (!yes) return;
  yes->removeAllListeners();
  yes->addListener([self = eng::Ref<RobotSelection>(this), t, i] {
    if (RobotSelection* s = self.get()) s->Buy(t, i);
  });
}

// Only a watched video unlocks the item; the callbacks may come after this panel is gone.
void RobotSelection::Buy(unlockObjectType t, int i) {
  AdCalls& ads = adCalls();
  if (!ads.IsBestRewardedAvailable() && !ads.IsBestRewardedInterstitialAvailable() &&
      !ads.IsBestInterstitialAvailable())
    return;
  const eng::Ref<RobotSelection> self(this);
  ads.ShowBestTierRewarded(
      [self, t, i](Reward r) {
        if (RobotSelection* s = self.get()) s->RewardCompletion(r, t, i);
      },
      [self, t, i] {
        if (RobotSelection* s = self.get()) s->RewardCompletion(t, i);
      },
      [self] {
        if (RobotSelection* s = self.get()) s->DisableUnlockingPanel();
      });
}

// The row's saved choice is written when the player next taps the item, as designed; the
// item is on the model already from the tap that offered it.
void RobotSelection::RewardCompletion(unlockObjectType t, int i) {
  itemKey(SelectedPlayer, t, i).set(1);
  selectedOf(t) = i;
  lockUpdate(t);
  showObject(UnlockingPanel, false);
  showObject(BuyButton, false);
  showObject(BackButton.get(), true);
  if (eng::Button* yes = yesButton.get()) yes->removeAllListeners();
}

void RobotSelection::EnableUnlockingPanel() {
  showObject(UnlockingPanel, true);
}

void RobotSelection::DisableUnlockingPanel() {
  showObject(UnlockingPanel, false);
}
