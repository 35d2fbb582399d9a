/*
 * Builds a spline's control point list, positions its phantom end points, measures its segments
 * and passes an animator's movement on to the attached nodes. AddPoint ties the building steps
 * together: it creates the point object, then calls RecalcEndPoints and CalculateLengths in that
 * order, because the phantom points shape the curve being measured. The lengths are stored on the
 * points and summed in m_length, which the next RecalcEndPoints reads in turn. List lookups go
 * through one range-checked helper, so callers test for null instead of checking the index.
 */
#include "splines/tr_spline.h"

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_blend_chain_node.h"
#include "splines/tr_branch_node.h"
#include "splines/tr_point_node.h"
#include "splines/tr_trigger_node.h"

namespace TrelvoPro {

namespace {

// Null means either an index outside the list or an entry whose reference is empty. T is named by
// the caller and L is deduced from the list.
template <class T, class L>
T* entry(const std::vector<eng::Ref<L>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)].get();
}

}  // namespace

TRSpline::TRSpline() = default;
TRSpline::~TRSpline() = default;

// Registers settings, node lists, lengths and version numbers under their member names. m_cache
// stays out because its content is derived from the points.
void TRSpline::describe(eng::TypeBuilder& t) {
  t.field("m_parameterization", &TRSpline::m_parameterization)
      .field("m_length", &TRSpline::m_length)
      .field("m_lengthCalcStepT", &TRSpline::m_lengthCalcStepT)
      .field("m_isLooped", &TRSpline::m_isLooped)
      .field("m_splineUp", &TRSpline::m_splineUp)
      .field("m_autoManageEndPoints", &TRSpline::m_autoManageEndPoints)
      .field("m_usePointKeyframeRotation", &TRSpline::m_usePointKeyframeRotation)
      .field("m_ctrlPoints", &TRSpline::m_ctrlPoints)
      .field("m_branchNodes", &TRSpline::m_branchNodes)
      .field("m_triggerNodes", &TRSpline::m_triggerNodes)
      .field("m_rotationChainNodes", &TRSpline::m_rotationChainNodes)
      .field("m_scaleChainNodes", &TRSpline::m_scaleChainNodes)
      .field("m_anchorNodes", &TRSpline::m_anchorNodes)
      .field("m_pointRoot", &TRSpline::m_pointRoot)
      .field("m_versionMajor", &TRSpline::m_versionMajor)
      .field("m_versionMinor", &TRSpline::m_versionMinor)
      .field("m_versionRevision", &TRSpline::m_versionRevision)
      .op("CalculateLengths", &TRSpline::CalculateLengths)
      .op("RecalcEndPoints", &TRSpline::RecalcEndPoints)
      .op("ClearDelayedCommands", &TRSpline::ClearDelayedCommands)
      .op("SetVersionToCurrent", &TRSpline::SetVersionToCurrent);
}

// ---- lists -----------------------------------------------------------------------------------

int TRSpline::TriggerNodeCount() const {
  return static_cast<int>(m_triggerNodes.size());
}
int TRSpline::BranchNodeCount() const {
  return static_cast<int>(m_branchNodes.size());
}
int TRSpline::RotationNodeCount() const {
  return static_cast<int>(m_rotationChainNodes.size());
}
int TRSpline::ScaleNodeCount() const {
  return static_cast<int>(m_scaleChainNodes.size());
}
int TRSpline::AnchorNodeCount() const {
  return static_cast<int>(m_anchorNodes.size());
}

TRPointNode* TRSpline::GetControlPoint(int i) const {
  return entry<TRPointNode>(m_ctrlPoints, i);
}
TRTriggerNode* TRSpline::GetTriggerNode(int i) const {
  return entry<TRTriggerNode>(m_triggerNodes, i);
}
TRBranchNode* TRSpline::GetBranchNode(int i) const {
  return entry<TRBranchNode>(m_branchNodes, i);
}
TRBlendChainNode* TRSpline::GetRotationNode(int i) const {
  return entry<TRBlendChainNode>(m_rotationChainNodes, i);
}
TRBlendChainNode* TRSpline::GetScaleNode(int i) const {
  return entry<TRBlendChainNode>(m_scaleChainNodes, i);
}
TRAnchorNode* TRSpline::GetAnchorNode(int i) const {
  return entry<TRAnchorNode>(m_anchorNodes, i);
}

// A result of 0 can also belong to an existing point, such as point 1 of an open spline, so it
// does not prove that the index is invalid.
float TRSpline::GetPointLength(int i) const {
  const TRPointNode* p = GetControlPoint(i);
  return p ? p->Length() : 0.0f;
}

