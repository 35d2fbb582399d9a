/*
 * Moves its object along a spline, one Step per update callback of the configured kind. Step turns
 * elapsed time into a distance, taken from a motion curve or from velocity and acceleration, and
 * divides it by the spline length to advance m_tVal. The spline's nodes then react,
 * CheckForJunction may carry the animator onto a welded spline, Evaluate places the object and
 * CheckForEndOfSpline handles looping, resetting and the finish announcement. Long moves go
 * through AdaptiveStep, which repeats these checks in small pieces. Nodes and junctions can
 * replace the current spline, so each stage asks Spline() again.
 */
#include "splines/tr_spline_animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "splines/tr_branch_node.h"
#include "splines/tr_cmd.h"
#include "splines/tr_point_node.h"
#include "splines/tr_signal_manager.h"

namespace TrelvoPro {

namespace {

// Deepest branch nesting followed back to a root spline; scene data never comes near it.
constexpr int kMaxBranchDepth = 64;
// Sub-steps one adaptive step may take before it gives up; about 1 / AdaptiveSubSampleScalar
// are needed (100 by default), more where the curve parameter runs slowly.
constexpr int kMaxAdaptiveSubSteps = 100000;

// Built once: an end of spline is announced often enough that a string per emission shows.
const std::string& splineEditedName() {
  static const std::string n = TRSplineSignalManager::kSplineEdited;
  return n;
}
const std::string& animCompleteName() {
  static const std::string n = TRSplineSignalManager::kSplineAnimComplete;
  return n;
}

// The node on a weld object, when its spline has a length to carry an animator on.
TRNode* usableWeld(const TRPointNode* p) {
  if (!p || !p->Weld()) return nullptr;
  TRNode* node = p->Weld()->getComponent<TRNode>();
  if (!node) return nullptr;
  TRSpline* s = node->Spline();
  // CheckForJunction divides by this length, so a weld to an unmeasured spline counts as no weld.
  return s && s->Length() > 0 ? node : nullptr;
}

}  // namespace

TRSplineAnimator::TRSplineAnimator() = default;
TRSplineAnimator::~TRSplineAnimator() = default;

// Registers the settings together with m_tVal and m_motionTVal. The cached m_spline is not
// registered; onStart looks it up again from m_splineObject.
void TRSplineAnimator::describe(eng::TypeBuilder& t) {
  using A = TRSplineAnimator;
  t.field("m_splineObject", &A::m_splineObject)
      .field("m_run", &A::m_run)
      .field("m_loopType", &A::m_loopType)
      .field("m_useSplineRotation", &A::m_useSplineRotation)
      .field("m_applyPitch", &A::m_applyPitch)
      .field("m_applyHeading", &A::m_applyHeading)
      .field("m_applyRoll", &A::m_applyRoll)
      .field("m_applyBanking", &A::m_applyBanking)
      .field("m_bankLookAheadScalar", &A::m_bankLookAheadScalar)
      .field("m_bankAmplifier", &A::m_bankAmplifier)
      .field("m_maxBank", &A::m_maxBank)
      .field("m_smoothRotation", &A::m_smoothRotation)
      .field("m_rotationSmoother", &A::m_rotationSmoother)
      .field("m_resetAtEnd", &A::m_resetAtEnd)
      .field("m_disableAtEnd", &A::m_disableAtEnd)
      .field("m_velocity", &A::m_velocity)
      .field("m_maxVelocity", &A::m_maxVelocity)
      .field("m_acceleration", &A::m_acceleration)
      .field("m_deltaType", &A::m_deltaType)
      .field("m_updateMethod", &A::m_updateMethod)
      .field("m_positionUpdateType", &A::m_positionUpdateType)
      .field("m_rotationUpdateType", &A::m_rotationUpdateType)
      .field("m_motionCurve", &A::m_motionCurve)
      .field("m_motionLayer", &A::m_motionLayer)
      .field("m_motionTVal", &A::m_motionTVal)
      .field("m_motionSyncToCurrAnim", &A::m_motionSyncToCurrAnim)
      .field("m_tVal", &A::m_tVal)
      .field("m_useAdaptiveSampling", &A::m_useAdaptiveSampling)
      .field("m_adaptiveSubSampleScalar", &A::m_adaptiveSubSampleScalar)
      .field("m_baseLocalScale", &A::m_baseLocalScale)
      .field("m_overrideBaseScale", &A::m_overrideBaseScale)
      .field("m_inReverse", &A::m_inReverse)
      .field("m_restoreReverseOnJunction", &A::m_restoreReverseOnJunction)
      .op("SetSpline", &A::SetSpline)
      .op("SetT", &A::SetT)
      .op("ProcessSplineCommand", &A::ProcessSplineCommand)
      .op("OnSplineEdited", &A::OnSplineEdited)
      .op("ClearDelayedCommands", &A::ClearDelayedCommands)
      .op("Step", &A::Step)
      .op("Evaluate", &A::Evaluate)
      .op("CheckForJunction", &A::CheckForJunction)
      .op("CheckForEndOfSpline", &A::CheckForEndOfSpline)
      .op("InitSignals", &A::InitSignals);
}

// ---- lifecycle
// -----------------------------------------------------------------------------------

void TRSplineAnimator::onStart() {
  if (object().activeInHierarchy() && enabled()) InitSignals();
  // An empty m_splineObject leaves m_spline untouched.
  if (eng::SceneObject* o = m_splineObject.get()) m_spline = o->getComponent<TRSpline>();
  if (!m_overrideBaseScale) m_baseLocalScale = transform().localScale();
  // A run begins forwards, whatever value the registered field held.
  m_inReverse = false;
  // The animator component is optional, but without it Step ignores the motion curve and uses
  // velocity.
  m_animator = object().getComponent<eng::Animator>();
}

// The three update callbacks differ only in the method they test for, so one setting decides which
// of them moves the object.
void TRSplineAnimator::onUpdate() {
  if (m_updateMethod == UpdateMethodType::Frame) Step();
}

void TRSplineAnimator::onFixedUpdate() {
  if (m_updateMethod == UpdateMethodType::FixedStep) Step();
}

void TRSplineAnimator::onLateUpdate() {
  if (m_updateMethod == UpdateMethodType::LateFrame) Step();
}

void TRSplineAnimator::onDestroy() {
  // Listeners hear the finish even when the object is destroyed halfway along its path.
  AnnounceEnd();
  if (m_signalsSubscribed) {
    TRSplineSignalManager::Instance().UnsubscribeToSignal(splineEditedName(), this,
                                                          &TRSplineAnimator::OnSplineEdited);
    m_signalsSubscribed = false;
  }
}

void TRSplineAnimator::InitSignals() {
  TRSplineSignalManager& sm = TRSplineSignalManager::Instance();
  // InitSignals can also be called as an operation, and this check keeps a second call from
  // subscribing twice, which would run OnSplineEdited twice per edit.
  if (!sm.IsCallbackRegistered(splineEditedName(), this, &TRSplineAnimator::OnSplineEdited))
    sm.SubscribeToSignal(splineEditedName(), this, &TRSplineAnimator::OnSplineEdited);
  m_signalsSubscribed = true;
}

// Tells listeners in two ways: the signal carries this animator, the message carries its current
// spline, which may be null. After a reset at the end that is already the root spline.
void TRSplineAnimator::AnnounceEnd() {
  TRSplineSignalManager::Instance().EmitSignal<TRSplineAnimator*>(animCompleteName(), this);
  TRSpline* s = Spline();
  broadcastMessage(kSplineAnimatorFinishMsg, eng::Arg::of(s),
                   eng::SendOptions::DontRequireReceiver);
}

// ---- operations
// ----------------------------------------------------------------------------------

void TRSplineAnimator::SetSpline(TRSpline* spline) {
  SetSplineObject(spline ? &spline->object() : nullptr);
}

void TRSplineAnimator::SetSplineObject(eng::SceneObject* o) {
  // Setting the same object again sends no message and does not repeat the component lookup.
  if (o == m_splineObject.get()) return;
  m_spline.reset();
  m_splineObject = o;
  // An object without a TRSpline leaves the animator with no spline, and Step then does nothing.
  // m_tVal is not changed here, so callers that switch splines must set it themselves.
  if (o) m_spline = o->getComponent<TRSpline>();
  sendMessage(kSplineSetMsg, {}, eng::SendOptions::DontRequireReceiver);
}

TRSpline* TRSplineAnimator::Spline() const {
  return m_spline.get();
}

TRAnimationCurveContainer* TRSplineAnimator::MotionCurve() const {
  return m_motionCurve.get();
}

void TRSplineAnimator::SetMotionCurve(TRAnimationCurveContainer* c) {
  m_motionCurve = c;
  if (!c) return;
  // A curve with positive speed starts at time 0, any other at its end: speed -1 and duration 2
  // start at 2.
  m_motionTVal = c->Speed() > 0 ? 0.0f : c->Duration();
  // Taking the value at the start as the previous one makes the first step measure only the change
  // since then, not the curve's whole starting value.
  m_motionPrevVal = std::abs(c->AnimCurve().evaluate(m_motionTVal));
}

void TRSplineAnimator::ProcessSplineCommand(TRCmd& cmd) {
  switch (static_cast<TRCmdId>(cmd.ID())) {
    case TRCmdId::SetRun:
      m_run = cmd.fValue() != 0;
      break;
    case TRCmdId::SetSpeed:
      // A nonzero iAuxValue1 keeps the current velocity and changes only the acceleration.
      if (cmd.iAuxValue1() == 0) m_velocity = cmd.fValue();
      m_acceleration = cmd.fAuxValue1();
      // The limit is left alone when acceleration is 0, since VelocityDistance reads it only while
      // accelerating.
      if (m_acceleration != 0) m_maxVelocity = cmd.fAuxValue2();
      break;
    case TRCmdId::ApplyMotionCurve:
      SetMotionCurve(cmd.Curve());
      m_motionSyncToCurrAnim = cmd.iValue() != 0;
      break;
    default:
      break;
  }
}

float TRSplineAnimator::GetBank(float lookAheadScalar, float amplify, float maxBank) {
  TRSpline* s = Spline();
  return s ? s->GetBank(m_tVal, CalculateLookAheadDist(), lookAheadScalar, amplify, maxBank) : 0;
}

void TRSplineAnimator::ClearDelayedCommands() {
  if (TRSpline* s = Spline()) s->ClearDelayedCommands();
}

void TRSplineAnimator::OnSplineEdited(TRSpline* editedSpline) {
  // The signal arrives for edits of other splines too. For its own spline the animator is placed
  // again at the same m_tVal.
  if (editedSpline && editedSpline == Spline()) Evaluate();
}

// ---- stepping
// ------------------------------------------------------------------------------------

float TRSplineAnimator::StepDelta() const {
  const eng::Time& time = engine().time();
  switch (m_deltaType) {
    case TimeDeltaType::Smoothed:
      return time.smoothDelta();
    case TimeDeltaType::Unscaled:
      return time.unscaledDelta();
    default:
      return time.delta();  // the fixed step length inside a fixed step
  }
}

// Unlike StepDelta, this asks for the fixed step length by name, because Evaluate can also run
// outside a fixed step, for example from OnSplineEdited.
float TRSplineAnimator::EvaluateDelta() const {
  const eng::Time& time = engine().time();
  switch (m_deltaType) {
    case TimeDeltaType::Fixed:
      return time.fixedDelta();
    case TimeDeltaType::Smoothed:
      return time.smoothDelta();
    case TimeDeltaType::Unscaled:
      return time.unscaledDelta();
    default:
      return time.delta();
  }
}

float TRSplineAnimator::CalculateLookAheadDist() const {
  float d = EvaluateDelta() * m_velocity;
  if (m_inReverse) d = -d;
  // At zero speed there would be no direction to look along, so a unit distance stands in.
  // Otherwise a delta of 0.02 at velocity 5 gives 0.1, or -0.1 in reverse.
  if (d == 0) return m_inReverse ? -1.0f : 1.0f;
  return d;
}

// Needs a motion curve, and an animator component when synced to a clip; Step checks both first.
// The curve's value is a position along the path, so the distance is its change since the last
// call: 3.0 to 3.4 gives 0.4.
bool TRSplineAnimator::MotionCurveDistance(float delta, float& distance) {
  const TRAnimationCurveContainer* c = m_motionCurve.get();
  if (!m_motionSyncToCurrAnim || c->ClipName().empty()) {
    m_motionTVal += delta * c->Speed();
  } else {
    const eng::Animator* anim = m_animator.get();
    const eng::AnimatorStateInfo state = anim->currentState(m_motionLayer);
    const std::vector<eng::AnimatorClipInfo> clips = anim->currentClips(m_motionLayer);
    auto clip = std::find_if(clips.begin(), clips.end(), [&](const eng::AnimatorClipInfo& ci) {
      return ci.clipName == c->ClipName();
    });
    // The clip is not playing on this layer. The curve state stays unchanged and Step falls back
    // to velocity.
    if (clip == clips.end()) return false;
    // Only the fraction within the current cycle counts. A normalized time of 2.25 gives 0.25, or
    // 0.75 with negative speed; a clip of length 2 and weight 1 then puts the curve at 1.5.
    float f = state.normalizedTime - std::trunc(state.normalizedTime);
    if (c->Speed() < 0) f = 1 - f;
    m_motionTVal = f * clip->length * clip->weight;
  }
  const float v = std::abs(c->AnimCurve().evaluate(m_motionTVal));
  distance = std::abs(v - m_motionPrevVal);
  m_motionPrevVal = v;
  return true;
}

// Uses the velocity from before the step plus half the acceleration times delta squared. Velocity
// 2, acceleration 4 and delta 0.5 give 1 + 0.5 = 1.5, and the velocity becomes 4.
float TRSplineAnimator::VelocityDistance(float delta) {
  float distance = delta * m_velocity;
  if (m_acceleration != 0) {
    m_velocity += delta * m_acceleration;
    distance += 0.5f * m_acceleration * delta * delta;
    // m_maxVelocity is an upper limit while speeding up and a lower one while slowing down. Only
    // later steps feel the limit, since this step's distance is already computed.
    if ((m_acceleration > 0 && m_velocity > m_maxVelocity) ||
        (m_acceleration < 0 && m_velocity < m_maxVelocity))
      m_velocity = m_maxVelocity;
  }
  return distance;
}

void TRSplineAnimator::Step() {
  TRSpline* s = Spline();
  // Written as a negated comparison so that a NaN length is rejected along with zero, as the
  // length is a divisor below.
  if (!s || !(s->Length() > 0) || !m_run) return;
  m_prevTVal = m_tVal;
  const float delta = StepDelta();
  float distance = 0;
  const TRAnimationCurveContainer* curve = m_motionCurve.get();
  // The order of the tests matters, because MotionCurveDistance changes the curve state and must
  // run only when the rest holds. Once the curve time passes the duration, velocity takes over.
  const bool fromCurve = curve && m_animator && m_motionTVal <= curve->Duration() &&
                         MotionCurveDistance(delta, distance);
  if (!fromCurve) distance = VelocityDistance(delta);
  // Nothing to travel, but the object is still placed, so it follows a spline that itself moves.
  if (!(distance > 0)) {
    Evaluate();
    return;
  }
  const float length = s->Length();
  // Compares the size of one sub-step in t with 0.001. With length 100 and scalar 0.01, a distance
  // of 20 gives 0.002 and is split up, while 5 gives 0.0005 and is done in one go.
  if (m_useAdaptiveSampling && distance * m_adaptiveSubSampleScalar / length > 0.001f) {
    AdaptiveStep(distance);
    return;
  }
  if (m_inReverse) {
    m_tVal -= distance / length;
  } else {
    m_tVal += distance / length;
  }
  s->EvaluateNodes(*this, m_prevTVal, m_tVal);
  // Junctions come before the end check, so a weld can carry the animator on before the end is
  // clamped and announced.
  CheckForJunction();
  Evaluate();
  CheckForEndOfSpline();
}

// Advances m_tVal by a constant du and measures what was really covered as the world distance
// between successive positions. This keeps the speed even where equal steps in t cover unequal
// distances.
void TRSplineAnimator::AdaptiveStep(float distanceToMove) {
  TRSpline* s = Spline();
  if (!s || !(s->Length() > 0)) return;
  float next = m_tVal;
  eng::Vec3 prevPos = transform().position();
  float sub = m_adaptiveSubSampleScalar * distanceToMove;
  // A tiny or non-finite sub-step would hardly advance, so the whole distance becomes one
  // sub-step.
  if (!std::isfinite(sub) || sub < 0.0001f) sub = distanceToMove;
  const float du = sub / s->Length();
  float travelled = 0;
  eng::Vec3 p = prevPos;
  for (int i = 0; distanceToMove > travelled && i < kMaxAdaptiveSubSteps; ++i) {
    TRSpline* cur = Spline();
    // Evaluates before advancing, so the first pass normally measures almost nothing and later
    // passes measure the sub-step before them. A failure leaves p alone and adds no distance.
    const bool placed = cur && cur->Evaluate(m_tVal, p);
    const float seg = glm::length(p - prevPos);
    prevPos = p;
    if (m_inReverse) {
      m_tVal -= du;
      next -= du;
    } else {
      m_tVal += du;
      next += du;
    }
    if (cur) cur->EvaluateNodes(*this, m_prevTVal, next);
    const float j = CheckForJunction();
    const bool end = CheckForEndOfSpline();
    if (j != 0) {
      distanceToMove = j;
      travelled = 0;
    } else {
      travelled += seg;
    }
    if (end) break;
    // Off the spline with no end to handle (the end needs a positive velocity): nothing more
    // can be travelled, so stop instead of spinning.
    if (!placed && j == 0) break;
  }
  // The loop only computes positions; this call is what moves the object.
  Evaluate();
}

void TRSplineAnimator::Evaluate() {
  if (TRSpline* s = Spline()) s->Evaluate(*this, m_tVal, EvaluateDelta(), CalculateLookAheadDist());
}

float TRSplineAnimator::CheckForJunction() {
  TRSpline* s = Spline();
  if (!s || !(s->Length() > 0)) return 0;
  if (m_tVal >= 1) {
    // Count() - 2 is the last real point, as the final entry is the phantom end. A weld there
    // takes precedence over circular looping.
    if (TRNode* node = usableWeld(s->GetControlPoint(s->Count() - 2))) {
      TRSpline* next = node->Spline();
      const float lengthNew = next->Length();
      const float r = (m_tVal - 1) / s->Length();
      SetSplineObject(&next->object());
      // One-time request to run the next spline backwards. The flag is cleared here, so later
      // junctions keep their normal direction.
      if (m_restoreReverseOnJunction) {
        m_tVal = std::max(0.0f, node->tVal() - r / lengthNew);
        m_inReverse = true;
        m_restoreReverseOnJunction = false;
      } else {
        m_tVal = r / lengthNew + node->tVal();
      }
      return r;
    }
    if (m_loopType == LoopType::Circular && s->IsLooped()) {
      // Wraps instead of ending, so 1.03 becomes 0.03 and no finish is announced.
      m_tVal -= 1;
      return m_tVal / s->Length();
    }
  } else if (m_tVal <= 0 && m_inReverse) {
    // Running backwards, the path ends at point 1, the first real point. m_inReverse stays set, so
    // the next spline is also travelled backwards.
    if (TRNode* node = usableWeld(s->GetControlPoint(1))) {
      TRSpline* next = node->Spline();
      const float lengthNew = next->Length();
      const float r = -m_tVal / s->Length();
      SetSplineObject(&next->object());
      m_tVal = std::max(0.0f, node->tVal() - r / lengthNew);
      return r;
    }
  }
  return 0;
}

bool TRSplineAnimator::CheckForEndOfSpline() {
  // The tests are uneven on purpose of position: 1 counts as the end but exactly 0 does not, so an
  // animator just reset to 0 does not end again.
  if (!(m_velocity > 0 && (m_tVal >= 1 || m_tVal < 0))) return false;
  m_tVal = std::clamp(m_tVal, 0.0f, 1.0f);
  if (m_resetAtEnd || m_loopType == LoopType::Circular) {
    // Back out of branches: a branch spline's object lies under its branch node's object.
    TRSpline* root = Spline();
    // Each pass climbs from a branch spline to the spline that holds its branch node, so a branch
    // on a branch takes two passes. The depth limit bounds the walk.
    for (int depth = 0; root && depth < kMaxBranchDepth; ++depth) {
      const TRBranchNode* b = root->object().getComponentInParent<TRBranchNode>();
      TRSpline* up = b ? b->object().getComponentInParent<TRSpline>() : nullptr;
      if (!up || up == root) break;
      root = up;
    }
    if (root && root != Spline()) SetSplineObject(&root->object());
    m_tVal = 0;
    m_prevTVal = 0;
  }
  // The clamp above left m_tVal on the end it reached, so the next step heads back from there.
  if (m_loopType == LoopType::Reverse) m_inReverse = !m_inReverse;
  AnnounceEnd();
  // Comes last so that the announcement goes out while the object is still active.
  if (m_disableAtEnd) object().setActive(false);
  return true;
}

}  // namespace TrelvoPro
