#include "quests/find_and_draw_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game_events.h"
#include "base/seam.h"
#include "base/tutorial_player.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh.h"

using F = FindAndDrawPath;

void FindAndDrawPath::describe(eng::TypeBuilder& t) {
  t.field("target", &F::target)
      .field("showPath", &F::showPath)
      .field("timeToRefreshPath", &F::timeToRefreshPath)
      .range(0.1, 2)
      .field("width", &F::width)
      .atLeast(0)
      .field("roundness", &F::roundness)
      .atLeast(0)
      .field("sourceOffset", &F::sourceOffset)
      .field("refershTimeText", &F::refershTimeText)
      .field("lineWaypointRenderer", &F::lineWaypointRenderer)
      .state("pathFound", &F::pathFound)
      .state("points", &F::points)
      .state("pathQueries", &F::pathQueries)
      .op("TogglePathRendering", &F::TogglePathRendering)
      .op("ResetPathRendering", &F::ResetPathRendering)
      .op("IncreaseRefreshTime", &F::IncreaseRefreshTime)
      .op("DecreaseRefreshTime", &F::DecreaseRefreshTime);
}

FindAndDrawPath* FindAndDrawPath::ofScene() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->object().getComponent<FindAndDrawPath>() : nullptr;
}

void FindAndDrawPath::onCreate() {
  if (GameManager* gm = object().getComponent<GameManager>()) gm->drawPath = this;
  eng::EventHub& hub = engine().events();
  routeTo_ = hub.subscribe<RouteTo>([this](const RouteTo& e) {
    if (ofScene() == this) pointRouteAt(e.target.get(), e.draw);
  });
  face_ = hub.subscribe<FaceRouteTarget>([this](const FaceRouteTarget& e) {
    if (eng::SceneObject* vehicle = e.vehicle.get(); vehicle && ofScene() == this)
      faceTarget(*vehicle);
  });
}

void FindAndDrawPath::pointRouteAt(eng::SceneObject* to, RouteDraw draw) {
  target = to;
  if (draw == RouteDraw::Keep) return;
  if (draw == RouteDraw::Reset) return ResetPathRendering();
  TogglePathRendering(draw != RouteDraw::Off);
  if (draw == RouteDraw::Redraw) refreshPath();
}

void FindAndDrawPath::faceTarget(eng::SceneObject& vehicle) const {
  eng::SceneObject* to = target.get();
  if (!to) return;
  const eng::Vec3 at = to->transform().position();
  vehicle.transform().lookAt(eng::Vec3(at.x, transform().position().y, at.z));
}

void FindAndDrawPath::onEnable() {
  path.clear();
  if (!lineWaypointRenderer) lineWaypointRenderer = engine().findComponent<eng::LineRenderer>(true);
  loop_ = startSequence(drawLoop());
}

// The loop runs while the component is enabled: switched off alone (its object still active),
// its sequence would go on, and a second one would start when it is switched on again.
void FindAndDrawPath::onDisable() {
  stopSequence(loop_);
  clearPoints();
}

void FindAndDrawPath::refreshPath() {
  if (isActiveAndEnabled() && showPath) drawNow();
}

eng::SceneObject* FindAndDrawPath::source() const {
  GameManager* gm = GameManager::Instance.get();
  if (eng::SceneObject* player = gm ? gm->ActivePlayer.get() : nullptr) return player;
  // A scene whose tutorial guides the player before the game manager follows anyone.
  const TutorialPlayer* tutorial = Seam<TutorialPlayer>::current();
  return tutorial ? tutorial->tutorialPlayer() : nullptr;
}

bool FindAndDrawPath::drawNow() {
  eng::SceneObject* from = source();
  eng::SceneObject* to = target.get();
  if (from && to) {
    ++queries_;
    pathFound = engine().system<eng::NavMesh>().calculatePath(
        from->transform().position(), to->transform().position(), path, eng::kAllAreas);
  }
  // Both ends are read again: either may have gone while pathFound held from before (a drop-off
  // point is destroyed after use). The line starts at the object asked from.
  if (!pathFound || !from || !to) return false;
  routePoints(from->transform().position(), sourceOffset, path.corners, to->transform().position(),
              width, roundness, points_);
  markDirty();
  periodEnd_ = engine().time().time() + timeToRefreshPath;
  return true;
}

eng::Sequence<> FindAndDrawPath::drawLoop() {
  for (;;) {
    if (showPath && drawNow()) {
      // Game time: a paused game keeps its line. A refresh meanwhile moves the end on.
      auto period = eng::wait::until([this] { return engine().time().time() >= periodEnd_; });
      co_await period;
      clearPoints();
    }
    // The next frame, not the end of this one: a front end draws after the end of the frame, so
    // the cleared line stays away for one drawn frame between periods.
    co_await eng::wait::nextFrame();
  }
}

void FindAndDrawPath::clearPoints() {
  points_.clear();
  markDirty();
}

void FindAndDrawPath::markDirty() {
  eng::LineRenderer* line = lineWaypointRenderer.get();
  if (!line) return;
  roundedLine(points_, line_);
  line->assignPositions(line_);
  if (points_.empty()) return;
  line->startWidth = line->endWidth = points_.front().width;
  line->startColor = line->endColor = points_.front().color;
}

void FindAndDrawPath::TogglePathRendering(bool state) {
  showPath = state;
  if (state) markDirty();
}

void FindAndDrawPath::ResetPathRendering() {
  clearPoints();
  showPath = false;
}

void FindAndDrawPath::showRefreshTime() {
  eng::Text* text = refershTimeText.get();
  if (!text) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(timeToRefreshPath));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  text->setText(s);
}

// Whole tenths, counted as integers: adding 0.1f again and again drifts (four steps down from 0.5
// give 0.100000016, and a fifth then nearly 0), and the period must stay within 0.1 to 2 s.
void FindAndDrawPath::stepRefreshTime(int tenths) {
  const long now = std::lround(timeToRefreshPath * 10);
  timeToRefreshPath = static_cast<float>(std::clamp(now + tenths, 1L, 20L)) / 10;
  showRefreshTime();
}

void FindAndDrawPath::IncreaseRefreshTime() {
  stepRefreshTime(1);
}

void FindAndDrawPath::DecreaseRefreshTime() {
  stepRefreshTime(-1);
}
