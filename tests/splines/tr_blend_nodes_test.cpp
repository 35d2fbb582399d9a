// Rotation, scale and blend nodes: keyframe interpolation and the blend windows around it.
#include <gtest/gtest.h>

#include <cmath>

#include "node_test_support.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_blend_chain_node.h"
#include "splines/tr_blend_node.h"
#include "splines/tr_rotation_node.h"
#include "splines/tr_scale_node.h"

namespace TrelvoPro::testing {
namespace {

// glm stores (w, x, y, z) in its constructor order.
eng::Quat Q(float w, float x, float y, float z) {
  return eng::Quat(w, x, y, z);
}

// Same rotation (either sign of the quaternion).
::testing::AssertionResult SameRotation(const eng::Quat& a, const eng::Quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, and its
  // sign flips when one is negated, hence the absolute value. The limit 0.99999 lets through about
  // half a degree of difference. Both inputs must have unit length.
  const float d = std::fabs(glm::dot(a, b));
  if (d > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w << ", "
         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Cosine and sine of 30 degrees: a turn of 60 degrees about the X axis.
const eng::Quat kPitch60 = Q(0.8660254f, 0.5f, 0, 0);
// Preset into outputs before a call, so that a node which writes nothing can be told from one that
// writes. It has unit length, as SameRotation needs, and matches none of the rotations expected
// inside a window.
const eng::Quat kSentinel = Q(0.5f, 0.5f, 0.5f, 0.5f);

class BlendNodesTest : public NodeTest {
 protected:
  void SetUp() override {
    // The base set-up registers the types, so it has to run before a spline or node component is
    // added.
    NodeTest::SetUp();
    // Straight along +X: the spline's own rotation is a heading of 90 degrees everywhere.
    spline = MakeSpline(e, "Road", {{0, 0, 0}, {10, 0, 0}});
  }
  template <class T>
  T* AddNode(const char* name) {
    // The node becomes a child of the road's object but is not put in the spline's chain lists. A
    // test that goes through the spline has to push it there itself.
    return e.createObject(name, &spline->object())->addComponent<T>();
  }
  TRSpline* spline = nullptr;
};

TEST(BlendChainNode, GlobalToLocalTCoversBothOrdersAndEqualEnds) {
  // Inside the range the result is (t - start) / (end - start), which also works for a descending
  // range: (0.45 - 0.6) / (0.4 - 0.6) = 0.75. Outside it is -1, and equal ends give 0 for whatever
  // t is passed.
  struct Case {
    float t, start, end, expected;
  } cases[] = {
      {0.5f, 0.4f, 0.6f, 0.5f},  {0.4f, 0.4f, 0.6f, 0.0f},  {0.6f, 0.4f, 0.6f, 1.0f},
      {0.7f, 0.4f, 0.6f, -1.0f}, {0.3f, 0.4f, 0.6f, -1.0f}, {0.45f, 0.6f, 0.4f, 0.75f},
      {0.3f, 0.6f, 0.4f, -1.0f}, {0.5f, 0.5f, 0.5f, 0.0f},  {0.9f, 0.5f, 0.5f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TRBlendChainNode::GlobalToLocalT(c.t, c.start, c.end), c.expected, 1e-6f)
        << "t=" << c.t << " start=" << c.start << " end=" << c.end;
}

// Keyframes identity at 0.4 and pitch 60 at 0.6, window 0.3 .. 0.7. The blend node configured
// the same way gives the same rotations. Expected values: tests/splines/node_reference_values.py.
TEST_F(BlendNodesTest, RotationEasesFromSplineIntoKeysAndBackOut) {
  auto* rot = AddNode<TRRotationNode>("Rot");
  rot->SetBlendInT(0.3f);
  rot->SetBlendOutT(0.7f);
  rot->Rotations() = {TRRotation{0.4f, 4, eng::identityQuat(), {}},
                      TRRotation{0.6f, 6, kPitch60, {}}};
  auto* blend = AddNode<TRBlendNode>("Blend");
  blend->SetBlendInT(0.3f);
  blend->SettVal(0.4f);
  blend->SetEndT(0.6f);
  blend->SetBlendOutT(0.7f);
  blend->SetStartRotation(eng::identityQuat());
  blend->SetEndRotation(kPitch60);

  // The keys are mixed linearly and then normalised, not turned at constant speed. At t=0.45 the
  // mix is 0.75 * (1, 0) + 0.25 * (0.866, 0.5) = (0.9665, 0.125), and dividing by its length
  // 0.9746 gives (0.9917, 0.1283). A constant-speed turn of 15 degrees would give (0.9914,
  // 0.1305), which SameRotation is too coarse to tell apart.
  struct Case {
    float t;
    eng::Quat expected;
  } cases[] = {
      {0.30f, Q(0.7071068f, 0, 0.7071068f, 0)},           // the spline's own rotation
      {0.35f, Q(0.9238795f, 0, 0.3826834f, 0)},           // halfway spline(0.3) -> first key
      {0.40f, Q(1, 0, 0, 0)},                             // first key
      {0.45f, Q(0.9917401f, 0.1282635f, 0, 0)},           // a quarter between the keys
      {0.50f, Q(0.9659258f, 0.2588190f, 0, 0)},           // halfway between the keys
      {0.65f, Q(0.8760271f, 0.2784340f, 0.3937652f, 0)},  // halfway last key -> spline(0.7)
      {0.80f, kSentinel},                                 // outside: left as it was
      {0.20f, kSentinel},
  };
  for (const Case& c : cases) {
    eng::Quat r = kSentinel;
    // Success means that the node is usable, not that t lies in its window: the cases at 0.80 and
    // 0.20 also return true and leave the sentinel in place.
    ASSERT_TRUE(rot->EvaluateRotation(c.t, r)) << c.t;
    EXPECT_TRUE(SameRotation(r, c.expected)) << "rotation node at t=" << c.t;
    eng::Quat b = kSentinel;
    ASSERT_TRUE(blend->EvaluateRotation(c.t, b)) << c.t;
    EXPECT_TRUE(SameRotation(b, c.expected)) << "blend node at t=" << c.t;
  }
}

TEST_F(BlendNodesTest, SplineConsultsRotationNodeOnlyInsideItsWindow) {
  auto* rot = AddNode<TRRotationNode>("Rot");
  rot->SetBlendInT(0.3f);
  rot->SetBlendOutT(0.7f);
  rot->Rotations() = {TRRotation{0.4f, 4, eng::identityQuat(), {}},
                      TRRotation{0.6f, 6, kPitch60, {}}};
  // The spline looks for rotation nodes in this list; being a child object is not what the test
  // relies on.
  spline->RotationChainNodes().push_back(rot);

  eng::Quat r = kSentinel;
  ASSERT_TRUE(spline->GetRotation(0.5f, r, nullptr, 1, 0, 1, -1));
  EXPECT_TRUE(SameRotation(r, Q(0.9659258f, 0.2588190f, 0, 0)));
  // r still holds the blended rotation from the call above, so the next check also proves that the
  // spline writes its own rotation outside the window instead of leaving the output alone.
  ASSERT_TRUE(spline->GetRotation(0.8f, r, nullptr, 1, 0, 1, -1));
  EXPECT_TRUE(SameRotation(r, Q(0.7071068f, 0, 0.7071068f, 0)));  // plain spline rotation
}

TEST_F(BlendNodesTest, NodeParameterIsTheFirstKeyframes) {
  auto* rot = AddNode<TRRotationNode>("Rot");
  // Without keyframes there is no parameter to report, and both getters answer -1.
  EXPECT_EQ(rot->tVal(), -1.0f);
  EXPECT_EQ(rot->LastTVal(), -1.0f);
  rot->SettVal(0.3f);  // nothing to write to
  EXPECT_EQ(rot->tVal(), -1.0f);
  eng::Quat r = kSentinel;
  EXPECT_FALSE(rot->EvaluateRotation(0.5f, r));  // no keyframes: invalid, refused
  rot->Rotations() = {TRRotation{0.4f, 4, eng::identityQuat(), {}},
                      TRRotation{0.6f, 6, kPitch60, {}}};
  // The node's setters write through to the first keyframe. The last one keeps its 0.6, which is
  // what LastTVal reads.
  rot->SettVal(0.45f);
  rot->SetDistance(4.5f);
  EXPECT_EQ(rot->Rotations()[0].tVal, 0.45f);
  EXPECT_EQ(rot->Distance(), 4.5f);
  EXPECT_EQ(rot->LastTVal(), 0.6f);
  EXPECT_EQ(rot->Count(), 2);
}

// Keyframes (2, 2, 2) at 0.4 and (4, 1, 1) at 0.6, window 0.3 .. 0.7; the blend node the same.
TEST_F(BlendNodesTest, ScaleBlendsFromOneIntoKeysAndBackToOne) {
  auto* sc = AddNode<TRScaleNode>("Scale");
  sc->SetBlendInT(0.3f);
  sc->SetBlendOutT(0.7f);
  // Outside the keys the scale blends with (1, 1, 1). At 0.35, halfway from 0.3 to the first key,
  // that gives (1 + 2) / 2 = 1.5; at 0.65, halfway from the last key to 0.7, x is (4 + 1) / 2 =
  // 2.5.
  sc->Scales() = {TRScale{0.4f, 4, {2, 2, 2}, {}}, TRScale{0.6f, 6, {4, 1, 1}, {}}};
  auto* blend = AddNode<TRBlendNode>("Blend");
  blend->SetBlendInT(0.3f);
  blend->SettVal(0.4f);
  blend->SetEndT(0.6f);
  blend->SetBlendOutT(0.7f);
  blend->SetStartScale({2, 2, 2});
  blend->SetEndScale({4, 1, 1});

  // A scale that no case inside the window expects, so an untouched output is recognisable.
  const eng::Vec3 sentinel(7, 7, 7);
  struct Case {
    float t;
    eng::Vec3 expected;
  } cases[] = {
      {0.30f, {1, 1, 1}},       {0.35f, {1.5f, 1.5f, 1.5f}}, {0.40f, {2, 2, 2}},
      {0.50f, {3, 1.5f, 1.5f}}, {0.60f, {4, 1, 1}},          {0.65f, {2.5f, 1, 1}},
      {0.70f, {1, 1, 1}},       {0.80f, sentinel},           {0.10f, sentinel},
  };
  for (const Case& c : cases) {
    for (int which = 0; which < 2; ++which) {
      eng::Vec3 s = sentinel;
      ASSERT_TRUE(which == 0 ? sc->EvaluateScale(c.t, s) : blend->EvaluateScale(c.t, s));
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(s[k], c.expected[k], 1e-5f)
            << (which == 0 ? "scale node" : "blend node") << " t=" << c.t << " axis " << k;
    }
  }
}

TEST_F(BlendNodesTest, SingleScaleKeyframeMeetsBothWindowsAtIt) {
  auto* sc = AddNode<TRScaleNode>("Scale");
  sc->SetBlendInT(0.4f);
  sc->SetBlendOutT(0.6f);
  // With one keyframe the blend-in window ends where the blend-out window begins, at 0.5. Halfway
  // through either one the scale is (1 + 3) / 2 = 2.
  sc->Scales() = {TRScale{0.5f, 5, {3, 3, 3}, {}}};
  struct Case {
    float t, expected;
  } cases[] = {{0.45f, 2}, {0.5f, 3}, {0.55f, 2}, {0.4f, 1}, {0.6f, 1}};
  for (const Case& c : cases) {
    eng::Vec3 s(9);
    ASSERT_TRUE(sc->EvaluateScale(c.t, s));
    EXPECT_NEAR(s.x, c.expected, 1e-5f) << c.t;
  }
  sc->Scales().clear();
  eng::Vec3 s(9);
  // With its keyframes gone the node refuses and must not touch the output.
  EXPECT_FALSE(sc->EvaluateScale(0.5f, s));
  EXPECT_EQ(s, eng::Vec3(9));
}

TEST_F(BlendNodesTest, SplineScaleComesFromScaleNodeInsideWindow) {
  auto* sc = AddNode<TRScaleNode>("Scale");
  sc->SetBlendInT(0.3f);
  sc->SetBlendOutT(0.7f);
  sc->Scales() = {TRScale{0.4f, 4, {2, 2, 2}, {}}, TRScale{0.6f, 6, {4, 1, 1}, {}}};
  spline->ScaleChainNodes().push_back(sc);
  eng::Vec3 s(0);
  spline->GetScale(0.5f, s, nullptr);
  EXPECT_NEAR(s.x, 3, 1e-5f);
  EXPECT_NEAR(s.y, 1.5f, 1e-5f);
  // s enters with the blended scale, so getting exactly 1 shows that the spline resets it when no
  // node's window covers t.
  spline->GetScale(0.8f, s, nullptr);
  EXPECT_EQ(s, eng::Vec3(1));
}

TEST_F(BlendNodesTest, SetNodeTValuePlacesAnchorOnlyWhereTheSplineEvaluates) {
  auto* anchor = AddNode<TRAnchorNode>("Anchor");
  eng::Vec3 onCurve(0);
  // The curve position is taken before the anchor is moved and serves as the reference for both
  // placements below.
  ASSERT_TRUE(spline->Evaluate(0.25f, onCurve));
  anchor->SetNodeTValue(0.25f);
  EXPECT_FLOAT_EQ(anchor->tVal(), 0.25f);
  EXPECT_NEAR(anchor->Distance(), spline->Length() * 0.25f, 1e-5f);
  EXPECT_EQ(anchor->transform().position(), onCurve);
  // The spline cannot be evaluated at 1.5, so the earlier parameter and position must both survive
  // the call.
  anchor->SetNodeTValue(1.5f);  // past the end of an open spline: nothing changes
  EXPECT_FLOAT_EQ(anchor->tVal(), 0.25f);
  EXPECT_EQ(anchor->transform().position(), onCurve);
}

}  // namespace
}  // namespace TrelvoPro::testing
