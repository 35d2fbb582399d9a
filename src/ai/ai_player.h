#pragma once
// Who "the player" is for the town's people and traffic, and the draws they make.
//
// The player is what the scene's game manager says the player controls now (GameManager's
// ActivePlayer: the character on foot, the vehicle while it is driven); none without a game
// manager, and then nobody stops or flees for anyone. A body is the player's when it is tagged
// "Player" (the character) or is that object: the player's vehicles are tagged "Vehicle" in this
// game (the quests' destinations and the fuel stations know them by it), so the vehicle being
// driven counts by being the ActivePlayer, and a parked one nobody drives does not.
//
// The people and the traffic draw from random streams of their own (eng::randomStream): they
// draw every frame, and the quests' draws (which informant spot, which reward) stay what they
// were whatever the town's population. Each district (a population spawner, by its object's
// path) has a stream of its own, shared by what it makes, so one district's people and cars draw
// the same whatever the others do; people and cars no spawner made share the town's stream.
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace eng {
class SceneObject;
class Collider;
}  // namespace eng

// The object the player controls now, or none.
eng::SceneObject* aiPlayer();
// Whether the player controls `body` (the object a collider moves with: Collider::bodyObject).
bool isPlayerBody(const eng::SceneObject& body);
// A solid collider of the player's (a trigger of the player's, such as a door handle, is not).
bool isPlayerCollider(const eng::Collider& c);
// The distance from the player to `p`; infinity without a player.
float distanceToPlayer(const eng::Vec3& p);
// The stream of the district that made `o` (its LifeParent's spawner, on it or a parent): the
// number aiRandom takes; 0, the town's, for what no spawner made.
uint64_t aiStreamOf(const eng::SceneObject& o);
// The stream of a district of this path.
uint64_t aiStreamNamed(const eng::SceneObject& spawner);
// A stream of draws: the town's (0) or a district's.
eng::Random& aiRandom(uint64_t stream = 0);
