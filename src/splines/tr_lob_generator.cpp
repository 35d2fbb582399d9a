/*
 * Flies an animator along a chain of generated arcs and imitates gravity by changing its
 * acceleration. GenerateLob builds one arc per lob path, Lob queues an animator, and
 * ActivateLobAnim puts it on its current arc, at once or after a delay. From then on
 * UpdateLobAnimators adjusts the speed at fixed updates, and the completion signal reaches
 * OnSplineAnimComplete, which moves on to the next arc or ends the lob. CurrLobPath indexes both
 * m_lobPaths and m_generatedPaths, so the two lists must keep the same order.
 */
#include "splines/tr_lob_generator.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/media/line_renderer.h"
#include "splines/tr_in_game_renderer.h"
#include "splines/tr_point_node.h"
#include "splines/tr_signal_manager.h"

namespace TrelvoPro {

void TRLobPath::describe(eng::RecordBuilder<TRLobPath>& b) {
  b.field("m_startLocator", &TRLobPath::m_startLocator)
      .field("m_endLocators", &TRLobPath::m_endLocators)
      .field("m_normalizedMidPointDistance", &TRLobPath::m_normalizedMidPointDistance)
      .field("m_minMidPointHeight", &TRLobPath::m_minMidPointHeight)
      .field("m_maxMidPointHeight", &TRLobPath::m_maxMidPointHeight)
      .field("m_up", &TRLobPath::m_up)
      .field("m_hitPfxTemplate", &TRLobPath::m_hitPfxTemplate)
      .field("m_hitPFXDestroyDelay", &TRLobPath::m_hitPFXDestroyDelay);
}

// Assigning a fresh value keeps the defaults in one place, the member initialisers, so a newly
// added field is reset as well.
void TRLobPath::Clear() {
  *this = TRLobPath{};
}

void TRLobGenerator::describe(eng::TypeBuilder& t) {
  t.field("m_initialVelocity", &TRLobGenerator::m_initialVelocity)
      .field("m_gravity", &TRLobGenerator::m_gravity)
      .field("m_delay", &TRLobGenerator::m_delay)
      .field("m_destroyPathsOnComplete", &TRLobGenerator::m_destroyPathsOnComplete)
      .field("m_destroyAnimatorOnComplete", &TRLobGenerator::m_destroyAnimatorOnComplete)
      .field("m_lobPaths", &TRLobGenerator::m_lobPaths)
      .field("m_splineVelocity", &TRLobGenerator::m_splineVelocity)
      .op("EnableRender", &TRLobGenerator::EnableRender)
      .op("UpdateLob", &TRLobGenerator::UpdateLob)
      .op("UpdateLobAnimators", &TRLobGenerator::UpdateLobAnimators);
}

void TRLobGenerator::onCreate() {
  TRSplineSignalManager::Instance().SubscribeToSignal(TRSplineSignalManager::kSplineAnimComplete,
                                                      this, &TRLobGenerator::OnSplineAnimComplete);
  m_subscribed = true;
  // One root for every generator's arcs; a root that went with its scene is made again.
  if (!s_splineRoot.get()) {
    eng::SceneObject* root = engine().createObject(kSplineRootName);
    root->transform().setPositionAndRotation(eng::Vec3(0), eng::identityQuat());
    s_splineRoot = root;
  }
}

void TRLobGenerator::onStart() {
  TRSplineAnimator* anim = object().getComponent<TRSplineAnimator>();
  if (!anim) return;
  // The arcs must exist before Lob runs: without a delay it activates the animator at once, and
  // that looks up the spline in m_generatedPaths. The -1 passed to Lob selects m_delay.
  GenerateLob(false, false, false);
  EnableRender(false);
  Lob(anim, -1);
}

void TRLobGenerator::onFixedUpdate() {
  UpdateLob();
  UpdateLobAnimators();
}

void TRLobGenerator::onDestroy() {
  // Every arc this generator made goes with it, so none is left behind under the shared root.
  for (size_t i = m_generatedPaths.size(); i-- > 0;) {
    TRSpline* spline = m_generatedPaths[i].Spline();
    if (spline && !spline->object().isDestroying()) engine().destroy(&spline->object());
  }
  if (m_subscribed) {
    TRSplineSignalManager::Instance().UnsubscribeToSignal(
        TRSplineSignalManager::kSplineAnimComplete, this, &TRLobGenerator::OnSplineAnimComplete);
    m_subscribed = false;
  }
}

float TRLobGenerator::FrameDelta() const {
  return engine().time().delta();
}

bool TRLobGenerator::ArcPoints(const TRLobPath& path, int endIndex, float midHeight,
                               eng::Vec3& start, eng::Vec3& mid, eng::Vec3& end) {
  eng::SceneObject* startLocator = path.StartLocator();
  // An empty end list is caught here too: GenerateLob then leaves the index at 0, which is not
  // below a size of 0.
  if (!startLocator || endIndex < 0 || endIndex >= static_cast<int>(path.m_endLocators.size()))
    return false;
  eng::SceneObject* endLocator = path.m_endLocators[static_cast<size_t>(endIndex)].get();
  if (!endLocator) return false;
  start = startLocator->transform().position();
  end = endLocator->transform().position();
  const eng::Vec3 toEnd = end - start;
  const float d = glm::length(toEnd);
  const eng::Vec3 n = eng::normalizeOrZero(toEnd);
  // With start (0, 0, 0), end (10, 0, 0), fraction 0.5, height 3 and up (0, 1, 0), mid is (5, 3,
  // 0). m_up is used as given, so its length scales the height.
  mid = start + n * (d * path.m_normalizedMidPointDistance) + path.m_up * midHeight;
  return true;
}

void TRLobGenerator::GenerateLob(bool keepUpdatedX, bool keepUpdatedY, bool keepUpdatedZ) {
  for (size_t i = 0; i < m_lobPaths.size(); ++i) {
    const TRLobPath& path = m_lobPaths[i];
    TRGeneratedPath gen;
    gen.m_keepUpdatedX = keepUpdatedX;
    gen.m_keepUpdatedY = keepUpdatedY;
    gen.m_keepUpdatedZ = keepUpdatedZ;
    // The copy fixes the arc's geometry settings: UpdateLob reads this one, while the hit effect
    // and the up direction used for gravity are read from m_lobPaths during the flight.
    gen.m_lobPath = path;

    char name[32];
    std::snprintf(name, sizeof name, "TRLobPath%03zu", i);
    eng::SceneObject* obj = engine().createObject(name, s_splineRoot.get());
    TRSpline* spline = obj->addComponent<TRSpline>();
    // The in-game renderer draws through a line renderer beside it.
    obj->addComponent<eng::LineRenderer>();
    obj->addComponent<TRInGameRenderer>();
    spline->SetVersionToCurrent();
    gen.m_spline = spline;

    if (!path.m_endLocators.empty())
      gen.m_endIndex = eng::random().range(0, static_cast<int>(path.m_endLocators.size()));
    // The height is drawn once and stored, so UpdateLob can rebuild the midpoint with the same
    // height instead of a new one each step.
    gen.m_midPointHeight = eng::random().range(path.m_minMidPointHeight, path.m_maxMidPointHeight);
    eng::Vec3 start(0), mid(0), end(0);
    if (ArcPoints(path, gen.m_endIndex, gen.m_midPointHeight, start, mid, end)) {
      spline->AddPoint(start, "");
      spline->AddPoint(mid, "");
      spline->AddPoint(end, "");
    } else {
      // The arc is kept (empty, so nothing flies it) to keep arcs and paths index for index.
      eng::Log::error(std::string("TRLobGenerator: lob path ") + std::to_string(i) + " of \"" +
                      object().name() + "\" needs a start locator and an end locator");
    }
    // Arcs are appended, so arc i belongs to lob path i only if the list was empty when the call
    // began.
    m_generatedPaths.push_back(std::move(gen));
  }
}

// Hiding a line also stops its sampling, because TRInGameRenderer::onUpdate returns early while
// the line renderer is disabled.
void TRLobGenerator::EnableRender(bool enable) {
  for (const TRGeneratedPath& gen : m_generatedPaths) {
    TRSpline* spline = gen.Spline();
    if (!spline || !spline->object().getComponent<TRInGameRenderer>()) continue;
    if (auto* line = spline->object().getComponent<eng::LineRenderer>()) {
      line->castShadows = false;
      line->setEnabled(enable);
    }
  }
}

void TRLobGenerator::Lob(TRSplineAnimator* splineAnim, float overrideDelay) {
  if (!splineAnim) return;
  TRLobAnimator la;
  la.SplineAnim = splineAnim;
  // Only exactly -1 means the stored delay. Any other value replaces it, so 0 starts at once even
  // if m_delay is 2.
  const float delay = overrideDelay == -1.0f ? m_delay : overrideDelay;
  if (delay > 0) la.DelayTimer = delay;
  m_lobAnimators.push_back(la);
  // The stored element is passed, not the local la, because ActivateLobAnim sets Active on the
  // entry that UpdateLobAnimators will read.
  if (delay <= 0) ActivateLobAnim(m_lobAnimators.back());
}

void TRLobGenerator::ActivateLobAnim(TRLobAnimator& lobAnimator) {
  // Starting any arc, the first or a later one, ends the drift that UpdateLob applies to the
  // generated splines.
  m_splineVelocity = eng::Vec3(0);
  TRSplineAnimator* anim = lobAnimator.SplineAnim.get();
  if (!anim) return;
  const int idx = lobAnimator.CurrLobPath;
  TRSpline* spline = (idx >= 0 && idx < static_cast<int>(m_generatedPaths.size()))
                         ? m_generatedPaths[static_cast<size_t>(idx)].Spline()
                         : nullptr;
  anim->SetSplineObject(spline ? &spline->object() : nullptr);
  anim->SettVal(0);
  anim->SetAcceleration(0);
  // Later arcs keep the speed of the previous landing.
  if (idx == 0) anim->SetVelocity(m_initialVelocity);
  anim->SetRun(true);
  lobAnimator.Active = true;
}

void TRLobGenerator::UpdateLob() {
  const float dt = FrameDelta();
  for (TRGeneratedPath& gen : m_generatedPaths) {
    TRSpline* spline = gen.Spline();
    if (!spline) continue;
    if (m_splineVelocity != eng::Vec3(0)) spline->transform().translate(m_splineVelocity * dt);
    if (!gen.m_keepUpdatedX && !gen.m_keepUpdatedY && !gen.m_keepUpdatedZ) continue;
    eng::Vec3 points[3];
    if (!ArcPoints(gen.m_lobPath, gen.m_endIndex, gen.m_midPointHeight, points[0], points[1],
                   points[2]))
      return;
    for (int k = 0; k < 3; ++k) {
      // Control points are numbered from 1, so points[0], the start, belongs to point 1. The
      // position is read after the translation above, and only the followed axes are then replaced
      // by the locators' coordinates.
      TRPointNode* p = spline->GetControlPoint(k + 1);
      if (!p) continue;
      eng::Vec3 pos = p->transform().position();
      if (gen.m_keepUpdatedX) pos.x = points[k].x;
      if (gen.m_keepUpdatedY) pos.y = points[k].y;
      if (gen.m_keepUpdatedZ) pos.z = points[k].z;
      spline->SetPoint(k + 1, pos);
    }
  }
}

void TRLobGenerator::UpdateLobAnimators() {
  const float dt = FrameDelta();
  for (size_t i = m_lobAnimators.size(); i-- > 0;) {
    TRLobAnimator& la = m_lobAnimators[i];
    if (la.DelayTimer > 0) {
      // With a timer of 0.05 and steps of 0.02, the values are 0.03, 0.01 and -0.01, so the flight
      // starts on the third step.
      la.DelayTimer -= dt;
      if (la.DelayTimer <= 0) ActivateLobAnim(la);
      return;
    }
    // The range check matters because LobPaths() hands out the list for editing, so it may have
    // become shorter than when the lob began.
    if (!la.Active || la.CurrLobPath < 0 || la.CurrLobPath >= static_cast<int>(m_lobPaths.size()))
      continue;
    TRSplineAnimator* anim = la.SplineAnim.get();
    TRSpline* spline = anim ? anim->Spline() : nullptr;
    if (!spline) continue;
    // A tangent that cannot be taken (the very end of the arc) counts as falling.
    eng::Vec3 tangent(0);
    spline->GetTangentAtT(anim->tVal(), tangent, anim->CalculateLookAheadDist());
    const TRLobPath& path = m_lobPaths[static_cast<size_t>(la.CurrLobPath)];
    // Climbing is judged against the path's own up direction, not world y. m_gravity is expected
    // as a positive amount: it is negated on the way up and used as is on the way down.
    if (glm::dot(tangent, path.m_up) > 0) {
      anim->SetAcceleration(-m_gravity);
      anim->SetMaxVelocity(0);
    } else {
      anim->SetAcceleration(m_gravity);
      // An initial velocity of 10 with three lob paths sets a maximum of 30, leaving room for
      // speed carried over from earlier arcs.
      anim->SetMaxVelocity(m_initialVelocity * static_cast<float>(m_lobPaths.size()));
    }
  }
}

void TRLobGenerator::OnSplineAnimComplete(TRSplineAnimator* splineAnim) {
  for (size_t i = m_lobAnimators.size(); i-- > 0;) {
    // This second bound test keeps the index valid should a call made in an earlier pass have
    // shortened the list.
    if (i >= m_lobAnimators.size()) continue;
    TRLobAnimator& la = m_lobAnimators[i];
    // The signal is not tied to one generator, so completions of animators that were not lobbed
    // here are ignored.
    if (!splineAnim || la.SplineAnim.get() != splineAnim) continue;
    const int idx = la.CurrLobPath;
    if (idx >= 0 && idx < static_cast<int>(m_lobPaths.size())) {
      const TRLobPath& path = m_lobPaths[static_cast<size_t>(idx)];
      if (eng::SceneObject* pfx = path.HitPfxTemplate()) {
        eng::SceneObject* copy =
            engine().instantiate(*pfx, splineAnim->transform().position(), eng::identityQuat());
        if (copy && path.m_hitPFXDestroyDelay > 0)
          engine().destroy(copy, path.m_hitPFXDestroyDelay);
      }
    }
    if (idx + 1 < static_cast<int>(m_lobPaths.size())) {
      // The index must rise before activation, which uses it to pick the arc and to tell a later
      // arc from the first. With three paths, index 0 becomes 1 and index 2 ends the lob.
      ++la.CurrLobPath;
      ActivateLobAnim(la);
      continue;
    }
    if (m_destroyPathsOnComplete) {
      for (size_t j = m_generatedPaths.size(); j-- > 0;)
        if (TRSpline* s = m_generatedPaths[j].Spline()) engine().destroy(&s->object());
      m_generatedPaths.clear();
    }
    if (m_destroyAnimatorOnComplete) engine().destroy(&object());
    // This leaves la dangling, hence the return below instead of another pass. Clearing before the
    // message means a receiver that starts a new lob adds to an empty list.
    m_lobAnimators.clear();
    sendMessage(kLobCompleteMsg, {}, eng::SendOptions::DontRequireReceiver);
    return;
  }
}

}  // namespace TrelvoPro
