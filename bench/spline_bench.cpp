// Spline position evaluation beside a bare Barry-Goldman loop over plain float arrays (same
// points, same lengths, same linear segment walk), and the cost of animator steps, plain and
// adaptive, for 1,000 animators.
#include <benchmark/benchmark.h>

#include <cmath>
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
constexpr int kSamples = 1000;  // evaluations per benchmark iteration, t evenly over [0, 1]
constexpr int kAnimators = 1000;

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

// The same curve as plain arrays: what a hand-written evaluator over cached data would do.
struct FlatSpline {
  std::vector<float> x, y, z, len;
  float total = 0;

  explicit FlatSpline(const TRSpline& s) {
    for (int i = 0; i < s.Count(); ++i) {
      const eng::Vec3 p = s.GetControlPoint(i)->transform().position();
      x.push_back(p.x);
      y.push_back(p.y);
      z.push_back(p.z);
      len.push_back(s.GetPointLength(i));
    }
    total = s.Length();
  }

  static float bg(float p0, float p1, float p2, float p3, const float* k, float tau) {
    const float a1 = (k[1] - tau) / (k[1] - k[0]) * p0 + (tau - k[0]) / (k[1] - k[0]) * p1;
    const float a2 = (k[2] - tau) / (k[2] - k[1]) * p1 + (tau - k[1]) / (k[2] - k[1]) * p2;
    const float a3 = (k[3] - tau) / (k[3] - k[2]) * p2 + (tau - k[2]) / (k[3] - k[2]) * p3;
    const float b1 = (k[2] - tau) / (k[2] - k[0]) * a1 + (tau - k[0]) / (k[2] - k[0]) * a2;
    const float b2 = (k[3] - tau) / (k[3] - k[1]) * a2 + (tau - k[1]) / (k[3] - k[1]) * a3;
    return (k[2] - tau) / (k[2] - k[1]) * b1 + (tau - k[1]) / (k[2] - k[1]) * b2;
  }

  bool evaluate(float t, float out[3]) const {
    const int n = static_cast<int>(x.size());
    const float d = total * t;
    float acc = 0;
    int idx = -1;
    float u = 0;
    for (int i = 1; i < n - 2; ++i) {
      const float l = len[static_cast<size_t>(i) + 1];
      if (d <= acc + l) {
        idx = i;
        u = (d - acc) / l;
        break;
      }
      acc += l;
    }
    if (idx < 0) return false;
    const size_t i0 = static_cast<size_t>(idx) - 1;
    float k[4] = {0, 0, 0, 0};
    for (size_t j = 0; j < 3; ++j) {
      const float dx = x[i0 + j + 1] - x[i0 + j];
      const float dy = y[i0 + j + 1] - y[i0 + j];
      const float dz = z[i0 + j + 1] - z[i0 + j];
      k[j + 1] = k[j] + std::pow(dx * dx + dy * dy + dz * dz, 0.25f);
    }
    const float tau = k[1] + (k[2] - k[1]) * u;
    out[0] = bg(x[i0], x[i0 + 1], x[i0 + 2], x[i0 + 3], k, tau);
    out[1] = bg(y[i0], y[i0 + 1], y[i0 + 2], y[i0 + 3], k, tau);
    out[2] = bg(z[i0], z[i0 + 1], z[i0 + 2], z[i0 + 3], k, tau);
    return true;
  }
};

void setRate(benchmark::State& state, int perIteration, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * perIteration,
                                            benchmark::Counter::kIsRate);
}

void BM_SplineEvaluate(benchmark::State& state) {
  eng::Engine e;
  const TRSpline* s = buildCourse(e);
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      eng::Vec3 p;
      s->Evaluate(static_cast<float>(i) / (kSamples - 1), p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
  const std::size_t before = bench::allocationCount();
  eng::Vec3 p;
  for (int i = 0; i < kSamples; ++i) s->Evaluate(static_cast<float>(i) / (kSamples - 1), p);
  state.counters["allocs_per_eval"] =
      static_cast<double>(bench::allocationCount() - before) / kSamples;
}
BENCHMARK(BM_SplineEvaluate)->Unit(benchmark::kMicrosecond);

// The same course under a turned and scaled parent: the full world-pose walk per evaluation.
void BM_SplineEvaluateTurned(benchmark::State& state) {
  eng::Engine e;
  eng::SceneObject* holder = e.createObject("Holder");
  holder->transform().setPosition({5, 1, -3});
  holder->transform().setEulerAngles({0, 30, 0});
  holder->transform().setLocalScale({2, 2, 2});
  TRSpline* s = buildCourse(e);
  s->object().setParent(holder, false);
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      eng::Vec3 p;
      s->Evaluate(static_cast<float>(i) / (kSamples - 1), p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
}
BENCHMARK(BM_SplineEvaluateTurned)->Unit(benchmark::kMicrosecond);

void BM_FlatBarryGoldman(benchmark::State& state) {
  eng::Engine e;
  const FlatSpline flat(*buildCourse(e));
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      float p[3];
      flat.evaluate(static_cast<float>(i) / (kSamples - 1), p);
      benchmark::DoNotOptimize(p);
    }
  }
  setRate(state, kSamples, "evals_per_s");
}
BENCHMARK(BM_FlatBarryGoldman)->Unit(benchmark::kMicrosecond);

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
