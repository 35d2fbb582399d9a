/*
 * Keeps one lasting copy of each distinct run-time name, so a Name's view outlives the caller's
 * string.
 */
#include "platform/core/name.h"

#include <memory>
#include <unordered_map>

namespace eng {

Name Name::intern(std::string_view s) {
  static std::unordered_map<std::string, std::unique_ptr<std::string>> pool;
  auto it = pool.find(std::string(s));
  if (it == pool.end()) {
    auto text = std::make_unique<std::string>(s);
    it = pool.emplace(std::string(s), std::move(text)).first;
  }
  // The view points at the pooled copy, because s may die after the call.
  return Name(*it->second, fnv1a(s));
}

}  // namespace eng