void TRSpline::SetPointLength(int i, float length) {
  if (TRPointNode* p = GetControlPoint(i)) p->SetLength(length);
}

int TRSpline::IndexOf(const TRPointNode* p) const {
  // Without this test a null argument would match the first list entry whose reference is empty.
  if (!p) return -1;
  for (size_t i = 0; i < m_ctrlPoints.size(); ++i)
    if (m_ctrlPoints[i].get() == p) return static_cast<int>(i);
  return -1;
}

// ---- building ----------------------------------------------------------------------------------

TRPointNode* TRSpline::AddPoint(const eng::Vec3& pos, const std::string& ptName) {
  // Both phantom points must exist before the first real one, since the insertion below relies on
  // "End" being last.
  if (m_ctrlPoints.empty()) {
    AddPointInternal(pos, -1, kStartPointName);
    AddPointInternal(pos, -1, kEndPointName);
  }
  // Count() - 1 is the index of "End", so the new point takes that place and pushes "End" back by
  // one. With Start, A, End the new point gets index 2.
  TRPointNode* p = AddPointInternal(pos, Count() - 1, ptName);
  // Forced, so the phantom points move even when m_autoManageEndPoints is off. The distance used
  // still comes from the length measured before this point was added.
  RecalcEndPoints(true);
  CalculateLengths();
  return p;
}

TRPointNode* TRSpline::AddPointInternal(const eng::Vec3& pos, int index,
                                        const std::string& ptName) {
  eng::Engine& e = engine();
  // The container is created once and sits at the spline object's own origin and orientation, so
  // it adds no offset of its own.
  if (!m_pointRoot) {
    eng::SceneObject* root = e.createObject("Control Points", &object());
    root->transform().setLocalPosition(eng::Vec3(0));
    root->transform().setLocalRotation(eng::identityQuat());
    m_pointRoot = root->addComponent<TRPointNodeRoot>();
  }
  std::string name = ptName;
  if (name.empty()) {
    char buf[32];
    // The number is taken before the insertion. On an empty spline AddPoint has already made two
    // points, so its first unnamed point becomes Pt_001, matching its index. A direct call with
    // another index gets a number that differs from its position.
    std::snprintf(buf, sizeof buf, "Pt_%03d", Count() - 1);
    name = buf;
  }
  eng::SceneObject* o = e.createObject(std::move(name), &m_pointRoot->object());
  o->transform().setPosition(pos);
  TRPointNode* p = o->addComponent<TRPointNode>();
  p->SetSpline(this);
  // An index equal to Count() also appends, so only positions of existing entries reach the
  // insertion branch.
  if (index < 0 || index >= Count()) {
    m_ctrlPoints.emplace_back(p);
    eng::ChangeEpoch::bump();
  } else {
    m_ctrlPoints.insert(m_ctrlPoints.begin() + index, eng::Ref<TRPointNode>(p));
    eng::ChangeEpoch::bump();
    // Keeps the order of the objects under the container in step with the order of the list.
    o->setSiblingIndex(index);
  }
  return p;
}

// Places each phantom point on the line through the two nearest points, beyond the outer one. With
// points at x = 0 and x = 10 and no length yet, "Start" goes to x = -1 and "End" to x = 11.
void TRSpline::RecalcEndPoints(bool force) {
  const int n = Count();
  if (n < 3 || !(m_autoManageEndPoints || force)) return;
  TRPointNode* first = GetControlPoint(0);
  TRPointNode* last = GetControlPoint(n - 1);
  TRPointNode* p1 = GetControlPoint(1);
  TRPointNode* p2 = GetControlPoint(2);
  TRPointNode* pm2 = GetControlPoint(n - 2);
  if (!first || !last || !p1 || !p2 || !pm2) return;
  // The distance is a twentieth of the measured length, so a length of 10 gives 0.5. Before any
  // measurement it is 1, which keeps the phantom points off their neighbours.
  const float a = m_length > 0 ? m_length * 0.05f : 1.0f;
  const eng::Vec3 a1 = p1->transform().position();
  first->transform().setPosition(a1 + a * eng::normalizeOrZero(a1 - p2->transform().position()));
  // Read after moving point 0: with three points, point n-3 is the one just moved.
  TRPointNode* pm3 = GetControlPoint(n - 3);
  if (!pm3) return;
  const eng::Vec3 b1 = pm2->transform().position();
  last->transform().setPosition(b1 + a * eng::normalizeOrZero(b1 - pm3->transform().position()));
}

