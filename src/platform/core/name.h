#pragma once
// Operation and message names. A Name is hashed once, at compile time for literals, so calling an
// operation by name compares integers, never strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

constexpr uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

class Name {
 public:
  constexpr Name() = default;
  // For literals and other strings that outlive the Name.
  constexpr Name(const char* s) : hash_(fnv1a(s)), text_(s) {}
  constexpr Name(std::string_view s, uint64_t h) : hash_(h), text_(s) {}
  // For names that arrive at run time (scene data, scripts): the text is kept in a process-wide
  // pool so the Name stays valid.
  static Name intern(std::string_view s);

  constexpr uint64_t hash() const { return hash_; }
  constexpr std::string_view text() const { return text_; }
  std::string str() const { return std::string(text_); }
  constexpr bool empty() const { return text_.empty(); }
  friend constexpr bool operator==(const Name& a, const Name& b) { return a.hash_ == b.hash_; }

 private:
  uint64_t hash_ = fnv1a("");
  std::string_view text_;
};

}  // namespace eng
