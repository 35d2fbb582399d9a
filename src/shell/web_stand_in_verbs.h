#pragma once
// The scenario verb of the network stand-in (web_stand_in.h):
//   web-standin up                  the check and the configuration answer (the first use makes
//                                   the stand-in: from then on the run has no other network)
//   web-standin down                every request is refused
//   web-standin game-data <json>    the game data served from now on: the members given over the
//                                   defaults ({"GameFlowType": 2})
namespace eng {
class ScenarioVerbs;
}

void registerWebStandInVerbs(eng::ScenarioVerbs& verbs);
