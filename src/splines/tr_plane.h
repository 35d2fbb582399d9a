#pragma once
// Visualises a spline's plane while authoring; switches its own object off in play.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace TrelvoPro {

class TRPlane : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool ShowSplinePlane() const { return m_editorShowSplinePlane; }
  // Stores the flag; a mesh renderer on the object gets one "Unlit/Color" material in the plane
  // colour (show) or no material at all (hide).
  void SetShowSplinePlane(bool show);
  const eng::Color& PlaneRenderColor() const { return m_editorPlaneRenderColor; }
  void SetPlaneRenderColor(const eng::Color& c) { m_editorPlaneRenderColor = c; }

 protected:
  void onStart() override;

 private:
  bool m_editorShowSplinePlane = false;
  eng::Color m_editorPlaneRenderColor{0.2f, 0.27f, 0.612f, 1};
};

}  // namespace TrelvoPro
