#pragma once
// A tutorial script of the older levels, kept for their scene data: `insatnce` is the last one
// created; its checks do nothing.
//
// Hooks: onCreate. Scene fields: tutorialArray (empty records), tempEventNo, currentListNo.
// Operations: CheckTutorialStatus, TriggerEvent (both do nothing).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/type_registry.h"

struct Tutorial_Class {
  static void describe(eng::RecordBuilder<Tutorial_Class>&) {}
};

class TutorialScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<TutorialScript> insatnce;

  std::vector<Tutorial_Class> tutorialArray;
  int tempEventNo = 0;
  int currentListNo = 0;

  void CheckTutorialStatus() {}
  void TriggerEvent() {}

 protected:
  void onCreate() override { insatnce = this; }
};
