#pragma once
// A hazard: a body tagged "Player" that enters its trigger volume or collides with it fails the
// level (GameManager.LevelFailed), once per touch. Without a game manager nothing happens.
//
// Hooks: onTriggerEnter, onCollisionEnter.
#include "platform/core/component.h"

class levelFailedOnCollision : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& c) override;

 private:
  void touched(const eng::SceneObject& by);
};
