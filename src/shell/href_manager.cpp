/*
 * Turns the name of a clicked link into a web page: onStart listens to the Text on its own object,
 * and each click runs OnHrefClick, which looks the name up in hyperLinkDetails.
 */
#include "shell/href_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/os/system_browser.h"

void HrefManager::describe(eng::TypeBuilder& t) {
  t.field("hyperLinkDetails", &HrefManager::hyperLinkDetails)
      .op("OnHrefClick", &HrefManager::OnHrefClick);
}

void HrefManager::onStart() {
  eng::Text* text = object().getComponent<eng::Text>();
  if (!text) return;
  text_ = text;
  // The lambda holds a bare this, so onDisable has to remove it through the id kept here.
  listening_ =
      text->linkClickListeners().add([this](const std::string& href) { OnHrefClick(href); });
}

void HrefManager::onDisable() {
  if (eng::Text* text = text_.get()) text->linkClickListeners().remove(listening_);
  text_ = nullptr;
}

void HrefManager::OnHrefClick(std::string hrefName) {
  eng::Log::info("HrefManager: link " + hrefName + " clicked");
  for (const HyperLinkDetails& d : hyperLinkDetails)
    if (d.hyperlinkName == hrefName) {
      engine().system<eng::SystemBrowser>().open(d.hyperlinkURL);
      return;
    }
}
