/*
 * Answers the engine's web requests from memory: the constructor installs a transport that matches
 * each URL against two settings, and configDocument builds the configuration reply from the
 * current game data. The transport captures this object, so it must stay at its address while
 * requests can arrive.
 */
#include "shell/web_stand_in.h"

#include "platform/core/engine.h"
#include "platform/net/web_client.h"
#include "platform/settings/settings.h"

WebStandIn::WebStandIn(eng::Engine& e) {
  e.system<eng::WebClient>().setTransport(
      [this](const std::string& url, const eng::WebGetOptions&) {
        const eng::Settings& s = eng::Settings::instance();
        eng::WebResult r;
        if (up_ && url == s.getString("net.probeUrl")) {
          r.response = {200, "ok"};
        } else if (up_ && url == s.getString("remoteConfig.url")) {
          r.response = {200, configDocument(data_)};
        } else {
          // Refusals return here, before the counter, so requestsAnswered() counts only the 200
          // replies.
          r.error = eng::WebError::ConnectionFailed;
          r.message = "connection refused: " + url;
          return r;
        }
        ++answered_;
        return r;
      });
}

std::string WebStandIn::configDocument(const ServerGameData& d) {
  // The game data's text has no backslashes or control characters, only quotes to escape.
  std::string quoted;
  // The game data travels as a JSON string inside JSON, so the key "GameFlowType" goes out as
  // \"GameFlowType\".
  for (char c : toJson(d)) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return "{\"NimbrelConfigData\": \"" + quoted + "\"}";
}
