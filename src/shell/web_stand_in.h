#pragma once
// The network as a scenario meets it: a stand-in for the two addresses the start-up asks, the
// network check ("net.probeUrl", answered "ok") and the remote configuration
// ("remoteConfig.url", answered with the document {"NimbrelConfigData": "<the game data>"}),
// the same answers ./scripts/play.sh's local stand-in gives. Any other address is refused. Down,
// it refuses everything, as a machine with no network does.
//
// An engine system of the run (engine.system<WebStandIn>()): made, it answers the engine's web
// requests in place of the network (WebClient::setTransport). The addresses are read at each
// request, so a scenario's `settings` may move them.
#include <string>

#include "platform/core/system.h"
#include "services/server_game_data.h"

namespace eng {
class Engine;
}

class WebStandIn : public eng::System {
 public:
  explicit WebStandIn(eng::Engine& e);

  void setUp(bool up) { up_ = up; }
  bool up() const { return up_; }
  // The game data served from now on.
  void setGameData(const ServerGameData& d) { data_ = d; }
  const ServerGameData& gameData() const { return data_; }
  int requestsAnswered() const { return answered_; }

  // The remote configuration document for `d`.
  static std::string configDocument(const ServerGameData& d);

 private:
  bool up_ = true;
  ServerGameData data_;
  int answered_ = 0;
};
