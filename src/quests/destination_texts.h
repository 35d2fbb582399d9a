#pragma once
// The passengers' remarks on the bus of the older bus levels. Entering a trigger named "100Meter"
// or "DestinationText" shows the remark box with the pick-up or drop-off notice; bumping into a
// building or a traffic car shows a remark picked at random from `textsField`; each time the
// smiley hides and 3 s later the box hides and the smiley is back (SetActivefalse). A trigger
// tagged "CheckPoint" plays the coin sound and hides the trigger's parent.
//
// `instance` is the latest one created.
// Hooks: onCreate, onTriggerEnter, onCollisionEnter.
// Scene fields: passangerText, parentText, textsField, DropPoints, DropPassanges, Smily, SmilyBG,
// COIN_COLLECTION, Doors, PickPoints (the last two kept, not read).
// Operations: SetActivefalse.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/audio.h"
#include "platform/ui/text.h"

class DestinationTexts : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<DestinationTexts> instance;
  static constexpr const char* kPickUpAhead =
      "Pick up location is <color=yellow>200m</color> ahead";
  static constexpr const char* kDropAfter =
      "Drop passengers to their location after <color=yellow>100m</color> ";
  static constexpr float kShowFor = 3;

  eng::Ref<eng::Text> passangerText;
  eng::ObjectRef parentText;
  std::vector<std::string> textsField;
  std::vector<eng::ObjectRef> DropPoints;
  std::vector<eng::ObjectRef> DropPassanges;
  eng::ObjectRef Smily, SmilyBG;
  eng::Ref<eng::AudioSource> COIN_COLLECTION;
  std::vector<eng::ObjectRef> Doors;
  std::vector<eng::ObjectRef> PickPoints;

  void SetActivefalse();

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& c) override;

 private:
  void showRemark(const std::string& text);
};
