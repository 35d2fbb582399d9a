/*
 * Loads a scene as a coroutine that shows the panel first, suspends on the load and then acts on
 * its result.
 */
#include "base/scene_load.h"

#include <memory>

#include "base/show_object.h"
#include "platform/core/async_load.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

// The strings come by value because the warning reads them after the suspension, when a caller's
// temporaries are gone.
eng::Sequence<> loadBehindPanel(eng::Engine& e, std::string scene, eng::ObjectRef panel,
                                std::string who) {
  showObject(panel, true);
  std::shared_ptr<eng::AsyncLoad> load = e.loadSceneAsync(scene);
  co_await load;
  if (!load->failed) co_return;
  showObject(panel, false);
  eng::Log::warning(who + ": " + scene + " could not be loaded; the game stays where it is (" +
                    load->error + ")");
}
