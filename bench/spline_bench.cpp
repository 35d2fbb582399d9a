// Spline position evaluation beside the fastest plain evaluator of the same curve (each
// segment's cubic in distance cached, the segment found from one bucket and one comparison,
// Horner's rule), with parameters swept in order and drawn in a seeded random order; the same
// with the spline's ancestor moved before every evaluation, so the point cache must be refreshed
// each time; and the cost of animator steps, plain and adaptive, for 1,000 animators.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "splines/tr_point_node.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace {

using TrelvoPro::TRSpline;
using TrelvoPro::TRSplineAnimator;

constexpr int kPoints = 50;
constexpr int kSamples = 1000;  // evaluations per benchmark iteration
constexpr int kAnimators = 1000;

enum class Order { Sweep, Random };

// kSamples parameters in [0, 1]: evenly spaced in order, or drawn from a seeded generator so
// the segment looked up jumps about the curve as it does for many cars on one road.
std::vector<float> parameters(Order order) {
  std::vector<float> ts(kSamples);
  std::mt19937 rng(20240611u);
  for (int i = 0; i < kSamples; ++i)
    ts[static_cast<size_t>(i)] = order == Order::Sweep
                                     ? static_cast<float>(i) / (kSamples - 1)
                                     : static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
  return ts;
}

// A winding course: 50 control points (48 real ones) under the usual containers.
TRSpline* buildCourse(eng::Engine& e) {
  TRSpline* s = e.createObject("Course")->addComponent<TRSpline>();
  for (int i = 0; i < kPoints; ++i) {
    const float a = static_cast<float>(i) * 0.4f;
    s->AddPointInternal({10.0f * static_cast<float>(i), 3.0f * std::sin(a), 8.0f * std::cos(a)}, -1,
                        "");
  }
  s->CalculateLengths();
  return s;
}

// The holder of the turned case: turned and scaled, so world positions need the full pose.
constexpr eng::Vec3 kHolderPosition{5, 1, -3};
struct HolderPose {
  eng::Vec3 position = kHolderPosition;
  eng::Quat rotation = eng::eulerToQuat({0, 30, 0});
  eng::Vec3 scale{2};
};

// A small move of the holder for evaluation i: the curve shifts, so nothing may be reused.
eng::Vec3 holderPositionFor(int i) {
  return kHolderPosition + eng::Vec3(0.001f * static_cast<float>(i & 7), 0, 0);
}

// Four floats in one register, as the spline's own evaluation uses.
using F4 = float __attribute__((vector_size(16)));

// The fastest plain evaluator of the same curve, written apart from the spline's own: per
// segment the cubic of its centripetal Catmull-Rom curve as a polynomial in the distance from
// the segment's start (the local parameter's division folded into the coefficients), and a
// table of buckets over the course fine enough that no bucket holds two segment ends. An
// evaluation is a multiplication for the bucket, one comparison for the segment, then Horner's
// rule, with no checks and no division.
class FlatCourse {
 public:
  // Points given in the frame they are evaluated in; `local` keeps them for a moving holder.
  FlatCourse(const TRSpline& s, bool local) {
    for (int i = 0; i < s.Count(); ++i) {
      const eng::Transform& t = s.GetControlPoint(i)->transform();
      points_.push_back(local ? t.localPosition() : t.position());
    }
    float acc = 0;
    for (int i = 1; i < s.Count() - 2; ++i) {
      const float len = s.GetPointLength(i + 1);
      starts_.push_back(acc);
      acc += len;
      ends_.push_back(acc);
      lengths_.push_back(len);
      segments_.push_back(inDistance(segment(&points_[static_cast<size_t>(i) - 1]), len));
    }
    total_ = s.Length();
    buildBuckets();
  }

  // Position in the frame the points were given in.
  bool evaluate(float t, eng::Vec3& out) const {
    const float d = total_ * t;
    size_t b = static_cast<size_t>(d * scale_);
    if (b > last_) b = last_;
    const size_t i = first_[b] + (d > ends_[first_[b]]);
    if (i >= lengths_.size()) return false;
    out = horner(segments_[i], d - starts_[i]);
    return true;
  }

  // World position with the points held by a holder whose pose changes between calls: only the
  // four points of the segment are transformed and only its cubic computed.
  bool evaluateHeld(float t, const HolderPose& h, eng::Vec3& out) const {
    const float d = total_ * t;
    size_t b = static_cast<size_t>(d * scale_);
    if (b > last_) b = last_;
    const size_t i = first_[b] + (d > ends_[first_[b]]);
    if (i >= lengths_.size()) return false;
    eng::Vec3 p[4];
    for (size_t k = 0; k < 4; ++k) p[k] = h.position + h.rotation * (h.scale * points_[i + k]);
    out = horner(segment(p), (d - starts_[i]) / lengths_[i]);
    return true;
  }

