/*
 * Turns the engine's live scene into plain records that can be drawn without going back to its
 * components. One walk over the objects visits each active, enabled component and sorts it by type
 * into meshes, lines, the sun or lamps. The material helpers above the walk settle shading and
 * tint, so meshes and lines read a shader name the same way. When pose corrections are given, a
 * moving object's meshes, lights and local-space lines are all shifted by the same matrix and stay
 * together.
 */
#include "frontend/world_snapshot.h"

#include <cmath>

#include <algorithm>

#include "frontend/camera_view.h"
#include "frontend/pose_history.h"
#include "platform/core/engine.h"
#include "platform/media/light.h"
#include "platform/media/line_renderer.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"

namespace fe {

namespace {

glm::vec4 toVec(const eng::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Absolute values, because a mirrored axis has a negative scale: (1, -3, 2) gives 3.
float maxScale(const eng::Vec3& s) {
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

}  // namespace

Shading shadingOf(const eng::Material* material) {
  if (!material) return Shading::Lit;
  const std::string& s = material->shader();
  if (s == "Particles/Additive") return Shading::Additive;
  if (s == "Legacy Shaders/Transparent/Diffuse") return Shading::LitTransparent;
  if (s == "Unlit/Transparent" || s == "Particles/Alpha Blended" || s == "Sprites/Default" ||
      s == "UI/Default")
    return Shading::UnlitTransparent;
  // Has to come after the exact names: "Unlit/Transparent" also starts with "Unlit/" and would
  // otherwise be drawn opaque.
  if (s.rfind("Unlit/", 0) == 0) return Shading::Unlit;
  return Shading::Lit;
}

bool isBlended(Shading s) {
  return s == Shading::LitTransparent || s == Shading::UnlitTransparent || s == Shading::Additive;
}

glm::vec4 instanceColor(const eng::MeshRenderer& r) {
  glm::vec4 c = toVec(r.color);
  if (const eng::Material* m = r.material().get(); m && m->hasColor("_Color"))
    c *= toVec(m->color("_Color"));
  return c;
}

WorldSnapshot snapshotWorld(const eng::Engine& engine, const PoseCorrections* corrections) {
  WorldSnapshot w;
  const bool moving = corrections && !corrections->empty();
  for (eng::SceneObject* o : engine.allObjects(false)) {
    const glm::mat4* drawnAt = nullptr;
    bool looked = false;
    // Looked up once per object, and only for objects that draw something.
    auto correction = [&]() {
      if (!looked && moving) drawnAt = corrections->of(*o);
      looked = true;
      return drawnAt;
    };
    for (eng::Component* c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* mr = dynamic_cast<eng::MeshRenderer*>(c)) {
        MeshInstance m;
        m.object = o;
        const std::optional<MeshKind> kind = meshKindOf(mr->mesh);
        // Each unknown name is listed once, however many renderers use it; the mesh is still
        // drawn, as a box.
        if (!kind && std::find(w.unknownMeshes.begin(), w.unknownMeshes.end(), mr->mesh) ==
                         w.unknownMeshes.end())
          w.unknownMeshes.push_back(mr->mesh);
        m.mesh = kind.value_or(MeshKind::Box);
        eng::Transform::Pose pose = o->transform().worldPose();
        if (const glm::mat4* at = correction()) pose = corrections->apply(*at, pose);
        m.model = modelMatrix(pose);
        m.center = pose.position;
        // The largest axis scale keeps the sphere around the whole mesh when it is stretched
        // unevenly.
        m.radius = meshBoundRadius(m.mesh) * maxScale(pose.scale);
        const eng::Material* mat = mr->material().get();
        m.shading = shadingOf(mat);
        m.color = instanceColor(*mr);
        if (mat && mat->hasFloat("_Intensity")) m.emission = mat->getFloat("_Intensity");
        // Flat one-sided shapes (floors, roads, signs) take shadows but cast none: drawn into the
        // sun's map a ground plane alone would fill all of it, for nothing.
        const bool flat = m.mesh == MeshKind::Plane || m.mesh == MeshKind::Quad;
        m.castShadows = mr->castShadows && !isBlended(m.shading) && !flat;
        w.meshes.push_back(m);
      } else if (auto* lr = dynamic_cast<eng::LineRenderer*>(c)) {
        if (lr->positionCount() < 2) continue;
        LineStrip l;
        l.points = lr->positions();
        // Local points go to the world through the object's current transform first, since the
        // correction is applied to world positions. Points already in world space are left
        // uncorrected, even on a moving object.
        if (!lr->useWorldSpace) {
          const glm::mat4* at = correction();
          for (eng::Vec3& p : l.points) {
            p = o->transform().transformPoint(p);
            if (at) p = eng::Vec3(*at * glm::vec4(p, 1));
          }
        }
        // As a mesh's: the line's colours times its material's "_Color".
        glm::vec4 tint(1);
        if (const eng::Material* m = lr->material().get(); m && m->hasColor("_Color"))
          tint = toVec(m->color("_Color"));
        l.startColor = toVec(lr->startColor) * tint;
        l.endColor = toVec(lr->endColor) * tint;
        l.flat = lr->alignment == eng::LineAlignment::Flat;
        l.startWidth = lr->startWidth;
        l.endWidth = lr->endWidth;
        const Shading s = shadingOf(lr->material().get());
        // Lines are drawn in the blended pass only, so every shading but Additive, opaque ones
        // included, becomes UnlitTransparent.
        l.shading = s == Shading::Additive ? Shading::Additive : Shading::UnlitTransparent;
        w.lines.push_back(std::move(l));
      } else if (auto* light = dynamic_cast<eng::Light*>(c)) {
        const eng::Vec3 color =
            eng::Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        eng::Transform::Pose pose = o->transform().worldPose();
        if (const glm::mat4* at = correction()) pose = corrections->apply(*at, pose);
        if (light->type == eng::LightType::Directional) {
          // Further directional lights are dropped altogether, not turned into lamps; which one is
          // first depends on the order of the walk.
          if (w.sun.present) continue;  // the first one lights the world
          w.sun.present = true;
          w.sun.direction = pose.rotation * eng::kForward;
          w.sun.color = color;
        } else {
          LampLight lamp{pose.position, color, light->range};
          if (light->type == eng::LightType::Spot) {
            lamp.direction = glm::normalize(pose.rotation * eng::Vec3(0, 0, 1));
            // spotAngle spans the whole cone, so half of it is measured from the axis: 60 degrees
            // gives cos 30, about 0.87. Other lamps keep the default -1.
            lamp.coneCos = std::cos(0.5f * light->spotAngle * eng::kDeg2Rad);
          }
          w.lamps.push_back(lamp);
        }
      }
    }
  }
  return w;
}

}  // namespace fe
