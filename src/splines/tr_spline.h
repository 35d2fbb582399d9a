#pragma once
// A piecewise Catmull-Rom curve through the world positions of its control points, evaluated with
// the Barry-Goldman pyramidal formulation.
//
// Control points 0 ("Start") and n-1 ("End") are phantom points that only shape the end segments;
// the curve runs through points 1..n-2. Segment i (1 <= i <= n-3) runs from point i to point i+1;
// a looped spline adds segment n-2 from point n-2 back to point 1. The normalised parameter t
// selects a segment by accumulated segment lengths (0 at point 1, 1 at the last real point, or
// back at point 1 when looped) and maps linearly onto that segment's own curve parameter.
//
// Evaluation reads the points through a cache (tr_spline_cache.h) that notices every change in
// the scene by itself: one check per call, a table lookup for the segment, then the segment's
// cubic by Horner's rule.
//
// Every evaluation returns false on failure (fewer than four points, a parameter past the end of
// an open spline, no length for tangents) and then leaves its out values as they were.
//
// Coincident consecutive points give a zero knot interval under Centripetal and Chordal knots.
// The evaluation stays finite: a zero outer interval (t0 = t1 or t2 = t3) makes that first-level
// blend the shared point, a zero middle interval (t1 = t2, a segment of no extent) gives point
// i1, and a segment of zero length maps every parameter inside it to its start.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "splines/tr_point_node_root.h"
#include "splines/tr_spline_cache.h"

namespace TrelvoPro {

class TRPointNode;
class TRBranchNode;
class TRTriggerNode;
class TRBlendChainNode;
class TRAnchorNode;
class TRSplineAnimator;

enum class SplineParameterization { Centripetal = 0, Uniform = 1, Chordal = 2 };
inline eng::EnumInfo describeEnum(SplineParameterization) {
  static constexpr eng::EnumValue values[] = {{"Centripetal", 0}, {"Uniform", 1}, {"Chordal", 2}};
  return {"SplineParameterization", values};
}

class TRSpline : public eng::Component {
 public:
  static constexpr const char* kStartPointName = "Start";
  static constexpr const char* kEndPointName = "End";
  static constexpr int kCurrentVersionMajor = 1;
  static constexpr int kCurrentVersionMinor = 2;
  static constexpr int kCurrentVersionRevision = 0;

  TRSpline();
  ~TRSpline() override;
  static void describe(eng::TypeBuilder& t);

  // ---- settings ----
  SplineParameterization Parameterization() const { return m_parameterization; }
  void SetParameterization(SplineParameterization p) { m_parameterization = p; }
  float Length() const { return m_length; }
  float LengthCalcStepT() const { return m_lengthCalcStepT; }
  void SetLengthCalcStepT(float s) { m_lengthCalcStepT = s; }
  bool IsLooped() const { return m_isLooped; }
  void SetIsLooped(bool b) { m_isLooped = b; }
  const eng::Vec3& SplineUp() const { return m_splineUp; }
  void SetSplineUp(const eng::Vec3& up) { m_splineUp = up; }
  bool AutoManageEndPoints() const { return m_autoManageEndPoints; }
  void SetAutoManageEndPoints(bool b) { m_autoManageEndPoints = b; }
  bool UsePointKeyframeRotation() const { return m_usePointKeyframeRotation; }
  void SetUsePointKeyframeRotation(bool b) { m_usePointKeyframeRotation = b; }
  TRPointNodeRoot* PointRoot() const { return m_pointRoot.get(); }

  // ---- authored lists (filled when a spline is authored; not changed at run time) ----
  const std::vector<eng::Ref<TRPointNode>>& CtrlPoints() const { return m_ctrlPoints; }
  std::vector<eng::Ref<TRBranchNode>>& BranchNodes() { return m_branchNodes; }
  std::vector<eng::Ref<TRTriggerNode>>& TriggerNodes() { return m_triggerNodes; }
  std::vector<eng::Ref<TRBlendChainNode>>& RotationChainNodes() { return m_rotationChainNodes; }
  std::vector<eng::Ref<TRBlendChainNode>>& ScaleChainNodes() { return m_scaleChainNodes; }
  std::vector<eng::Ref<TRAnchorNode>>& AnchorNodes() { return m_anchorNodes; }

  int Count() const { return static_cast<int>(m_ctrlPoints.size()); }
  int TriggerNodeCount() const;
  int BranchNodeCount() const;
  int RotationNodeCount() const;
  int ScaleNodeCount() const;
  int AnchorNodeCount() const;
  // The list entry, or none for an index outside the list.
  TRPointNode* GetControlPoint(int i) const;
  TRTriggerNode* GetTriggerNode(int i) const;
  TRBranchNode* GetBranchNode(int i) const;
  TRBlendChainNode* GetRotationNode(int i) const;
  TRBlendChainNode* GetScaleNode(int i) const;
  TRAnchorNode* GetAnchorNode(int i) const;
  float GetPointLength(int i) const;         // 0 outside the list
  void SetPointLength(int i, float length);  // ignored outside the list
  int IndexOf(const TRPointNode* p) const;   // -1 if absent

