/*
 * Turns raw 64-bit generator output into bounded draws, and hands out the shared generator plus
 * side generators keyed by salt. A side generator compares the shared seeding count on each
 * request and restarts from the shared seed when that count has moved, so requesting one never
 * advances the shared sequence.
 */
#include "platform/core/random.h"

#include <memory>
#include <vector>

namespace eng {

int Random::range(int lo, int hi) {
  int r = lo;
  if (hi > lo) {
    // Unsigned wrap-around handles negative bounds: lo -3 and hi 2 give span 5, and an offset of 4
    // yields 1.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    r = static_cast<int>(static_cast<uint64_t>(lo) + uniformBelow(gen_, span));
  }
  if (trace_) traced(true, lo, hi, r);
  return r;
}

float Random::range(float lo, float hi) {
  float r = lo;
  if (hi > lo) {
    // Draw on [0, 1] inclusive so both ends can come out.
    const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);
    r = static_cast<float>(lo + (hi - lo) * u);
  }
  if (trace_) traced(false, lo, hi, r);
  return r;
}

Random& random() {
  static Random r;
  return r;
}

namespace {

// One round of splitmix64: neighbouring seeds and salts give unrelated streams.
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

struct Stream {
  uint64_t salt;
  uint64_t seededAt;  // random().seedings() when it last started
  Random source;
};

}  // namespace

Random& randomStream(uint64_t salt) {
  static std::vector<std::unique_ptr<Stream>> streams;
  const Random& shared = random();
  Stream* found = nullptr;
  for (auto& s : streams)
    if (s->salt == salt) found = s.get();
  if (!found) {
    // The all-ones mark differs from the shared count, forcing a seed below; the unique_ptr keeps
    // returned references valid when the vector grows.
    streams.push_back(std::make_unique<Stream>(Stream{salt, ~0ull, Random()}));
    found = streams.back().get();
  }
  if (found->seededAt != shared.seedings()) {
    found->source.seed(mix(shared.lastSeed() ^ mix(salt)));
    found->seededAt = shared.seedings();
  }
  return found->source;
}

}  // namespace eng
