#pragma once
// One clickable link of a text: the name the text's markup gives it and the address it opens.
#include <string>

#include "platform/core/type_registry.h"

struct HyperLinkDetails {
  std::string hyperlinkName;
  std::string hyperlinkURL;

  static void describe(eng::RecordBuilder<HyperLinkDetails>& r) {
    r.field("hyperlinkName", &HyperLinkDetails::hyperlinkName)
        .field("hyperlinkURL", &HyperLinkDetails::hyperlinkURL);
  }
};
