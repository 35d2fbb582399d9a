#pragma once
// Moves its own object along a TRSpline.
//
// Each step advances tVal by the distance to travel divided by the spline's length, lets the
// spline's trigger and branch nodes react, jumps to another spline at junctions, places the
// object (position, rotation with optional smoothing and banking, scale from scale nodes) and
// handles the end of the spline (stop, restart, loop or turn back).
//
// Hooks: onStart (signals, spline, base scale, animator lookup); onUpdate, onFixedUpdate or
// onLateUpdate step according to UpdateMethod; onDestroy announces the end.
//
// Operations callable by name (and the named messages nodes send):
//   "SetSpline"            argument TRSpline*  (an Arg of a TRSpline* variable)
//   "SetT"                 argument float
//   "ProcessSplineCommand" argument TRCmd
//   "Step", "Evaluate", "ClearDelayedCommands"  no argument
// Outgoing: "SplineSet" (no argument) to its object when the followed object changes;
// "SplineAnimatorFinish" (argument TRSpline*) broadcast to its object at every end of spline and
// when destroyed, together with the signal "kSplineAnimComplete".
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/name.h"
#include "platform/media/animator.h"
#include "splines/tr_animation_curve_container.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

struct TRCmd;

class TRSplineAnimator : public eng::Component {
 public:
  enum class LoopType { None = 0, Circular = 1, Reverse = 2 };
  enum class TimeDeltaType { Variable = 0, Fixed = 1, Smoothed = 2, Unscaled = 3 };
  enum class UpdateMethodType { Frame = 0, FixedStep = 1, LateFrame = 2 };
  enum class TransformUpdateType { Local = 0, Global = 1 };
  friend eng::EnumInfo describeEnum(LoopType) {
    static constexpr eng::EnumValue values[] = {{"None", 0}, {"Circular", 1}, {"Reverse", 2}};
    return {"LoopType", values};
  }
  friend eng::EnumInfo describeEnum(TimeDeltaType) {
    static constexpr eng::EnumValue values[] = {
        {"Variable", 0}, {"Fixed", 1}, {"Smoothed", 2}, {"Unscaled", 3}};
    return {"TimeDeltaType", values};
  }
  friend eng::EnumInfo describeEnum(UpdateMethodType) {
    static constexpr eng::EnumValue values[] = {{"Frame", 0}, {"FixedStep", 1}, {"LateFrame", 2}};
    return {"UpdateMethodType", values};
  }
  friend eng::EnumInfo describeEnum(TransformUpdateType) {
    static constexpr eng::EnumValue values[] = {{"Local", 0}, {"Global", 1}};
    return {"TransformUpdateType", values};
  }

  static constexpr eng::Name kSplineSetMsg{"SplineSet"};
  static constexpr eng::Name kSplineAnimatorFinishMsg{"SplineAnimatorFinish"};

  TRSplineAnimator();
  ~TRSplineAnimator() override;
  static void describe(eng::TypeBuilder& t);

  // ---- operations ----
  void SetSpline(TRSpline* spline);
  void SetT(float t) { m_tVal = t; }
  void ProcessSplineCommand(TRCmd& cmd);
  float GetBank(float lookAheadScalar, float amplify, float maxBank);
  void ClearDelayedCommands();
  void OnSplineEdited(TRSpline* editedSpline);
  void Step();
  void AdaptiveStep(float distanceToMove);
  void Evaluate();
  // Jumps onto a welded spline or wraps a looped one; returns the carried overshoot, 0 if none.
  float CheckForJunction();
  // Handles running off either end; true when an end was handled.
  bool CheckForEndOfSpline();
  float CalculateLookAheadDist() const;
  void InitSignals();