  // ---- building ----
  // Appends a real point just before "End" (creating "Start" and "End" at pos on an empty
  // spline), repositions the phantom points and measures the lengths. An empty name gives
  // "Pt_" + (index) with at least three digits.
  TRPointNode* AddPoint(const eng::Vec3& pos, const std::string& ptName);
  // Creates one control point object under the "Control Points" container (made on demand).
  // index -1 appends; any other index inserts there, sibling position included.
  TRPointNode* AddPointInternal(const eng::Vec3& pos, int index, const std::string& ptName);
  void RecalcEndPoints(bool force);
  void CalculateLengths();
  // Moves control point i (world coordinates); the lengths are not measured again.
  void SetPoint(int i, float x, float y, float z);
  void SetPoint(int i, const eng::Vec3& p);
  void SetPoint(int i, const eng::Vec3& p, const eng::Quat& r);

  // ---- evaluation ----
  bool FindSegmentForT(float t, int& ptIdx, float& segmentT) const;
  bool EvaluateSegment(int ptIdx, float t, eng::Vec3& pos) const;
  // One coordinate of the Barry-Goldman evaluation at curve parameter t (knots in `time`).
  static float Interpolate(float v0, float v1, float v2, float v3, const float time[4], float t);
  bool Evaluate(float t, eng::Vec3& pos) const;
  bool Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, eng::Vec3& scale, float lookAheadDist,
                float bankLookAheadScalar, float bankAmplify, float maxBank);
  bool Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, float lookAheadDist,
                float bankLookAheadScalar);
  bool Evaluate(float t, eng::Vec3& pos, eng::Vec3& scale, float lookAheadDist,
                float bankLookAheadScalar);
  // Places the animator's object at t (frame delta, look-ahead 1).
  bool Evaluate(TRSplineAnimator& anim, float t);
  bool Evaluate(TRSplineAnimator& anim, float t, float deltaTime, float lookAheadDist);
  bool GetTangentAtT(float t, eng::Vec3& tangent, float lookAheadDist) const;
  bool GetSplineRotation(float t, eng::Quat& rot, float lookAheadDist) const;
  bool GetRotation(float t, eng::Quat& rot, TRBlendChainNode* ignoreNode, float lookAheadDist,
                   float bankLookAheadScalar, float bankAmplify, float maxBank);
  // Bank angle in degrees; maxBank -1 means no limit.
  float GetBank(float t, float lookAheadDist, float bankLookAheadScalar, float amplify,
                float maxBank) const;
  bool GetScale(float t, eng::Vec3& scale, TRBlendChainNode* ignoreNode);

  // Trigger nodes, then branch nodes, react to the animator moving from prevTVal to nextTVal.
  void EvaluateNodes(TRSplineAnimator& anim, float prevTVal, float nextTVal);
  void ClearDelayedCommands();

  // ---- data version ----
  bool IsCurrentVersion() const;
  void SetVersion(int major, int minor, int revision);
  void SetVersionToCurrent();  // this spline and every spline below it
  int VersionMajor() const { return m_versionMajor; }
  int VersionMinor() const { return m_versionMinor; }
  int VersionRevision() const { return m_versionRevision; }

 private:
  // The point cache brought up to date: once per operation, then trusted for its lookups.
  TRSplineCache& Fresh() const;

  // Arc length of one segment sampled at the configured step, starting from `prev`.
  float MeasureSegment(int ptIdx, eng::Vec3& prev) const;

  SplineParameterization m_parameterization = SplineParameterization::Centripetal;
  float m_length = 0;
  float m_lengthCalcStepT = 0.01f;
  bool m_isLooped = false;
  eng::Vec3 m_splineUp{0, 1, 0};
  bool m_autoManageEndPoints = true;
  bool m_usePointKeyframeRotation = false;
  std::vector<eng::Ref<TRPointNode>> m_ctrlPoints;
  std::vector<eng::Ref<TRBranchNode>> m_branchNodes;
  std::vector<eng::Ref<TRTriggerNode>> m_triggerNodes;
  std::vector<eng::Ref<TRBlendChainNode>> m_rotationChainNodes;
  std::vector<eng::Ref<TRBlendChainNode>> m_scaleChainNodes;
  std::vector<eng::Ref<TRAnchorNode>> m_anchorNodes;
  eng::Ref<TRPointNodeRoot> m_pointRoot;
  int m_versionMajor = 0;
  int m_versionMinor = 0;
  int m_versionRevision = 0;
  mutable TRSplineCache m_cache;
};

}  // namespace TrelvoPro
