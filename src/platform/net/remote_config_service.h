#pragma once
// The remote-configuration client: defaults, fetch over HTTP ("remoteConfig.url"), activate, and
// values by key as strings.
//
// Contract:
// - The server's document is a JSON object of key to string value (other values are taken as
//   their JSON text). Fetching it happens off the main thread (WebClient); every call and every
//   task completion is on the main thread.
// - fetch(cacheExpirationMs) asks the server unless the values fetched last are younger than the
//   expiry (then it succeeds without a request); fetch() uses the minimum fetch interval as the
//   expiry. A fetch asked for while one is running joins it (the same task).
// - No network, a refused connection, a time-out, an HTTP error, a body that is empty or not such
//   an object (a NUL byte in it, or arrays and objects nested more than kMaxNesting deep, make
//   it not one): the fetch completes as failed and nothing fetched changes. A fetch never waits
//   longer than the fetch time-out.
// - activate() makes the values fetched last the active ones, at once (true when there were new
//   ones); getString(key) gives the active value, else the default, else "".
// - Values live in memory for the app run; the game keeps what it needs in its own store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/task.h"
#include "platform/core/system.h"

namespace eng {

class Engine;
class WebClient;

struct RemoteConfigSettings {
  // 0: the "remoteConfig.fetchTimeoutMs" setting (never "wait for ever").
  uint64_t fetchTimeoutMs = 0;
  uint64_t minimumFetchIntervalMs = 0;
};

enum class RemoteValueSource { Static, Default, Remote };
enum class RemoteFetchStatus { NoFetchYet, Pending, Success, Failure };

struct RemoteFetchInfo {
  RemoteFetchStatus lastStatus = RemoteFetchStatus::NoFetchYet;
  std::string lastError;
  double lastSuccessTime = -1;  // engine real time, seconds
  int serverRequests = 0;       // fetches that went to the server
};

class RemoteConfigService : public System {
 public:
  // Task error code of a document that is not a JSON object of values; transport failures carry
  // their WebError code.
  static constexpr int kBadDocument = 100;
  // How deep arrays and objects of a server document may nest: a document of values is one
  // level, a value that is itself a document a few more.
  static constexpr int kMaxNesting = 64;

  explicit RemoteConfigService(Engine& e);

  RemoteConfigSettings configSettings() const { return settings_; }
  Task<> setConfigSettings(RemoteConfigSettings s);
  Task<> setDefaults(std::map<std::string, std::string> defaults);
  Task<> fetch();
  Task<> fetch(uint64_t cacheExpirationMs);
  Task<bool> activate();

  std::string getString(std::string_view key) const;
  RemoteValueSource source(std::string_view key) const;
  RemoteFetchInfo info() const { return info_; }

  // The values of a server document, or nothing with the fault.
  static std::optional<std::map<std::string, std::string>> parseDocument(std::string_view body,
                                                                         std::string& fault);

 private:
  Task<> done();
  double now() const;

  Engine& engine_;
  WebClient& web_;
  MainThreadPoster poster_;
  RemoteConfigSettings settings_;
  std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
  bool fetchedPending_ = false;  // fetched values not yet activated
  std::optional<Task<>> running_;
  RemoteFetchInfo info_;
};

}  // namespace eng
