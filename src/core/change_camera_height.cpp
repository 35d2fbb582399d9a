/*
 * Copies this zone's distance and height to a follow camera when a collider tagged "Player"
 * enters. The camera is looked up at each entry, and the values stay after the body leaves, until
 * something else writes them.
 */
#include "core/change_camera_height.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/follow_camera.h"

void ChangeCameraHeight::describe(eng::TypeBuilder& t) {
  t.field("followCameraObject", &ChangeCameraHeight::followCameraObject)
      .field("Distance", &ChangeCameraHeight::Distance)
      .field("Height", &ChangeCameraHeight::Height);
}

void ChangeCameraHeight::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  eng::SceneObject* rig = followCameraObject.get();
  auto* follow = rig ? rig->getComponent<eng::FollowCamera>() : nullptr;
  if (!follow) return;
  follow->distance = static_cast<float>(Distance);
  follow->height = static_cast<float>(Height);
}
