#pragma once
// The front or back marker of a bay: the vehicle's marker body tagged "Front" entering a Front
// marker sets the manager's tFront, its "Back" body entering a Back marker sets tBack; leaving
// clears them. A vehicle therefore counts nose-in or tail-in.
//
// Hooks: onTriggerEnter, onTriggerExit.
// Scene fields: manager, triggerType (0 Front, 1 Back).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/value_type.h"

class ParkingManager;

enum class TriggerType { Front = 0, Back = 1 };
inline eng::EnumInfo describeEnum(TriggerType) {
  static constexpr eng::EnumValue values[] = {{"Front", 0}, {"Back", 1}};
  return {"TriggerType", values};
}

class TriggerFrontBack : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<ParkingManager> manager;
  TriggerType triggerType = TriggerType::Front;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void set(const eng::Collider& other, bool on);
};
