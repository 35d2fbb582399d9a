// A spline and a car following it, written as scene data: the toolkit's fields, references and
// enumerations read from a file as a level designer writes them, then driven by the frame loop.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/file_scene_source.h"
#include "splines/register_spline_types.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace {

// Five evenly spaced points on the X axis with uniform knots: the curve is x = 100 t from the
// first real point (x = 0) to the last (x = 100), each segment 50 long, as stored.
constexpr const char* kScene = R"({"objects": [
  {"name": "Road", "components": [{"type": "TRSpline",
     "m_parameterization": 1, "m_length": 100,
     "m_pointRoot": "./Control Points",
     "m_ctrlPoints": ["./Control Points/Start", "./Control Points/Pt_001",
                      "./Control Points/Pt_002", "./Control Points/Pt_003",
                      "./Control Points/End"]}],
   "children": [{"name": "Control Points", "components": [{"type": "TRPointNodeRoot"}],
     "children": [
       {"name": "Start", "position": [-50, 0, 0], "components": [{"type": "TRPointNode"}]},
       {"name": "Pt_001", "position": [0, 0, 0], "components": [{"type": "TRPointNode"}]},
       {"name": "Pt_002", "position": [50, 0, 0],
        "components": [{"type": "TRPointNode", "m_length": 50}]},
       {"name": "Pt_003", "position": [100, 0, 0],
        "components": [{"type": "TRPointNode", "m_length": 50}]},
       {"name": "End", "position": [150, 0, 0], "components": [{"type": "TRPointNode"}]}]}]},
  {"name": "Car", "components": [{"type": "TRSplineAnimator",
     "m_splineObject": "/Road", "m_run": true, "m_velocity": 10,
     "m_positionUpdateType": 1, "m_disableAtEnd": true}]}
]})";

TEST(SplineSceneData, ACarFollowsTheAuthoredRoadAndStopsAtItsEnd) {
  eng::registerPlatformTypes();
  TrelvoPro::registerSplineTypes(eng::TypeRegistry::global());
  eng::Log::clear();
  eng::testing::TempFolder dir;
  eng::testing::writeAll(dir.file("build.json"), R"({"scenes": ["Road"]})");
  eng::testing::writeAll(dir.file("Road.json"), kScene);
  eng::Engine e;
  e.setSceneSource(eng::makeFileSceneSource(dir.path().string()));
  e.loadSceneNow("Road");

  auto* road = e.findPath("/Road")->getComponent<TrelvoPro::TRSpline>();
  ASSERT_NE(road, nullptr);
  ASSERT_EQ(road->Count(), 5);
  eng::Vec3 p;
  ASSERT_TRUE(road->Evaluate(0.25f, p));
  EXPECT_NEAR(p.x, 25, 1e-3);

  // 10 units a second in fixed steps of 0.02 s: half way (x = 50) after 5 s.
  eng::SceneObject* car = e.findPath("/Car");
  e.advance(250, 0.02f);
  EXPECT_NEAR(car->transform().position().x, 50, 0.01);
  EXPECT_NEAR(car->getComponent<TrelvoPro::TRSplineAnimator>()->tVal(), 0.5f, 1e-4);
  // The end of the road switches the car off.
  e.advance(260, 0.02f);
  EXPECT_FALSE(car->activeInHierarchy());
  EXPECT_NEAR(car->transform().position().x, 100, 0.01);
  EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

}  // namespace
