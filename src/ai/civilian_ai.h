#pragma once
// A nav-mesh civilian: walks to its Destination on the navigation mesh (its navigator hands it
// waypoints), waits while the player stands beside it, and falls as a ragdoll when the player's
// vehicle hits it, getting up again WakeUpTime seconds after the contact has ended.
//
// Each frame, standing exactly on Destination is arrived; otherwise, unless held (HurdleAhead):
// farther than
// StopDistance (measured flat) the agent is sent there and ReachedDestination is cleared; closer,
// ReachedDestination is set. While it lies hit and nothing of the player's touches it any more,
// GetUpFromHit is due WakeUpTime seconds later (one call pending at a time).
//   - The player's first solid collider in its trigger (the sphere round it): HurdleAhead, "Idle",
//     the agent off; the last one gone: HurdleAhead cleared, "Walk", the agent on.
//   - Any collision logs "COLLISION DETECTED"; one with the player's (ai_player.h) knocks it down
//     (ToggleHit): the ragdoll takes the character's pose (CopyTransformData), the sphere goes
//     off, the body falls free (not kinematic), the agent goes off, CharacterModel hides and
//     RagDoll shows, Hit is set. StillCollision holds while the player's contact lasts.
//   - GetUpFromHit: nothing while the player still touches it; otherwise the ragdoll hides, the
//     civilian stands up where the ragdoll lies (upright, facing as it did), its colliders and
//     agent come back, CharacterModel shows, the body is kinematic again, the animator runs, and
//     Hit is cleared.
//   - CopyTransformData(source, destination): the destination's children take the world position
//     and rotation of the source's children of the same index; with different numbers of children
//     "-RAGDOLL AND CHARACTER BONES NUMBER MISMATCH-" is logged as an error and nothing moves.
//
// Scene fields: AnimationController (none: the animator on this object), StopDistance (1),
// RotationSpeed (120), AggressiveBehaviour (kept, not read), CharacterModel, RagDoll, WakeUpTime
// (3). State: AIAgent (taken when created), Destination, ReachedDestination, HurdleAhead,
// StillCollision, Hit. Operations: SetDestination(Vec3), ToggleHit, GetUpFromHit.
// Hooks: onCreate, onUpdate, onTriggerEnter, onTriggerExit, onCollisionEnter, onCollisionStay,
// onCollisionExit.
#include "ai/player_contacts.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/animator.h"
#include "platform/nav/nav_mesh_agent.h"

class CivilianAI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::NavMeshAgent> AIAgent;
  eng::Vec3 Destination{0};
  bool ReachedDestination = false;
  eng::Ref<eng::Animator> AnimationController;
  float StopDistance = 1;
  float RotationSpeed = 120;
  bool HurdleAhead = false;
  bool AggressiveBehaviour = false;
  eng::ObjectRef CharacterModel, RagDoll;
  bool StillCollision = false;
  bool Hit = false;
  float WakeUpTime = 3;

  void SetDestination(eng::Vec3 d);
  void ToggleHit();
  void GetUpFromHit();
  // The velocity is not used; it is kept in the signature the ragdoll code was written with.
  static void CopyTransformData(const eng::SceneObject& source, eng::SceneObject& destination,
                                const eng::Vec3& velocity);
  // Standing and walking, whatever state it was in (the civilian's health reset of a pooled one).
  void standUp();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onCollisionStay(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;

 private:
  void trigger(const char* name);
  void setAgent(bool on);
  void setColliders(bool on);

  PlayerContacts near_;
};
