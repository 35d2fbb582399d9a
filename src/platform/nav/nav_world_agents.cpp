// Agents: each enabled NavMeshAgent near the mesh is one crowd agent; the crowd moves them and
// this file writes their objects back.
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {

// An object further than this across the ground from where the crowd last put it was moved by
// game code. Up and down the limit is wider: an agent on a free rigid body settles onto the floor
// by a few millimetres in each physics step (gravity, then the contact pushing back), and taking
// that for a move would place the agent anew every frame, from a standstill.
constexpr float kMovedByCode = 1e-3f;
constexpr float kMovedByCodeVertically = 0.25f;
// Below this speed an agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;
// Destinations closer than this to the one being walked to are the same destination.
constexpr float kSameDestination = 1e-3f;
constexpr int kMaxCorridorCorners = 512;

const dtCrowdAgent* crowdAgent(dtCrowd* crowd, int index) {
  if (!crowd || index < 0) return nullptr;
  const dtCrowdAgent* ag = crowd->getAgent(index);
  return ag && ag->active ? ag : nullptr;
}

Vec3 toVec(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}

std::string agentName(const NavMeshAgent& a) {
  return "NavMeshAgent on " + a.object().path();
}

}  // namespace

dtCrowdAgentParams NavWorld::agentParams(const NavMeshAgent& a, float maxSpeed) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.01f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

void NavWorld::placeAgent(NavMeshAgent& a) {
  const Vec3 pos = a.transform().position();
  a.lastPosition_ = pos;
  a.crowdFull_ = false;
  Vec3 onMesh;
  if (!nearest(pos - Vec3(0, a.baseOffset, 0), settings_.queryExtents, filter_, onMesh)) return;
  const float speed = a.speed;
  const dtCrowdAgentParams p = agentParams(a, speed);
  const int idx = crowd_->addAgent(&onMesh.x, &p);
  if (idx < 0) {
    a.crowdFull_ = true;
    return;
  }
  a.crowdIndex_ = idx;
  a.offMeshLogged_ = false;
  a.appliedSpeed_ = speed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  a.requestSent_ = false;
  a.transform().setPosition(onMesh + Vec3(0, a.baseOffset, 0));
  a.lastPosition_ = a.transform().position();
  if (a.hasDestination_) sendRequest(a);
}

// Said at the frame after a placement fails, not at the placement: a copy made with
// Engine::instantiate(original, position, rotation) is enabled where the original stands and only
// then moved, and the next frame places it where it was put.
void NavWorld::reportOffMesh(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 || a.offMeshLogged_ || state_ != NavMeshState::Ready) return;
  a.offMeshLogged_ = true;
  if (a.crowdFull_)
    Log::error(agentName(a) + ": the crowd is full (" + std::to_string(settings_.maxAgents) +
               " agents; raise maxAgents); it stays off the mesh");
  else
    Log::warning(agentName(a) + ": not on the navigation mesh at " +
                 navPointText(a.transform().position()) +
                 "; it stays there until moved near the mesh");
}

// An object that game code moved since the crowd last put it is placed anew where it is now.
void NavWorld::followCodeMove(NavMeshAgent& a) {
  const Vec3 moved = a.transform().position() - a.lastPosition_;
  if (glm::length(Vec3(moved.x, 0, moved.z)) <= kMovedByCode &&
      std::abs(moved.y) <= kMovedByCodeVertically)
    return;
  takeOffCrowd(a);
  a.offMeshLogged_ = false;
  placeAgent(a);
}

void NavWorld::takeOffCrowd(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.requestSent_ = false;
}

bool NavWorld::sendRequest(NavMeshAgent& a) {
  Vec3 onMesh;
  const dtPolyRef ref = nearest(a.destination_, settings_.queryExtents, filter_, onMesh);
  if (!ref) {
    refuse(a, "destination " + navPointText(a.destination_) + " is not on the navigation mesh");
    return false;
  }
  if (!crowd_->requestMoveTarget(a.crowdIndex_, ref, &onMesh.x)) return false;
  a.requestSent_ = true;
  a.refusalLogged_ = false;
  return true;
}

