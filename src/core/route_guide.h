#pragma once
// What the gameplay core asks of the route guidance (FindAndDrawPath) on the game manager's own
// object. The quests library's FindAndDrawPath implements it; the game manager finds it on its
// object at start. Without one the route steps are skipped.
namespace eng {
class SceneObject;
}

class RouteGuide {
 public:
  virtual ~RouteGuide() = default;
  // FindAndDrawPath.target: what the route line leads to (null for none).
  virtual eng::SceneObject* routeTarget() const = 0;
  virtual void setRouteTarget(eng::SceneObject* target) = 0;
  // FindAndDrawPath.showPath.
  virtual void setShowPath(bool show) = 0;
  // Works the path out again to the current target now.
  virtual void refreshPath() = 0;
};
