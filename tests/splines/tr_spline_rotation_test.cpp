// Rotations along a spline: look rotation, banking and its limits, point keyframe rotations,
// rotation node precedence, and scale nodes.
#include <cmath>

#include "spline_fixture.h"
#include "splines/tr_rotation_node.h"
#include "splines/tr_scale_node.h"

namespace splinetest {
namespace {

using TrelvoPro::TRRotation;
using TrelvoPro::TRRotationNode;
using TrelvoPro::TRScale;
using TrelvoPro::TRScaleNode;

// Checks the rotation and scale a spline reports at a parameter t. The rotation comes from the
// tangent and spline up, from the control points' own rotations, or from rotation nodes in the
// spline's chain, with banking then replacing the roll. The tests take these sources in turn, and
// most compare headings or rolls in degrees. Chain order matters in both kinds of node: among
// rotation nodes the winner depends on the direction of travel, while among scale nodes the first
// that applies wins.
const std::vector<eng::Vec3> kPoints = {{-2, 0, -1}, {0, 0, 0},  {4, 1, 3},
                                        {9, -1, 4},  {12, 2, 0}, {15, 0, -3}};
// reference_values.py, open centripetal spline: GetBank(0.62, 0.5, 8) unamplified, unlimited.
constexpr float kBank62 = -41.274390f;

// The angle is compared as a plain number with no wrapping at 360, so expected headings are best
// kept away from 0.
float headingOf(const eng::Quat& q) {
  return eng::quatToEuler(q).y;
}

TEST_F(SplineFixture, BankIsAmplifiedThenLimited) {
  TRSpline* s = makeSpline(kPoints);
  struct Case {
    float amplify, maxBank, expect;
  };
  // A negative limit means unlimited, and the limit applies to the size of the angle, keeping its
  // sign. The order shows in {0.5, 15}: -41.27 is halved to -20.64 and then limited to -15,
  // whereas limiting first would give -7.5. With amplification -1 the bank turns to +41.27 and is
  // cut to +10.
  const Case cases[] = {
      {1, -1, kBank62}, {1, 10, -10}, {1, 50, kBank62},     {0.5f, -1, kBank62 / 2},
      {0.5f, 15, -15},  {-1, 10, 10}, {2, -1, 2 * kBank62},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(s->GetBank(0.62f, 0.5f, 8, c.amplify, c.maxBank), c.expect, 0.05f)
        << c.amplify << " " << c.maxBank;
  // No direction of travel at the open end: no bank.
  EXPECT_EQ(s->GetBank(1.0f, 0.5f, 8, 1, -1), 0);
  // Straight line: nothing to bank into.
  EXPECT_NEAR(makeStraight()->GetBank(0.3f, 1, 10, 1, -1), 0, 1e-2f);
}

TEST_F(SplineFixture, SplineRotationLooksAlongTheTangentWithSplineUp) {
  TRSpline* s = makeSpline(kPoints);
  eng::Quat r = eng::identityQuat();
  eng::Vec3 tangent;
  ASSERT_TRUE(s->GetSplineRotation(0.37f, r, 0.5f));
  ASSERT_TRUE(s->GetTangentAtT(0.37f, tangent, 0.5f));
  expectVecNear(r * eng::kForward, tangent, 1e-5f);
  // A level right axis means no roll relative to the spline's up, and the next check rules out the
  // upside-down solution, which would also pass this one.
  EXPECT_NEAR(glm::dot(r * eng::kRight, s->SplineUp()), 0, 1e-5f);
  EXPECT_GT(glm::dot(r * eng::kUp, s->SplineUp()), 0);

  // With banking the roll is the bank angle; pitch and heading stay those of the look rotation.
  eng::Quat banked = eng::identityQuat();
  ASSERT_TRUE(s->GetRotation(0.62f, banked, nullptr, 0.5f, 8, 1, -1));
  ASSERT_TRUE(s->GetSplineRotation(0.62f, r, 0.5f));
  const eng::Vec3 eb = eng::quatToEuler(banked);
  const eng::Vec3 er = eng::quatToEuler(r);
  EXPECT_NEAR(eb.x, er.x, 1e-2f);
  EXPECT_NEAR(eb.y, er.y, 1e-2f);
  // quatToEuler reports this negative roll as a positive angle: 360 - 41.27 = 318.73.
  EXPECT_NEAR(eb.z, 360 + kBank62, 0.05f);
  // Bank look-ahead scalar 0: no banking at all.
  eng::Quat plain = eng::identityQuat();
  ASSERT_TRUE(s->GetRotation(0.62f, plain, nullptr, 0.5f, 0, 1, -1));
  // A quaternion and its negative are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::abs(glm::dot(plain, r)), 1, 1e-6f);
}

TEST_F(SplineFixture, PointKeyframeRotationBlendsControlPointRotations) {
  for (bool looped : {false, true}) {
    TRSpline* s = makeSpline(kPoints, looped, SplineParameterization::Centripetal,
                             looped ? "Looped" : "Open");
    s->SetUsePointKeyframeRotation(true);
    const float headings[6] = {0, 0, 90, 90, 90, 180};
    for (int i = 0; i < 6; ++i)
      s->GetControlPoint(i)->transform().setRotation(eng::eulerToQuat({0, headings[i], 0}));
    const float l2 = s->GetPointLength(2);
    eng::Quat r = eng::identityQuat();
    // Half-way along segment 1 (point 1 at heading 0, point 2 at 90).
    ASSERT_TRUE(s->GetRotation(0.5f * l2 / s->Length(), r, nullptr, 1, 8, 1, -1));
    EXPECT_NEAR(headingOf(r), 45, 1e-2f) << looped;
    if (looped) {
      // The closing segment blends from the last real point toward "End" (heading 180).
      const float closing = s->GetPointLength(1);
      // In position the closing segment returns to point 1, but its rotation goes from point 4 at
      // 90 to point 5 at 180, giving 135. Blending toward point 1 at heading 0 would give 45.
      ASSERT_TRUE(s->GetRotation(1 - 0.5f * closing / s->Length(), r, nullptr, 1, 8, 1, -1));
      EXPECT_NEAR(headingOf(r), 135, 1e-2f);
    }
    EXPECT_FALSE(s->GetRotation(1.5f, r, nullptr, 1, 8, 1, -1));
  }
}

// Two rotation nodes covering t = 0.5, each holding one keyframe there (heading 10 and 20).
class RotationNodes : public SplineFixture {
 protected:
  void SetUp() override {
    s = makeSpline(kPoints);
    first = node("First", 10);
    second = node("Second", 20);
  }
  TRRotationNode* node(const char* name, float heading) {
    TRRotationNode* n = e.createObject(name, &s->object())->addComponent<TRRotationNode>();
    TRRotation k;
    k.tVal = 0.5f;
    k.Rotation = eng::eulerToQuat({0, heading, 0});
    n->Rotations().push_back(k);
    n->SetBlendInT(0.4f);
    n->SetBlendOutT(0.6f);
    // The order of these calls decides precedence, so SetUp must create first before second.
    s->RotationChainNodes().emplace_back(n);
    return n;
  }
  // The sign of lookAhead chooses the direction of travel. The default bankScalar of 0 turns
  // banking off, leaving the node's or spline's plain rotation.
  float headingAt(float t, float lookAhead, TrelvoPro::TRBlendChainNode* ignore = nullptr,
                  float bankScalar = 0) {
    eng::Quat r = eng::identityQuat();
    EXPECT_TRUE(s->GetRotation(t, r, ignore, lookAhead, bankScalar, 1, -1));
    return headingOf(r);
  }
  TRSpline* s = nullptr;
  TRRotationNode* first = nullptr;
  TRRotationNode* second = nullptr;
};

TEST_F(RotationNodes, LaterNodeWinsForwardEarlierInReverse) {
  EXPECT_NEAR(headingAt(0.5f, 1), 20, 1e-3f);
  EXPECT_NEAR(headingAt(0.5f, -1), 10, 1e-3f);
  // Ignoring the winning node falls back to the next one instead of to the spline's own rotation.
  EXPECT_NEAR(headingAt(0.5f, 1, second), 10, 1e-3f);
  second->setEnabled(false);
  EXPECT_NEAR(headingAt(0.5f, 1), 10, 1e-3f);
  // Disabling the component and deactivating its object must each take a node out of the choice,
  // so one of each is used.
  first->object().setActive(false);
  // Neither applies: the spline's own rotation.
  eng::Quat own = eng::identityQuat();
  ASSERT_TRUE(s->GetSplineRotation(0.5f, own, 1));
  EXPECT_NEAR(headingAt(0.5f, 1), headingOf(own), 1e-3f);
}

TEST_F(RotationNodes, OutsideTheBlendWindowTheNodeIsNotConsulted) {
  eng::Quat own = eng::identityQuat();
  // Both nodes blend only between 0.4 and 0.6, so t = 0.8 is outside both.
  ASSERT_TRUE(s->GetSplineRotation(0.8f, own, 1));
  EXPECT_NEAR(headingAt(0.8f, 1), headingOf(own), 1e-3f);
}

TEST_F(RotationNodes, NodeRotationIsBankedUnlessTheNodeDisablesIt) {
  // Banking only replaces the roll of the node's rotation.
  eng::Quat r = eng::identityQuat();
  ASSERT_TRUE(s->GetRotation(0.5f, r, nullptr, 0.5f, 8, 1, -1));
  const float bank = s->GetBank(0.5f, 0.5f, 8, 1, -1);
  // With a zero bank the roll check below would pass even if banking were never applied.
  ASSERT_NE(bank, 0);
  EXPECT_NEAR(headingOf(r), 20, 1e-2f);
  // The remainder folds the difference into -180 to 180, so a roll of 350 matches a bank of -10.
  EXPECT_NEAR(std::remainder(eng::quatToEuler(r).z - bank, 360.0f), 0, 1e-2f);
  // Set on second because it is the node that wins for a positive look-ahead; its keyframe has no
  // roll of its own.
  second->SetDisableBanking(true);
  ASSERT_TRUE(s->GetRotation(0.5f, r, nullptr, 0.5f, 8, 1, -1));
  EXPECT_NEAR(eng::quatToEuler(r).z, 0, 1e-3f);
}

TEST_F(SplineFixture, ScaleComesFromTheFirstScaleNodeThatApplies) {
  TRSpline* s = makeSpline(kPoints);
  auto add = [&](const char* name, float in, float out, float k) {
    TRScaleNode* n = e.createObject(name, &s->object())->addComponent<TRScaleNode>();
    TRScale a, b;
    a.tVal = in + 0.05f;
    a.LocalScale = eng::Vec3(k);
    b.tVal = out - 0.05f;
    b.LocalScale = eng::Vec3(k);
    // Both keyframes hold the same scale, so any t between them gives exactly k and the result
    // tells which node answered.
    n->Scales() = {a, b};
    n->SetBlendInT(in);
    n->SetBlendOutT(out);
    s->ScaleChainNodes().emplace_back(n);
    return n;
  };
  add("Wide", 0.2f, 0.6f, 2);
  add("Narrow", 0.4f, 0.8f, 3);
  eng::Vec3 scale(9);
  // Both windows contain 0.5 and Wide was added first, so it wins; at 0.7 only Narrow applies.
  ASSERT_TRUE(s->GetScale(0.5f, scale, nullptr));
  expectVecNear(scale, eng::Vec3(2), 1e-5f);
  ASSERT_TRUE(s->GetScale(0.7f, scale, nullptr));
  expectVecNear(scale, eng::Vec3(3), 1e-5f);
  // With no node applying, the call still succeeds and overwrites the old value with a scale of 1.
  ASSERT_TRUE(s->GetScale(0.9f, scale, nullptr));
  expectVecNear(scale, eng::Vec3(1), 0);
  ASSERT_TRUE(s->GetScale(0.5f, scale, s->GetScaleNode(0)));
  expectVecNear(scale, eng::Vec3(3), 1e-5f);
}

}  // namespace
}  // namespace splinetest
