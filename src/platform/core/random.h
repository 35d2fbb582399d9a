#pragma once
// The one random source of the game. Seedable, so tests and scenarios replay exactly.
//
// A trace (setTrace) is told every draw: which draw since the last seed, what was asked and what
// came out, so two runs can be laid side by side draw by draw (`drive --trace-random`). Without
// one a draw costs one test more than the generator itself.
#include <cstdint>
#include <functional>
#include <random>

namespace eng {

// A uniform integer in [0, n) from `gen`, n > 0. The standard distributions draw differently on
// each standard library, so a seeded run would play out differently in the browser build; this
// is the one draw used, the way the desktop build's library draws it (one multiply, a redraw only
// in the rare biased low part), on every build alike.
inline uint64_t uniformBelow(std::mt19937_64& gen, uint64_t n) {
  __extension__ typedef unsigned __int128 Wide;
  Wide product = Wide(gen()) * n;
  auto low = static_cast<uint64_t>(product);
  if (low < n) {
    const uint64_t threshold = (0 - n) % n;
    while (low < threshold) {
      product = Wide(gen()) * n;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<uint64_t>(product >> 64);
}

struct RandomDraw {
  uint64_t number = 0;  // 1 for the first draw after a seed
  bool whole = false;   // range(int, int); otherwise range(float, float) or value()
  double min = 0, max = 0;
  double result = 0;
};

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : gen_(seed), seed_(seed) {}
  void seed(uint64_t s) {
    gen_.seed(s);
    draws_ = 0;
    seed_ = s;
    ++seedings_;
  }
  // Integer in [minInclusive, maxExclusive); min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  float value() { return range(0.0f, 1.0f); }  // [0, 1]

  // An empty function ends the trace.
  void setTrace(std::function<void(const RandomDraw&)> trace) { trace_ = std::move(trace); }
  // The seed it last started from, and how many times it has been seeded since it was made.
  uint64_t lastSeed() const { return seed_; }
  uint64_t seedings() const { return seedings_; }

 private:
  void traced(bool whole, double lo, double hi, double result) {
    trace_(RandomDraw{++draws_, whole, lo, hi, result});
  }
  std::mt19937_64 gen_;
  uint64_t draws_ = 0;  // counted while traced
  std::function<void(const RandomDraw&)> trace_;
  uint64_t seed_;
  uint64_t seedings_ = 0;
};

// The engine's shared random source (re-seeded by each engine and by tests).
Random& random();

// A source of its own for one kind of draw that must not move the shared sequence: a town's
// crowd draws every frame, and without a stream of its own every other draw of the game (which
// quest spot, which reward) would change with the number of people in the streets. It follows
// the shared source: whenever random() has been seeded since its last draw, it starts again from
// that seed mixed with `salt`, so it replays exactly as the shared one does. Distinct salts are
// distinct streams.
Random& randomStream(uint64_t salt);

}  // namespace eng
