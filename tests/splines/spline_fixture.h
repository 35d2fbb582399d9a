#pragma once
// Shared set-up of the spline curve and animator tests: a fresh engine with every type
// registered, and splines whose control points sit at given world positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/change_epoch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "splines/register_spline_types.h"
#include "splines/tr_point_node.h"
#include "splines/tr_spline.h"

namespace splinetest {

using TrelvoPro::SplineParameterization;
using TrelvoPro::TRSpline;

// Writes a configured field the way scene data does (for values with no setter, such as the
// stored total length of an authored spline).
template <class T>
void setField(eng::Component& c, const char* name, const T& v) {
  const eng::FieldInfo* f = c.type().fields().find(name);
  ASSERT_NE(f, nullptr) << name;
  *static_cast<T*>(f->access(static_cast<void*>(&c))) = v;
  eng::ChangeEpoch::bump();  // a write behind the loader's back must be counted like its writes
}

inline void expectVecNear(const eng::Vec3& a, const eng::Vec3& b, float tol,
                          const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class SplineFixture : public ::testing::Test {
 protected:
  SplineFixture() {
    eng::registerMediaTypes(eng::TypeRegistry::global());
    TrelvoPro::registerSplineTypes(eng::TypeRegistry::global());
    eng::random().seed(1);
    eng::Log::clear();
  }

  // Control points exactly at `pts` (phantom points included), lengths measured.
  TRSpline* makeSpline(const std::vector<eng::Vec3>& pts, bool looped = false,
                       SplineParameterization p = SplineParameterization::Centripetal,
                       const std::string& name = "Spline", eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    TRSpline* s = o->addComponent<TRSpline>();
    s->SetIsLooped(looped);
    s->SetParameterization(p);
    for (size_t i = 0; i < pts.size(); ++i) {
      const char* n = i == 0 ? "Start" : (i + 1 == pts.size() ? "End" : "");
      s->AddPointInternal(pts[i], -1, n);
    }
    s->CalculateLengths();
    return s;
  }

  // Five evenly spaced points on the X axis: with uniform knots the curve is the straight line
  // x = 100 t from 0 to 100, so positions and lengths are known exactly.
  TRSpline* makeStraight(const std::string& name = "Straight", float offsetZ = 0) {
    return makeSpline({{-50, 0, offsetZ},
                       {0, 0, offsetZ},
                       {50, 0, offsetZ},
                       {100, 0, offsetZ},
                       {150, 0, offsetZ}},
                      false, SplineParameterization::Uniform, name);
  }

  eng::Engine e;
};

}  // namespace splinetest
