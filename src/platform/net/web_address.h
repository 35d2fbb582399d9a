#pragma once
// What the web client fetches and the browser opens: http and https addresses.
#include <cstddef>
#include <string_view>

namespace eng {

// The length of an "http://" or "https://" prefix (any letter case); 0 for any other address.
size_t webSchemeLength(std::string_view url);

}  // namespace eng
