/*
 * Links spline nodes and their containers to the owning spline, found on first request and then
 * kept, and lets a dying container take the node objects below it along.
 */
#include "splines/tr_node.h"

#include "platform/core/engine.h"

namespace TrelvoPro {

void TRNode::describe(eng::TypeBuilder& t) {
  t.field("m_spline", &TRNode::m_spline).field("m_weldedSpline", &TRNode::m_weldedSpline);
}

TRSpline* TRNode::Spline() {
  // A search that finds nothing leaves the reference empty, so the next call searches again.
  if (!m_spline) m_spline = object().getComponentInParent<TRSpline>();
  return m_spline.get();
}

void TRNode::SetSpline(TRSpline* s) {
  m_spline = s;
}
TRSpline* TRNode::WeldedSpline() const {
  return m_weldedSpline.get();
}
void TRNode::SetWeldedSpline(TRSpline* s) {
  m_weldedSpline = s;
}

void TRNodeRoot::describe(eng::TypeBuilder& t) {
  t.field("m_spline", &TRNodeRoot::m_spline);
}

TRSpline* TRNodeRoot::Spline() {
  if (!m_spline) m_spline = object().getComponentInParent<TRSpline>();
  return m_spline.get();
}

void TRNodeRoot::SetSpline(TRSpline* s) {
  m_spline = s;
}

void TRNodeRoot::onDestroy() {
  // Children normally go down before their parent; this catches any node object still standing.
  std::vector<TRNode*> nodes = object().getComponentsInChildren<TRNode>(true);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    eng::SceneObject& o = (*it)->object();
    // Objects already being destroyed are skipped, so destruction is not requested twice.
    if (!o.isDestroying()) engine().destroy(&o);
  }
}

}  // namespace TrelvoPro
