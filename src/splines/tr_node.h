#pragma once
// Base classes of every spline node and of the containers that hold them.
//
// A node sits on a child object of its kind's container, which sits under the spline's object:
//   Spline (TRSpline)
//     Control Points (TRPointNodeRoot)  -> Pt_001 (TRPointNode), ...
//     Branches (TRBranchNodeRoot)       -> ... (TRBranchNode)
//     ...
// Nodes and containers find their spline lazily, in their own object or its ancestors.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "splines/tr_point_node_root.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

class TRNode : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  // The owning spline; when unset, the nearest TRSpline on this object or its ancestors, which
  // is then remembered.
  TRSpline* Spline();
  void SetSpline(TRSpline* s);
  // A spline welded to this node: authoring data, read by nothing at run time.
  TRSpline* WeldedSpline() const;
  void SetWeldedSpline(TRSpline* s);

  // Where the node sits on its spline, as normalised parameter and as distance.
  virtual float tVal() = 0;
  virtual void SettVal(float t) = 0;
  virtual float Distance() = 0;
  virtual void SetDistance(float d) = 0;

 protected:
  eng::Ref<TRSpline> m_spline;
  eng::Ref<TRSpline> m_weldedSpline;
};

// Base of the node containers other than the control points'. Destroying a container destroys
// the objects of every node below it, last first.
class TRNodeRoot : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  TRSpline* Spline();
  void SetSpline(TRSpline* s);

 protected:
  void onDestroy() override;

 private:
  eng::Ref<TRSpline> m_spline;
};

class TRBranchNodeRoot : public TRNodeRoot {};
class TRTriggerNodeRoot : public TRNodeRoot {};
class TRRotationNodeRoot : public TRNodeRoot {};
class TRScaleNodeRoot : public TRNodeRoot {};
class TRAnchorNodeRoot : public TRNodeRoot {};

// Marker of a spline's collider container.
class TRColliderRoot : public eng::Component {
 public:
  static void describe(eng::TypeBuilder&) {}
};

}  // namespace TrelvoPro