// A caller that chases something sets a destination every frame: one line per run of refusals.
void NavWorld::refuse(NavMeshAgent& a, const std::string& why) {
  a.hasDestination_ = false;
  a.requestSent_ = false;
  if (a.refusalLogged_) return;
  a.refusalLogged_ = true;
  Log::warning(agentName(a) + ": " + why);
}

bool NavWorld::agentSetDestination(NavMeshAgent& a, const Vec3& target) {
  if (a.slot_ < 0) {
    refuse(a, "SetDestination on a disabled agent is ignored");
    return false;
  }
  if (a.hasDestination_ && a.requestSent_ && a.crowdIndex_ >= 0 &&
      glm::distance(a.destination_, target) < kSameDestination)
    return true;  // already walking there: no new path
  a.destination_ = target;
  a.hasDestination_ = true;
  a.requestSent_ = false;
  if (state_ == NavMeshState::Building) return true;  // sent once the mesh is ready
  if (state_ == NavMeshState::Empty) {
    refuse(a, "SetDestination with no walkable geometry in the scene");
    return false;
  }
  followCodeMove(a);
  if (a.crowdIndex_ < 0) {
    reportOffMesh(a);
    refuse(a, "SetDestination while the agent is not on the navigation mesh");
    return false;
  }
  return sendRequest(a);
}

void NavWorld::agentResetPath(NavMeshAgent& a) {
  a.hasDestination_ = false;
  a.requestSent_ = false;
  if (a.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavWorld::agentWarp(NavMeshAgent& a, const Vec3& position) {
  a.transform().setPosition(position);
  a.lastPosition_ = a.transform().position();
  a.offMeshLogged_ = false;
  if (a.slot_ < 0) return false;
  if (state_ != NavMeshState::Ready) return state_ == NavMeshState::Building;
  takeOffCrowd(a);
  placeAgent(a);
  reportOffMesh(a);
  return a.crowdIndex_ >= 0;
}

// The top speed from which the agent can still halt at its stopping distance. The corners the
// crowd keeps are a lower bound of the distance left, enough to tell most frames that nothing
// needs braking without walking the whole path.
float NavWorld::brakingSpeed(const NavMeshAgent& a) const {
  const float top = std::max(a.speed, 0.0f);
  if (!(a.stoppingDistance > 0) || !agentHasPath(a)) return top;
  const float accel = std::max(a.acceleration, 0.01f);
  const float brake = top * top / (2 * accel);
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  float known = 0;
  Vec3 from = toVec(ag->npos);
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = toVec(&ag->cornerVerts[3 * i]);
    known += glm::distance(from, c);
    from = c;
  }
  if (known - a.stoppingDistance > brake) return top;
  const float left = agentRemainingDistance(a) - a.stoppingDistance;
  return left > 0 ? std::min(top, std::sqrt(2 * accel * left)) : 0;
}

// Brings a crowd agent in line with its component before the crowd moves: field changes, a stop,
// the stopping distance, a destination not sent yet.
void NavWorld::syncAgent(NavMeshAgent& a) {
  const float speed = a.isStopped_ ? 0 : brakingSpeed(a);
  if (speed != a.appliedSpeed_ || a.acceleration != a.appliedAcceleration_ ||
      a.radius != a.appliedRadius_ || a.height != a.appliedHeight_) {
    const dtCrowdAgentParams p = agentParams(a, speed);
    crowd_->updateAgentParameters(a.crowdIndex_, &p);
    a.appliedSpeed_ = speed;
    a.appliedAcceleration_ = a.acceleration;
    a.appliedRadius_ = a.radius;
    a.appliedHeight_ = a.height;
  }
  if (a.hasDestination_ && !a.requestSent_) sendRequest(a);
}

void NavWorld::moveAgents(float dt) {
  for (NavMeshAgent* a : agents_) {
    followCodeMove(*a);
    if (a->crowdIndex_ >= 0)
      syncAgent(*a);
    else
      reportOffMesh(*a);
  }
  if (!(dt > 0)) return;
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* ap : agents_) {
    NavMeshAgent& a = *ap;
    const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    Transform& t = a.transform();
    const Vec3 pos = toVec(ag->npos) + Vec3(0, a.baseOffset, 0);
    const Vec3 vel = toVec(ag->vel);
    if (a.updateRotation && vel.x * vel.x + vel.z * vel.z > kTurnSpeed * kTurnSpeed) {
      const Vec3 f = t.forward();
      const float current = std::atan2(f.x, f.z) * kRad2Deg;
      const float wanted = std::atan2(vel.x, vel.z) * kRad2Deg;
      const float turn = std::remainder(wanted - current, 360.0f);
      const float step = std::max(a.angularSpeed, 0.0f) * dt;
      const float heading = current + std::clamp(turn, -step, step);
      t.setPositionAndRotation(pos, eulerToQuat(Vec3(0, heading, 0)));
    } else {
      t.setPosition(pos);
    }
    a.lastPosition_ = t.position();
    // Once per run of unreachable destinations, until one is reached by a complete path.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan) {
      if (!ag->partial) {
        a.partialLogged_ = false;
      } else if (!a.partialLogged_) {
        a.partialLogged_ = true;
        Log::warning(agentName(a) + ": destination " + navPointText(a.destination_) +
                     " cannot be reached; walking to the nearest point");
      }
    }
  }
}