// Adds up straight chords between samples. A step of 0.25 samples at 0.25, 0.5 and 0.75 and then
// at 1, giving four chords. On return prev holds the segment's end, ready for the next segment.
float TRSpline::MeasureSegment(int ptIdx, eng::Vec3& prev) const {
  float step = m_lengthCalcStepT;
  // A step too small to move t would never end the sampling loop.
  if (!(step >= 1e-6f)) step = 0.01f;
  float sum = 0;
  eng::Vec3 p = prev;
  for (float t = step; t < 1.0f; t += step) {
    // A failed evaluation leaves p equal to prev, so that sample adds nothing.
    if (EvaluateSegment(ptIdx, t, p)) sum += glm::length(p - prev);
    prev = p;
  }
  // The end is sampled separately because repeated addition of the step need not land on exactly
  // 1.
  if (EvaluateSegment(ptIdx, 1.0f, p)) sum += glm::length(p - prev);
  prev = p;
  return sum;
}

void TRSpline::CalculateLengths() {
  const int n = Count();
  // With fewer than four points there is no segment to measure, and the stored lengths stay as
  // they were.
  if (n < 4) return;
  if (!(m_lengthCalcStepT >= 1e-6f))
    eng::Log::error("TRSpline " + object().path() + ": m_lengthCalcStepT " +
                    std::to_string(m_lengthCalcStepT) +
                    " cannot measure a length; measuring with 0.01 instead");
  // A point stores the length of the segment that ends at it. Nothing ends at these three in an
  // open spline; a looped one fills in point 1 below.
  SetPointLength(0, 0);
  SetPointLength(1, 0);
  SetPointLength(n - 1, 0);
  m_length = 0;
  const TRPointNode* p1 = GetControlPoint(1);
  eng::Vec3 prev = p1 ? p1->transform().position() : eng::Vec3(0);
  // With five points this measures segments 1 and 2 and stores their lengths on points 2 and 3.
  for (int i = 1; i < n - 2; ++i) {
    const float len = MeasureSegment(i, prev);
    SetPointLength(i + 1, len);
    m_length += len;
  }
  // The closing segment runs from the last real point back to point 1, so its length belongs to
  // point 1.
  if (m_isLooped) {
    const TRPointNode* pl = GetControlPoint(n - 2);
    prev = pl ? pl->transform().position() : eng::Vec3(0);
    const float len = MeasureSegment(n - 2, prev);
    SetPointLength(1, len);
    m_length += len;
  }
}

void TRSpline::SetPoint(int i, float x, float y, float z) {
  SetPoint(i, eng::Vec3(x, y, z));
}

// The phantom points do not follow either. After moving points, call RecalcEndPoints and then
// CalculateLengths to bring the spline back in step.
void TRSpline::SetPoint(int i, const eng::Vec3& p) {
  if (TRPointNode* pt = GetControlPoint(i)) pt->transform().setPosition(p);
}

void TRSpline::SetPoint(int i, const eng::Vec3& p, const eng::Quat& r) {
  if (TRPointNode* pt = GetControlPoint(i)) pt->transform().setPositionAndRotation(p, r);
}

void TRSpline::EvaluateNodes(TRSplineAnimator& anim, float prevTVal, float nextTVal) {
  // By index: a node's reaction may send the animator elsewhere, never edit these lists.
  for (int i = 0; i < TriggerNodeCount(); ++i)
    if (TRTriggerNode* n = GetTriggerNode(i)) n->Evaluate(anim, prevTVal, nextTVal);
  for (int i = 0; i < BranchNodeCount(); ++i)
    if (TRBranchNode* n = GetBranchNode(i)) n->Evaluate(anim, prevTVal, nextTVal);
}

void TRSpline::ClearDelayedCommands() {
  for (int i = 0; i < TriggerNodeCount(); ++i)
    if (TRTriggerNode* n = GetTriggerNode(i)) n->ClearDelayedCommands();
}

// ---- version ---------------------------------------------------------------------------------

bool TRSpline::IsCurrentVersion() const {
  return m_versionMajor == kCurrentVersionMajor && m_versionMinor == kCurrentVersionMinor &&
         m_versionRevision == kCurrentVersionRevision;
}

void TRSpline::SetVersion(int major, int minor, int revision) {
  m_versionMajor = major;
  m_versionMinor = minor;
  m_versionRevision = revision;
}

void TRSpline::SetVersionToCurrent() {
  SetVersion(kCurrentVersionMajor, kCurrentVersionMinor, kCurrentVersionRevision);
  for (TRSpline* s : object().getComponentsInChildren<TRSpline>(true))
    s->SetVersion(kCurrentVersionMajor, kCurrentVersionMinor, kCurrentVersionRevision);
}

}  // namespace TrelvoPro