  // ---- properties ----
  eng::SceneObject* SplineObject() const { return m_splineObject.get(); }
  // When different from the current object: follows that object's TRSpline and sends
  // "SplineSet" to this object. tVal is kept.
  void SetSplineObject(eng::SceneObject* o);
  TRSpline* Spline() const;
  bool Run() const { return m_run; }
  void SetRun(bool b) { m_run = b; }
  LoopType Loop() const { return m_loopType; }
  void SetLoop(LoopType l) { m_loopType = l; }
  bool UseSplineRotation() const { return m_useSplineRotation; }
  void SetUseSplineRotation(bool b) { m_useSplineRotation = b; }
  bool ApplyPitch() const { return m_applyPitch; }
  void SetApplyPitch(bool b) { m_applyPitch = b; }
  bool ApplyHeading() const { return m_applyHeading; }
  void SetApplyHeading(bool b) { m_applyHeading = b; }
  bool ApplyRoll() const { return m_applyRoll; }
  void SetApplyRoll(bool b) { m_applyRoll = b; }
  bool ApplyBanking() const { return m_applyBanking; }
  void SetApplyBanking(bool b) { m_applyBanking = b; }
  float BankLookAheadScalar() const { return m_bankLookAheadScalar; }
  void SetBankLookAheadScalar(float v) { m_bankLookAheadScalar = v; }
  float BankAmplifier() const { return m_bankAmplifier; }
  void SetBankAmplifier(float v) { m_bankAmplifier = v; }
  float MaxBank() const { return m_maxBank; }
  void SetMaxBank(float v) { m_maxBank = v; }
  bool SmoothRotation() const { return m_smoothRotation; }
  void SetSmoothRotation(bool b) { m_smoothRotation = b; }
  float RotationSmoother() const { return m_rotationSmoother; }
  void SetRotationSmoother(float v) { m_rotationSmoother = v; }
  bool ResetAtEnd() const { return m_resetAtEnd; }
  void SetResetAtEnd(bool b) { m_resetAtEnd = b; }
  bool DisableAtEnd() const { return m_disableAtEnd; }
  void SetDisableAtEnd(bool b) { m_disableAtEnd = b; }
  float Velocity() const { return m_velocity; }
  void SetVelocity(float v) { m_velocity = v; }
  float MaxVelocity() const { return m_maxVelocity; }
  void SetMaxVelocity(float v) { m_maxVelocity = v; }
  float Acceleration() const { return m_acceleration; }
  void SetAcceleration(float a) { m_acceleration = a; }
  TimeDeltaType DeltaType() const { return m_deltaType; }
  void SetDeltaType(TimeDeltaType d) { m_deltaType = d; }
  UpdateMethodType UpdateMethod() const { return m_updateMethod; }
  void SetUpdateMethod(UpdateMethodType u) { m_updateMethod = u; }
  TransformUpdateType PositionUpdateType() const { return m_positionUpdateType; }
  void SetPositionUpdateType(TransformUpdateType u) { m_positionUpdateType = u; }
  TransformUpdateType RotationUpdateType() const { return m_rotationUpdateType; }
  void SetRotationUpdateType(TransformUpdateType u) { m_rotationUpdateType = u; }
  TRAnimationCurveContainer* MotionCurve() const;
  // When set: curve time 0 (or the curve's Duration when its Speed is not above 0) and the
  // curve value there as the previous value.
  void SetMotionCurve(TRAnimationCurveContainer* c);
  int MotionLayer() const { return m_motionLayer; }
  void SetMotionLayer(int l) { m_motionLayer = l; }
  float MotionTVal() const { return m_motionTVal; }
  void SetMotionTVal(float v) { m_motionTVal = v; }
  float MotionPrevVal() const { return m_motionPrevVal; }
  bool SyncMotionToAnimCurve() const { return m_motionSyncToCurrAnim; }
  void SetSyncMotionToAnimCurve(bool b) { m_motionSyncToCurrAnim = b; }
  float tVal() const { return m_tVal; }
  void SettVal(float t) { m_tVal = t; }
  float PrevTVal() const { return m_prevTVal; }
  bool UseAdaptiveSampling() const { return m_useAdaptiveSampling; }
  void SetUseAdaptiveSampling(bool b) { m_useAdaptiveSampling = b; }
  float AdaptiveSubSampleScalar() const { return m_adaptiveSubSampleScalar; }
  void SetAdaptiveSubSampleScalar(float v) { m_adaptiveSubSampleScalar = v; }
  const eng::Vec3& BaseLocalScale() const { return m_baseLocalScale; }
  void SetBaseLocalScale(const eng::Vec3& s) { m_baseLocalScale = s; }
  bool OverrideBaseScale() const { return m_overrideBaseScale; }
  void SetOverrideBaseScale(bool b) { m_overrideBaseScale = b; }
  bool InReverse() const { return m_inReverse; }
  void SetInReverse(bool b) { m_inReverse = b; }
  bool RestoreReverseOnJunction() const { return m_restoreReverseOnJunction; }
  void SetRestoreReverseOnJunction(bool b) { m_restoreReverseOnJunction = b; }

 protected:
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onLateUpdate() override;
  void onDestroy() override;

 private:
  float StepDelta() const;      // the delta a step advances by
  float EvaluateDelta() const;  // the delta placement and look-ahead use
  // Distance of this step from the motion curve; false when the curve rule does not apply.
  bool MotionCurveDistance(float delta, float& distance);
  float VelocityDistance(float delta);
  void AnnounceEnd();

  eng::ObjectRef m_splineObject;
  eng::Ref<TRSpline> m_spline;
  bool m_run = false;
  LoopType m_loopType = LoopType::None;
  bool m_useSplineRotation = true;
  bool m_applyPitch = true;
  bool m_applyHeading = true;
  bool m_applyRoll = true;
  bool m_applyBanking = false;
  float m_bankLookAheadScalar = 1;
  float m_bankAmplifier = 1;
  float m_maxBank = -1;
  bool m_smoothRotation = false;
  float m_rotationSmoother = 0.05f;
  bool m_resetAtEnd = false;
  bool m_disableAtEnd = false;
  float m_velocity = 0;
  float m_maxVelocity = 1000;
  float m_acceleration = 0;
  TimeDeltaType m_deltaType = TimeDeltaType::Fixed;
  UpdateMethodType m_updateMethod = UpdateMethodType::FixedStep;
  TransformUpdateType m_positionUpdateType = TransformUpdateType::Local;
  TransformUpdateType m_rotationUpdateType = TransformUpdateType::Local;
  eng::Ref<TRAnimationCurveContainer> m_motionCurve;
  int m_motionLayer = 0;
  float m_motionTVal = 0;
  float m_motionPrevVal = 0;
  bool m_motionSyncToCurrAnim = false;
  float m_tVal = 0;
  float m_prevTVal = 0;
  bool m_useAdaptiveSampling = true;
  float m_adaptiveSubSampleScalar = 0.01f;
  eng::Vec3 m_baseLocalScale{1, 1, 1};
  bool m_overrideBaseScale = false;
  bool m_inReverse = false;
  bool m_restoreReverseOnJunction = false;
  eng::Ref<eng::Animator> m_animator;
  bool m_signalsSubscribed = false;
};

}  // namespace TrelvoPro
