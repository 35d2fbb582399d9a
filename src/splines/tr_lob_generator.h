#pragma once
// Throws its object along one or more arcs. For each lob path it builds a three-point spline from
// a start locator over a raised midpoint to a randomly chosen end locator, then drives the
// object's TRSplineAnimator along the arcs one after another, slowing while the arc climbs and
// speeding up while it falls, like a body under gravity. Each landing may spawn a hit effect;
// after the last arc it tells its object "LobComplete".
//
// Hooks: onCreate subscribes to "kSplineAnimComplete" and makes the shared root "TrelvoLobPaths";
// onStart generates the arcs and lobs the object's animator; onFixedUpdate moves the arcs and
// applies gravity; onDestroy removes the last generated arc and unsubscribes.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/name.h"
#include "platform/core/value_type.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

struct TRLobPath {
  static void describe(eng::RecordBuilder<TRLobPath>& b);

  // Locators none, heights 0, midpoint fraction 0.5, Up (0, 1, 0), no effect, delay 5.
  void Clear();

  eng::SceneObject* StartLocator() const { return m_startLocator.get(); }
  void SetStartLocator(eng::SceneObject* o) { m_startLocator = o; }
  std::vector<eng::ObjectRef>& EndLocators() { return m_endLocators; }
  const std::vector<eng::ObjectRef>& EndLocators() const { return m_endLocators; }
  float NormalizedMidPointDistance() const { return m_normalizedMidPointDistance; }
  void SetNormalizedMidPointDistance(float f) { m_normalizedMidPointDistance = f; }
  float MinMidPointHeight() const { return m_minMidPointHeight; }
  void SetMinMidPointHeight(float h) { m_minMidPointHeight = h; }
  float MaxMidPointHeight() const { return m_maxMidPointHeight; }
  void SetMaxMidPointHeight(float h) { m_maxMidPointHeight = h; }
  const eng::Vec3& Up() const { return m_up; }
  void SetUp(const eng::Vec3& u) { m_up = u; }
  eng::SceneObject* HitPfxTemplate() const { return m_hitPfxTemplate.get(); }
  void SetHitPfxTemplate(eng::SceneObject* o) { m_hitPfxTemplate = o; }
  float HitPFXDestroyDelay() const { return m_hitPFXDestroyDelay; }
  void SetHitPFXDestroyDelay(float d) { m_hitPFXDestroyDelay = d; }

  eng::ObjectRef m_startLocator;
  std::vector<eng::ObjectRef> m_endLocators;
  float m_normalizedMidPointDistance = 0.5f;
  float m_minMidPointHeight = 0;
  float m_maxMidPointHeight = 0;
  eng::Vec3 m_up{0, 1, 0};
  eng::ObjectRef m_hitPfxTemplate;
  float m_hitPFXDestroyDelay = 5;
};

// One generated arc. The lob path is kept as it was when the arc was made.
struct TRGeneratedPath {
  TRSpline* Spline() const { return m_spline.get(); }
  const TRLobPath& LobPath() const { return m_lobPath; }
  int EndIndex() const { return m_endIndex; }
  float MidPointHeight() const { return m_midPointHeight; }
  bool KeepUpdatedX() const { return m_keepUpdatedX; }
  bool KeepUpdatedY() const { return m_keepUpdatedY; }
  bool KeepUpdatedZ() const { return m_keepUpdatedZ; }

  eng::Ref<TRSpline> m_spline;
  TRLobPath m_lobPath;
  int m_endIndex = 0;
  float m_midPointHeight = 0;
  bool m_keepUpdatedX = false;
  bool m_keepUpdatedY = false;
  bool m_keepUpdatedZ = false;
};

// An animator being lobbed: waiting (DelayTimer > 0), flying path CurrLobPath (Active).
struct TRLobAnimator {
  eng::Ref<TRSplineAnimator> SplineAnim;
  int CurrLobPath = 0;
  float DelayTimer = 0;
  bool Active = false;
};

class TRLobGenerator : public eng::Component {
 public:
  static constexpr eng::Name kLobCompleteMsg{"LobComplete"};
  static constexpr const char* kSplineRootName = "TrelvoLobPaths";

  static void describe(eng::TypeBuilder& t);

  float InitialVelocity() const { return m_initialVelocity; }
  void SetInitialVelocity(float v) { m_initialVelocity = v; }
  float Gravity() const { return m_gravity; }
  void SetGravity(float g) { m_gravity = g; }
  float Delay() const { return m_delay; }
  void SetDelay(float d) { m_delay = d; }
  bool DestroyPathsOnComplete() const { return m_destroyPathsOnComplete; }
  void SetDestroyPathsOnComplete(bool b) { m_destroyPathsOnComplete = b; }
  bool DestroyAnimatorOnComplete() const { return m_destroyAnimatorOnComplete; }
  void SetDestroyAnimatorOnComplete(bool b) { m_destroyAnimatorOnComplete = b; }
  std::vector<TRLobPath>& LobPaths() { return m_lobPaths; }
  const eng::Vec3& SplineVelocity() const { return m_splineVelocity; }
  void SetSplineVelocity(const eng::Vec3& v) { m_splineVelocity = v; }
  std::vector<TRLobAnimator>& LobAnimators() { return m_lobAnimators; }
  std::vector<TRGeneratedPath>& GeneratedPaths() { return m_generatedPaths; }
  // The shared parent of every generated arc (none until a generator is created).
  static eng::SceneObject* SplineRoot() { return s_splineRoot.get(); }

  // One spline per lob path; the flags make UpdateLob follow moving locators on those axes.
  void GenerateLob(bool keepUpdatedX, bool keepUpdatedY, bool keepUpdatedZ);
  // Shows or hides the generated arcs' lines (shadow casting off either way).
  void EnableRender(bool enable);
  // Starts a lob after Delay (overrideDelay -1) or after overrideDelay seconds.
  void Lob(TRSplineAnimator* splineAnim, float overrideDelay);
  void ActivateLobAnim(TRLobAnimator& lobAnimator);
  void UpdateLob();
  void UpdateLobAnimators();
  void OnSplineAnimComplete(TRSplineAnimator* splineAnim);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFixedUpdate() override;
  void onDestroy() override;

 private:
  // Start, midpoint and end of a path at the locators' current positions; false when a locator
  // is missing.
  static bool ArcPoints(const TRLobPath& path, int endIndex, float midHeight, eng::Vec3& start,
                        eng::Vec3& mid, eng::Vec3& end);
  float FrameDelta() const;

  float m_initialVelocity = 0;
  float m_gravity = 0;
  float m_delay = 0;
  bool m_destroyPathsOnComplete = false;
  bool m_destroyAnimatorOnComplete = false;
  std::vector<TRLobPath> m_lobPaths;
  eng::Vec3 m_splineVelocity{0};
  std::vector<TRLobAnimator> m_lobAnimators;
  std::vector<TRGeneratedPath> m_generatedPaths;
  bool m_subscribed = false;
  static inline eng::ObjectRef s_splineRoot;
};

}  // namespace TrelvoPro
