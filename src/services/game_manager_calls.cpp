/*
 * Walks the active objects and calls the operation on the first enabled GameManager, matching the
 * type by its exact registered name. The search ends there even when that component lacks the
 * operation, so a second GameManager is not tried.
 */
#include "services/game_manager_calls.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

bool callGameManager(eng::Engine& e, eng::Name op) {
  for (eng::SceneObject* o : e.allObjects(/*includeInactive=*/false)) {
    for (eng::Component* c : o->components()) {
      if (!c->isActiveAndEnabled() || c->type().name() != "GameManager") continue;
      const eng::OpInfo* info = c->type().findOp(op, nullptr);
      if (!info) {
        eng::Log::warning("GameManager has no operation " + op.str());
        return false;
      }
      info->call(c, nullptr);
      return true;
    }
  }
  eng::Log::warning("no GameManager in the running scenes for " + op.str());
  return false;
}
