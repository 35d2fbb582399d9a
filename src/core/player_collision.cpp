/*
 * Opens a timed window at creation and lets a sequence close it.
 */
#include "core/player_collision.h"

void PlayerCollision::describe(eng::TypeBuilder& t) {
  t.field("maxCollisionCount", &PlayerCollision::maxCollisionCount)
      .state("CanCollid", &PlayerCollision::CanCollid)
      .state("collisionCount", &PlayerCollision::collisionCount);
}

void PlayerCollision::onCreate() {
  instance = this;
  CanCollid = true;
}

void PlayerCollision::onStart() {
  startSequence(closeWindow());
}

eng::Sequence<> PlayerCollision::closeWindow() {
  // The wait counts from onStart, not from onCreate, so the flag also stays true for any time
  // between the two.
  co_await eng::wait::seconds(3);
  CanCollid = false;
}
