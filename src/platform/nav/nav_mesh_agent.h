#pragma once
// A walker on the navigation mesh: give it a destination and it walks there along the mesh,
// steering round other agents, and moves its object. The object's position is the agent's feet
// (plus baseOffset); its heading turns toward where it walks at angularSpeed when
// updateRotation is set.
//
// Enabling places the agent on the mesh at its object's position (the nearest point within the
// query extents, NavMeshBuildSettings); disabling takes it off and forgets its path. Moving the
// object from code warps the agent there (at the next frame, or at once when it is given a
// destination). An agent whose object is not near the mesh stays where it is, off the mesh
// (logged once, at the next frame), until it is moved near it. Agents move in the
// navigation service's step, before the components' onUpdate, by the frame's game time.
//
// Scene fields: speed (m/s, 3.5), angularSpeed (degrees/s, 120), acceleration (m/s², 8),
// stoppingDistance (m, 0: the agent slows to a halt at its destination), radius (0.5), height
// (2), baseOffset (0), updateRotation (true); all but baseOffset at least 0. Field changes apply
// at the next frame. State: isOnNavMesh, pathPending, hasPath, pathStatus (0 Complete, 1 Partial,
// 2 Invalid), remainingDistance, velocity, isStopped.
// Operations: SetDestination(Vec3), Warp(Vec3), Stop(), Resume(), ResetPath().
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/nav/nav_mesh_path.h"

namespace eng {

class NavMeshAgent : public Component {
 public:
  static void describe(TypeBuilder& t);

  float speed = 3.5f;
  float angularSpeed = 120;
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  bool updateRotation = true;

  // Walks to the mesh point nearest `target`. False, with a log line, when the agent is disabled
  // or off the mesh, the scene has no walkable geometry, or the target is farther from the mesh
  // than the query extents. An unreachable target is accepted and walked toward as near as the
  // mesh allows (pathStatus Partial, logged). While the mesh is being built the destination waits
  // (pathPending) and true is answered. A caller may set the same or a moving destination every
  // frame: an unchanged one is not planned again, and refusals log once until one succeeds.
  bool setDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  // Forgets the destination and path; the agent slows to a halt.
  void resetPath();
  // Moves the agent to the mesh point nearest `position`, keeping its destination. False when
  // the point is not near the mesh (the agent is then off the mesh there) or the agent is
  // disabled (its object is moved all the same). While the mesh is being built the object is
  // moved, true is answered, and the agent is placed there once the mesh is ready.
  bool warp(const Vec3& position);

  // A stopped agent keeps its path and slows to a halt; resume walks it on.
  void stop() { isStopped_ = true; }
  void resume() { isStopped_ = false; }
  bool isStopped() const { return isStopped_; }
  void setIsStopped(bool on) { isStopped_ = on; }

  bool isOnNavMesh() const;
  // A destination was set and no path has been found for it yet.
  bool pathPending() const;
  // A path to the current destination (complete or partial) is being walked or was walked.
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path, from the agent to the end of it: 0 at the end, infinity without a path.
  float remainingDistance() const;
  Vec3 velocity() const;
  // The corners from the agent to the end of its path (Invalid and empty without one).
  void currentPath(NavMeshPath& out) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavWorld;
  void setDestinationByName(Vec3 target) { setDestination(target); }
  void warpByName(Vec3 position) { warp(position); }

  Vec3 destination_{0};
  bool hasDestination_ = false;
  bool isStopped_ = false;
  // Navigation world's bookkeeping, kept here so the world needs no map from agents.
  int slot_ = -1;             // place in the world's agent list while enabled
  int crowdIndex_ = -1;       // the crowd's agent, or -1 while off the mesh
  bool requestSent_ = false;  // the destination has been handed to the crowd
  bool partialLogged_ = false;
  bool refusalLogged_ = false;
  bool offMeshLogged_ = false;
  bool crowdFull_ = false;  // the last placement found no free crowd slot
  Vec3 lastPosition_{0};    // where the world last put (or tried to put) the object
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace eng
