#include "util/event_manager_singleton.h"

// The hub's events are static: nothing of it is configured per scene or called by name.
void EventManagerSingleton::describe(eng::TypeBuilder&) {}