 private:
  struct Segment {
    F4 c0, c1, c2, c3;
  };

  static F4 lanes(const eng::Vec3& v) { return F4{v.x, v.y, v.z, 0}; }

  // Relative to P1 with centripetal knot intervals g, h, o: the tangents at P1 and P2 scaled to
  // the segment's own parameter, M1 = h (d2 / h - d0 / g - (d2 - d0) / (g + h)) and
  // M2 = h (d2 / h - d3 / (h + o) + (d3 - d2) / o), then the cubic Hermite basis. The four
  // ratios of intervals come from one division of four lanes.
  static Segment segment(const eng::Vec3* p) {
    const F4 d0 = lanes(p[0] - p[1]), d2 = lanes(p[2] - p[1]), d3 = lanes(p[3] - p[1]);
    const eng::Vec3 a = p[1] - p[0], b = p[2] - p[1], c = p[3] - p[2];
    const float g = std::sqrt(std::sqrt(glm::dot(a, a)));
    const float h = std::sqrt(std::sqrt(glm::dot(b, b)));
    const float o = std::sqrt(std::sqrt(glm::dot(c, c)));
    const F4 r = F4{h, h, h, h} / F4{g, g + h, h + o, o};
    const F4 m1 = d2 - r[0] * d0 - r[1] * (d2 - d0);
    const F4 m2 = d2 - r[2] * d3 + r[3] * (d3 - d2);
    return Segment{lanes(p[1]), m1, 3 * d2 - 2 * m1 - m2, m1 + m2 - 2 * d2};
  }

  // The same cubic in x = u * len.
  static Segment inDistance(Segment s, float len) {
    const float r = 1.0f / len;
    return Segment{s.c0, s.c1 * r, s.c2 * (r * r), s.c3 * (r * r * r)};
  }

  // Bucket b holds distances [b, b + 1) / scale_ and first_[b] is the first segment ending in
  // or after it; with no two ends in one bucket, the answer is that segment or the next.
  void buildBuckets() {
    const float shortest = *std::min_element(lengths_.begin(), lengths_.end());
    const size_t n = std::bit_ceil(static_cast<size_t>(total_ / shortest) + 1);
    scale_ = static_cast<float>(n) / total_;
    last_ = n - 1;
    first_.assign(n, static_cast<uint32_t>(lengths_.size()));
    ends_.push_back(std::numeric_limits<float>::infinity());
    size_t b = 0;
    for (size_t i = 0; i < lengths_.size(); ++i)
      for (const size_t bi = std::min(static_cast<size_t>(ends_[i] * scale_), last_); b <= bi; ++b)
        first_[b] = static_cast<uint32_t>(i);
  }

  static eng::Vec3 horner(const Segment& s, float x) {
    const F4 r = s.c0 + x * (s.c1 + x * (s.c2 + x * s.c3));
    return eng::Vec3(r[0], r[1], r[2]);
  }

  std::vector<eng::Vec3> points_;
  std::vector<float> starts_, ends_, lengths_;
  std::vector<Segment> segments_;
  std::vector<uint32_t> first_;
  float total_ = 0;
  float scale_ = 0;
  size_t last_ = 0;
};

// A baseline that computed another curve would prove nothing: both must agree before timing.
bool sameCurve(const eng::Vec3& a, const eng::Vec3& b) {
  return glm::length(a - b) <= 1e-3f * (1.0f + glm::length(a));
}

void setRate(benchmark::State& state, int perIteration, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration,
                                            benchmark::Counter::kIsRate);
}

