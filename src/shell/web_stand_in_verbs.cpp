/*
 * Turns a scenario's web-standin command into calls on the run's WebStandIn, which it gets from
 * the engine as a system. Input it can't use ends in a ScenarioFault.
 */
#include "shell/web_stand_in_verbs.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"
#include "shell/web_stand_in.h"

namespace {

void standIn(eng::ScenarioContext& c) {
  const std::vector<std::string>& args = c.command().args;
  WebStandIn& web = c.engine().system<WebStandIn>();
  if (args[0] == "up" || args[0] == "down") {
    // Stray JSON is refused before the switch, so a faulty command leaves the up or down state as
    // it was.
    if (!c.command().json.empty())
      throw eng::ScenarioFault("web-standin " + args[0] + " takes nothing more");
    web.setUp(args[0] == "up");
    return;
  }
  if (args[0] != "game-data")
    throw eng::ScenarioFault("web-standin is up, down or game-data, not " + args[0]);
  const std::string& json = c.command().json;
  if (json.empty()) throw eng::ScenarioFault("web-standin game-data needs a JSON object");
  std::string fault;
  // Parsing takes no earlier data, so a second game-data command replaces the first and does not
  // add to it. On a fault the data served so far stays.
  std::optional<ServerGameData> d = parseServerGameData(json, fault);
  if (!d) throw eng::ScenarioFault("web-standin game-data: " + fault);
  web.setGameData(*d);
  c.trace("the stand-in serves " + toJson(*d));
}

}  // namespace

void registerWebStandInVerbs(eng::ScenarioVerbs& verbs) {
  verbs.addCommand("web-standin", "word json?", standIn);
}