// ---- what agents report
// --------------------------------------------------------------------------

bool NavWorld::agentOnMesh(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavWorld::agentPathPending(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return false;
  if (!a.requestSent_) return state_ == NavMeshState::Building;
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  if (!ag) return false;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return !ag->targetReplan;
    default:
      return false;
  }
}

bool NavWorld::agentHasPath(const NavMeshAgent& a) const {
  if (!a.hasDestination_ || !a.requestSent_) return false;
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  if (!ag) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
         (ag->targetReplan && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
          ag->targetState != DT_CROWDAGENT_TARGET_NONE);
}

bool NavWorld::agentPartial(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  return ag && ag->partial;
}

int NavWorld::corridorCorners(const dtCrowdAgent& ag) const {
  const dtPathCorridor& c = ag.corridor;
  if (c.getPathCount() <= 0) return -1;
  scratch_.resize(kMaxCorridorCorners * 3);
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(),
                                              scratch_.data(), nullptr, nullptr, &n,
                                              kMaxCorridorCorners)))
    return -1;
  return n;
}

float NavWorld::agentRemainingDistance(const NavMeshAgent& a) const {
  if (!agentHasPath(a)) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  // The crowd keeps the next few corners; when they reach the end of the path they are the
  // whole of it, else walk the corridor.
  if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    float sum = glm::distance(toVec(ag->npos), toVec(ag->cornerVerts));
    for (int i = 1; i < ag->ncorners; ++i)
      sum += glm::distance(toVec(&ag->cornerVerts[3 * (i - 1)]), toVec(&ag->cornerVerts[3 * i]));
    return sum;
  }
  if (ag->ncorners == 0) return glm::distance(toVec(ag->npos), toVec(ag->corridor.getTarget()));
  const int n = corridorCorners(*ag);
  if (n < 0) return std::numeric_limits<float>::infinity();
  float sum = 0;
  for (int i = 1; i < n; ++i)
    sum += glm::distance(toVec(&scratch_[3 * static_cast<size_t>(i - 1)]),
                         toVec(&scratch_[3 * static_cast<size_t>(i)]));
  return sum;
}

Vec3 NavWorld::agentVelocity(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowdAgent(crowd_.get(), a.crowdIndex_);
  return ag ? toVec(ag->vel) : Vec3(0);
}

void NavWorld::agentPath(const NavMeshAgent& a, NavMeshPath& out) const {
  out.clear();
  if (!agentHasPath(a)) return;
  const int n = corridorCorners(*crowdAgent(crowd_.get(), a.crowdIndex_));
  for (int i = 0; i < n; ++i) out.corners.push_back(toVec(&scratch_[3 * static_cast<size_t>(i)]));
  if (n <= 0) return;
  out.status = agentPartial(a) ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

}  // namespace eng
