#pragma once
// The route line: a line on the ground along a navigation-mesh path from what the player
// controls (the game manager's ActivePlayer; with no game manager or no ActivePlayer, the player
// the scene's tutorial guides, through Seam<TutorialPlayer> in base/) to `target`. Other parts only
// point it at a target and switch drawing on and off, all through pointRouteAt; this component owns
// the line.
//
// The one on the game manager's object is the scene's (ofScene(); it tells the manager, whose
// drawPath it becomes). That one also serves the libraries below the quests, which ask on the
// hub (base/game_events.h): RouteTo points it, FaceRouteTarget turns a vehicle to its target at
// the height of this object.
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
// Hooks: onCreate (tells the game manager beside it, hears the hub), onEnable (starts the loop),
// onDisable (ends the loop, clears the line).
// IncreaseRefreshTime and DecreaseRefreshTime move timeToRefreshPath by a whole tenth within 0.1
// to 2 (a value between tenths goes to the nearest tenth first) and show it in refershTimeText.
//
// Scene fields: target, showPath, timeToRefreshPath (0.5, 0.1 to 2), width (2), roundness (2),
// sourceOffset (0.1), refershTimeText, lineWaypointRenderer.
// State: pathFound, points (the route points drawn now), pathQueries.
// Operations: TogglePathRendering(bool), ResetPathRendering, IncreaseRefreshTime,
// DecreaseRefreshTime.
#include <vector>

#include "base/game_events.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/line_renderer.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/ui/text.h"
#include "quests/route_points.h"

class FindAndDrawPath : public eng::Component {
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

  // The route line on the scene's game manager object, or null.
  static FindAndDrawPath* ofScene();
  // Leads the line to `target` (none: no goal); `draw` says what drawing does (RouteDraw: left
  // as it is, on, on with a line from a fresh path at once, or off). Code of every library
  // reaches it by RouteTo on the hub.
  void pointRouteAt(eng::SceneObject* target, RouteDraw draw);
  // Draws from a fresh path now when drawing is on; the period starts again.
  void refreshPath();

  const std::vector<RoutePoint>& points() const { return points_; }
  int pathQueries() const { return queries_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void faceTarget(eng::SceneObject& vehicle) const;
  eng::Sequence<> drawLoop();
  // Asks for a path and, when there is one, draws it for a period; false when nothing is drawn.
  bool drawNow();
  // The object the path is asked from: what the player controls now.
  eng::SceneObject* source() const;
  // The line goes; the room of its points stays for the next one.
  void clearPoints();
  void markDirty();
  void showRefreshTime();
  void stepRefreshTime(int tenths);

  std::vector<RoutePoint> points_;
  std::vector<eng::Vec3> line_;  // the drawn positions of points_, handed to the renderer
  double periodEnd_ = 0;         // game time at which the line drawn last is cleared
  eng::SequenceHandle loop_;
  eng::Subscription routeTo_, face_;
  int queries_ = 0;
};
