// Scenario text from arbitrary bytes, read with every verb the game registers: bad text is
// refused with its line and a message of bounded length, and what parses is well formed.
// Never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gametypes/register_game.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/registries.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scenario/scenario_verbs.h"

namespace {

const eng::ScenarioVerbs& gameVerbs() {
  static eng::ScenarioVerbs verbs;
  static const bool ready = [] {
    eng::Log::setEcho(false);
    eng::Registries r{eng::TypeRegistry::global(), verbs};
    registerGame(r);
    return true;
  }();
  (void)ready;
  return verbs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::ScenarioVerbs& verbs = gameVerbs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const eng::ScenarioScript s = eng::ScenarioScript::parse(text, "fuzz.scn", &verbs);
    int line = 0;
    for (const eng::ScenarioCommand& c : s.commands) {
      if (c.line <= line || c.verb.empty() || c.text.empty()) __builtin_trap();
      line = c.line;
    }
  } catch (const eng::ScenarioError& e) {
    // Refused with its line: expected for most inputs. A huge input never makes a huge message.
    if (e.line() < 1 || e.message().size() > 1000) __builtin_trap();
  }
  eng::Log::clear();
  return 0;
}