void BM_SplineEvaluate(benchmark::State& state, Order order) {
  eng::Engine e;
  const TRSpline* s = buildCourse(e);
  const std::vector<float> ts = parameters(order);
  for (auto _ : state) {
    for (float t : ts) {
      eng::Vec3 p;
      s->Evaluate(t, p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
  const std::size_t before = bench::allocationCount();
  eng::Vec3 p;
  for (float t : ts) s->Evaluate(t, p);
  state.counters["allocs_per_eval"] =
      static_cast<double>(bench::allocationCount() - before) / kSamples;
}
BENCHMARK_CAPTURE(BM_SplineEvaluate, sweep, Order::Sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplineEvaluate, random, Order::Random)->Unit(benchmark::kMicrosecond);

void BM_FlatEvaluate(benchmark::State& state, Order order) {
  eng::Engine e;
  const TRSpline* s = buildCourse(e);
  const FlatCourse flat(*s, false);
  const std::vector<float> ts = parameters(order);
  for (float t : ts) {
    eng::Vec3 a(0), b(0);
    if (s->Evaluate(t, a) != flat.evaluate(t, b) || !sameCurve(a, b))
      return state.SkipWithError("the plain evaluator computes another curve");
  }
  for (auto _ : state) {
    for (float t : ts) {
      eng::Vec3 p;
      flat.evaluate(t, p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
}
BENCHMARK_CAPTURE(BM_FlatEvaluate, sweep, Order::Sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlatEvaluate, random, Order::Random)->Unit(benchmark::kMicrosecond);

// The course under a turned and scaled holder that moves a little before every evaluation.
void BM_SplineEvaluateTurned(benchmark::State& state, Order order) {
  eng::Engine e;
  eng::SceneObject* holder = e.createObject("Holder");
  const HolderPose pose;
  holder->transform().setPosition(pose.position);
  holder->transform().setRotation(pose.rotation);
  holder->transform().setLocalScale(pose.scale);
  TRSpline* s = buildCourse(e);
  s->object().setParent(holder, false);
  const std::vector<float> ts = parameters(order);
  eng::Transform& moved = holder->transform();
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      moved.setLocalPosition(holderPositionFor(i));
      eng::Vec3 p;
      s->Evaluate(ts[static_cast<size_t>(i)], p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
  const std::size_t before = bench::allocationCount();
  for (int i = 0; i < kSamples; ++i) {
    moved.setLocalPosition(holderPositionFor(i));
    eng::Vec3 p;
    s->Evaluate(ts[static_cast<size_t>(i)], p);
  }
  state.counters["allocs_per_eval"] =
      static_cast<double>(bench::allocationCount() - before) / kSamples;
}
BENCHMARK_CAPTURE(BM_SplineEvaluateTurned, sweep, Order::Sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SplineEvaluateTurned, random, Order::Random)->Unit(benchmark::kMicrosecond);

// Its baseline: the same moves of a plain pose, the segment's four points transformed by it.
void BM_FlatEvaluateTurned(benchmark::State& state, Order order) {
  eng::Engine e;
  eng::SceneObject* holder = e.createObject("Holder");
  HolderPose pose;
  holder->transform().setPosition(pose.position);
  holder->transform().setRotation(pose.rotation);
  holder->transform().setLocalScale(pose.scale);
  TRSpline* s = buildCourse(e);
  s->object().setParent(holder, false);
  const FlatCourse flat(*s, true);
  const std::vector<float> ts = parameters(order);
  for (int i = 0; i < kSamples; ++i) {
    pose.position = holderPositionFor(i);
    holder->transform().setLocalPosition(pose.position);
    eng::Vec3 a(0), b(0);
    const float t = ts[static_cast<size_t>(i)];
    if (s->Evaluate(t, a) != flat.evaluateHeld(t, pose, b) || !sameCurve(a, b))
      return state.SkipWithError("the plain evaluator computes another curve");
  }
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      pose.position = holderPositionFor(i);
      benchmark::DoNotOptimize(pose);
      eng::Vec3 p;
      flat.evaluateHeld(ts[static_cast<size_t>(i)], pose, p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
}
BENCHMARK_CAPTURE(BM_FlatEvaluateTurned, sweep, Order::Sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlatEvaluateTurned, random, Order::Random)->Unit(benchmark::kMicrosecond);

// 1,000 animators bouncing along the course; velocity 20 moves 0.4 a fixed step (plain), 4,000
// moves a tenth of the course or more a step (adaptive: about a hundred sub-steps each).
void animatorSteps(benchmark::State& state, float velocity) {
  eng::Engine e;
  TRSpline* s = buildCourse(e);
  std::vector<TRSplineAnimator*> anims;
  for (int i = 0; i < kAnimators; ++i) {
    TRSplineAnimator* a = e.createObject("Car")->addComponent<TRSplineAnimator>();
    a->SetSpline(s);
    a->SetLoop(TRSplineAnimator::LoopType::Reverse);
    a->SetT(static_cast<float>(i) / kAnimators);
    a->SetVelocity(velocity);
    a->SetRun(true);
    anims.push_back(a);
  }
  e.step(0.02f);  // starts and first steps
  for (auto _ : state)
    for (TRSplineAnimator* a : anims) a->Step();
  setRate(state, kAnimators, "steps_per_s");
  const std::size_t before = bench::allocationCount();
  for (TRSplineAnimator* a : anims) a->Step();
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::allocationCount() - before) / kAnimators;
}

void BM_AnimatorStepPlain(benchmark::State& state) {
  animatorSteps(state, 20);
}
BENCHMARK(BM_AnimatorStepPlain)->Unit(benchmark::kMillisecond);

void BM_AnimatorStepAdaptive(benchmark::State& state) {
  animatorSteps(state, 4000);
}
BENCHMARK(BM_AnimatorStepAdaptive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
