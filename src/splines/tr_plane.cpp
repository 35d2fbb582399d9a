/*
 * Shows or hides a coloured spline plane by swapping the mesh renderer's materials, and
 * deactivates the whole object on start.
 */
#include "splines/tr_plane.h"

#include <memory>

#include "platform/core/scene_object.h"
#include "platform/media/mesh_renderer.h"

namespace TrelvoPro {

void TRPlane::describe(eng::TypeBuilder& t) {
  t.field("m_editorShowSplinePlane", &TRPlane::m_editorShowSplinePlane)
      .field("m_editorPlaneRenderColor", &TRPlane::m_editorPlaneRenderColor)
      .op("SetShowSplinePlane", &TRPlane::SetShowSplinePlane);
}

void TRPlane::onStart() {
  // The plane is an authoring aid only.
  object().setActive(false);
}

void TRPlane::SetShowSplinePlane(bool show) {
  // Stored before the renderer lookup, so the flag holds even on an object without one.
  m_editorShowSplinePlane = show;
  auto* mr = object().getComponent<eng::MeshRenderer>();
  if (!mr) return;
  if (show) {
    if (eng::MaterialPtr mat = eng::Material::create("Unlit/Color")) {
      // The colour is read here only; a later SetPlaneRenderColor needs another
      // SetShowSplinePlane(true) to show.
      mat->setColor("_Color", m_editorPlaneRenderColor);
      mr->setMaterial(std::move(mat));
    }
  } else {
    mr->materials.clear();
  }
}

}  // namespace TrelvoPro
