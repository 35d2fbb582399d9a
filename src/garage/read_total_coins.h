#pragma once
// A line that reads "Total Score : " and the saved "Coins", written when it first updates.
//
// Scene fields: coinsTXT. Hooks: onStart.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class ReadTotalCoins : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> coinsTXT;

 protected:
  void onStart() override;
};
