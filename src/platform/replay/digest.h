#pragma once
// A 64-bit digest built up from words and bytes, for telling states apart (never for secrets).
// Every word is mixed in fully before the next, so two values that differ in one bit give
// digests that differ in about half.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

class Digest {
 public:
  Digest() = default;
  explicit Digest(uint64_t seed) : h_(seed) {}

  Digest& add(uint64_t word) {
    h_ = mix(h_ ^ mix(word + 0x9E3779B97F4A7C15ull));
    return *this;
  }
  Digest& add(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    add(n);
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      add(w);
    }
    if (n > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, n);
      add(w);
    }
    return *this;
  }
  Digest& addFloat(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return add(bits);
  }
  uint64_t value() const { return h_; }

  static uint64_t of(std::string_view bytes) { return Digest().add(bytes).value(); }

 private:
  // The finaliser of a well-known 64-bit hash: every input bit reaches every output bit.
  static uint64_t mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    k ^= k >> 33;
    return k;
  }
  uint64_t h_ = 0x243F6A8885A308D3ull;
};

}  // namespace eng
