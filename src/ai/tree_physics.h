#pragma once
// A tree the player can knock down: it stands asleep until the player's body first hits it, lies
// where it fell for 3 s, then vanishes (InactiveTree: its box collider and mesh renderer off,
// Hit), and stands again where it grew once the player is more than CullDistance from there
// (ReactivateTree: the first position and rotation, collider and renderer on, asleep, Once and
// Hit cleared), out of the player's sight.
// Scene fields: CullDistance (99). State: Once, Hit, OriginalPosition, OriginalRotation, RBody.
// Operations: InactiveTree, ReactivateTree. Hooks: onCreate, onStart, onUpdate, onCollisionEnter.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"

class TreePhysics : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kLieFor = 3;

  bool Once = false, Hit = false;
  eng::Vec3 OriginalPosition{0};
  eng::Quat OriginalRotation{1, 0, 0, 0};
  float CullDistance = 99;
  eng::Ref<eng::Rigidbody> RBody;

  void InactiveTree();
  void ReactivateTree();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onCollisionEnter(const eng::Collision& c) override;

 private:
  void show(bool on);
};
