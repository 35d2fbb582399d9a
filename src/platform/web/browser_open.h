#pragma once
// The browser build's opener: an address the system browser would open goes to a new tab.
#include <string>

namespace eng::detail {

// False (and logged) where there is no page to open it from, as under node, or the browser
// refused the tab (a pop-up blocker).
bool openBrowserTab(const std::string& url);

}  // namespace eng::detail
