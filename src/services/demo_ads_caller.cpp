/*
 * Writes text into the Text that status refers to. With none bound, SetStatus drops the string, so
 * onCreate can call it on an unwired panel.
 */
#include "services/demo_ads_caller.h"

void DemoAdsCaller::describe(eng::TypeBuilder& t) {
  t.field("status", &DemoAdsCaller::status)
      .op("SetStatus", &DemoAdsCaller::SetStatus)
      .op("HideAllBanners", &DemoAdsCaller::HideAllBanners);
}

void DemoAdsCaller::SetStatus(std::string str) {
  if (eng::Text* t = status.get()) t->text = std::move(str);
}
