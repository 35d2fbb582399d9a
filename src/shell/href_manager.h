#pragma once
// Clickable links in a text (a privacy notice): a click on a link of the Text on the same object
// opens the address of the first entry of hyperLinkDetails with that link's name; no match does
// nothing. The addresses go to the system browser, which refuses anything but a plain web address.
//
// Hooks: onStart (listens to the text's link clicks), onDisable (stops listening).
// Scene fields: hyperLinkDetails (records: hyperlinkName, hyperlinkURL).
// Operations: OnHrefClick(string).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/listener_list.h"
#include "platform/ui/text.h"
#include "shell/hyper_link_details.h"

class HrefManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<HyperLinkDetails> hyperLinkDetails;

  void OnHrefClick(std::string hrefName);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  eng::Ref<eng::Text> text_;
  eng::ListenerId listening_{};
};
