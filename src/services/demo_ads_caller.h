#pragma once
// A status line for ad test panels: "No Banner" when created, then whatever SetStatus writes.
// HideAllBanners is kept for scene wiring and does nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

class DemoAdsCaller : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> status;

  void SetStatus(std::string str);
  void HideAllBanners() {}

 protected:
  void onCreate() override { SetStatus("No Banner"); }
};
