#pragma once
// The route line: a line on the ground along a navigation-mesh path from what the player
// controls (the game manager's ActivePlayer) to `target`. Other parts only set the target and
// switch drawing on and off; this component owns the line. It is the gameplay core's RouteGuide.
//
// Drawing loop, while enabled: with showPath set and both ends there, a path is asked for over
// every area; when one is found the line gets the route points (route_points.h) and stays for
// timeToRefreshPath seconds of game time, then is cleared, stays away for one frame, and is built
// again from a fresh path. Without a path it asks again every frame. pathFound keeps its last
// answer while there is nothing to ask about (no target, no player). When either end is gone
// (a drop-off point destroyed after use) no line is drawn and the loop goes on. Turning drawing
// off leaves the line until its period ends; ResetPathRendering clears it at once.
//
// The line is drawn by lineWaypointRenderer (the scene's first LineRenderer when not set): its
// positions, its width at both ends and its colour follow the points each time they change.
//
// Hooks: onEnable (starts the loop), onDisable (ends the loop, clears the line).
// Scene fields: target, showPath, timeToRefreshPath (0.5, 0.1 to 2), width (2), roundness (2),
// sourceOffset (0.1), refershTimeText, lineWaypointRenderer.
// State: pathFound, points (the route points drawn now), pathQueries.
// Operations: TogglePathRendering(bool), ResetPathRendering, IncreaseRefreshTime,
// DecreaseRefreshTime.
#include <vector>

#include "core/route_guide.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/line_renderer.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/ui/text.h"
#include "quests/route_points.h"

class FindAndDrawPath : public eng::Component, public RouteGuide {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef target;
  bool showPath = false;
  float timeToRefreshPath = 0.5f;
  float width = 2;
  int roundness = 2;
  float sourceOffset = 0.1f;
  eng::Ref<eng::Text> refershTimeText;
  eng::Ref<eng::LineRenderer> lineWaypointRenderer;

  eng::NavMeshPath path;
  bool pathFound = false;

  void TogglePathRendering(bool state);
  void ResetPathRendering();
  void IncreaseRefreshTime();
  void DecreaseRefreshTime();

  // ---- RouteGuide ----
  eng::SceneObject* routeTarget() const override { return target.get(); }
  void setRouteTarget(eng::SceneObject* t) override { target = t; }
  void setShowPath(bool show) override { TogglePathRendering(show); }
  // Draws from a fresh path now; the period starts again.
  void refreshPath() override;

  const std::vector<RoutePoint>& points() const { return points_; }
  int pathQueries() const { return queries_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Sequence<> drawLoop();
  // Asks for a path and, when there is one, draws it for a period; false when nothing is drawn.
  bool drawNow();
  // The object the path is asked from: what the player controls now.
  eng::SceneObject* source() const;
  void setPoints(std::vector<RoutePoint> p);
  void markDirty();
  void showRefreshTime();

  std::vector<RoutePoint> points_;
  double periodEnd_ = 0;  // game time at which the line drawn last is cleared
  eng::SequenceHandle loop_;
  int queries_ = 0;
};
