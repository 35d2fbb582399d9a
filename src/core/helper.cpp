/*
 * Points an object at a tagged target and switches its meshes off when it gets close. The delayed
 * lookup in findTarget sets Started, which holds onUpdate back until then.
 */
#include "core/helper.h"

#include "base/scene_names.h"
#include "platform/core/engine.h"
#include "platform/media/mesh_renderer.h"

void Helper::describe(eng::TypeBuilder& t) {
  t.field("Target", &Helper::Target)
      .field("DistanceToHide", &Helper::DistanceToHide)
      .atLeast(0)
      .state("Started", &Helper::Started);
}

void Helper::onStart() {
  if (engine().activeScene().name == SceneNames::Garage) {
    engine().destroy(&object());
    return;
  }
  startSequence(findTarget());
}

eng::Sequence<> Helper::findTarget() {
  co_await eng::wait::seconds(0.02f);
  // Started is set even if the lookup finds nothing, so onUpdate has to check the target itself.
  Target = engine().findWithTag("ParkPlace");
  Started = true;
}

void Helper::onUpdate() {
  if (!Started) return;
  eng::Transform& t = transform();
  t.setEulerAngles(eng::Vec3(0, t.eulerAngles().y, 0));
  const eng::SceneObject* target = Target.get();
  if (!target) return;
  const eng::Vec3 at = target->transform().position();
  // The limit is inclusive: with the default 10, a target exactly 10 away hides the meshes.
  if (glm::distance(t.position(), at) <= DistanceToHide) {
    for (eng::MeshRenderer* mesh : object().getComponentsInChildren<eng::MeshRenderer>())
      mesh->setEnabled(false);
  } else {
    t.lookAt(at);
  }
}
