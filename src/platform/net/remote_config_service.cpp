/*
 * Keeps three sets of values: defaults, those fetched last and the active ones. A fetch goes
 * through the web client, and its completion parses the body and replaces the fetched set, which
 * lookups do not see until activate() copies it over the active one. Lookups try the active set
 * first and then the defaults. A failed fetch changes only the status information, so values from
 * an earlier fetch can still be activated.
 */
#include "platform/net/remote_config_service.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/net/web_client.h"
#include "platform/settings/settings.h"

namespace eng {

RemoteConfigService::RemoteConfigService(Engine& e)
    : engine_(e), web_(e.system<WebClient>()), poster_(e.system<MainThreadDispatcher>().poster()) {
  const Settings& s = Settings::instance();
  settings_.fetchTimeoutMs = static_cast<uint64_t>(s.getInt("remoteConfig.fetchTimeoutMs"));
  settings_.minimumFetchIntervalMs =
      static_cast<uint64_t>(s.getInt("remoteConfig.minimumFetchIntervalMs"));
}

double RemoteConfigService::now() const {
  return engine_.time().unscaledTime();
}

// A task that has already succeeded, for calls that finish their work at once but share the
// asynchronous interface.
Task<> RemoteConfigService::done() {
  Promise<> p(poster_);
  p.succeed();
  return p.task();
}

Task<> RemoteConfigService::setConfigSettings(RemoteConfigSettings s) {
  settings_ = s;
  return done();
}

Task<> RemoteConfigService::setDefaults(std::map<std::string, std::string> defaults) {
  defaults_.clear();
  // The member map has a different comparator, which allows lookup by string_view, so the entries
  // are carried over one by one. Keys are const in a map and get copied; values are moved.
  for (auto& [k, v] : defaults) defaults_.emplace(k, std::move(v));
  return done();
}

Task<> RemoteConfigService::fetch() {
  return fetch(settings_.minimumFetchIntervalMs);
}

Task<> RemoteConfigService::fetch(uint64_t cacheExpirationMs) {
  // A joined fetch keeps the terms of the first one: the expiry passed here is not looked at.
  if (running_ && !running_->isCompleted()) return *running_;
  // Times are in seconds, the expiry in milliseconds: 40 s after a success, an expiry of 60000
  // gives 40000 < 60000 and no request. An expiry of 0 always asks the server, and a negative
  // lastSuccessTime means no fetch has succeeded yet.
  if (info_.lastSuccessTime >= 0 &&
      (now() - info_.lastSuccessTime) * 1000.0 < static_cast<double>(cacheExpirationMs)) {
    info_.lastStatus = RemoteFetchStatus::Success;
    return done();
  }
  const std::string url = Settings::instance().getString("remoteConfig.url");
  uint64_t timeout = settings_.fetchTimeoutMs;
  if (timeout == 0)
    timeout = static_cast<uint64_t>(Settings::instance().getInt("remoteConfig.fetchTimeoutMs"));
  WebGetOptions options;
  // Capped before the cast: a value too large for int could turn negative, and the web client
  // replaces time-outs of zero or less with its own setting.
  options.timeoutMs =
      static_cast<int>(std::min<uint64_t>(timeout, std::numeric_limits<int>::max()));

  Promise<> promise(poster_);
  info_.lastStatus = RemoteFetchStatus::Pending;
  ++info_.serverRequests;
  // The client lives with the engine, as the web client does: `this` outlives the request's
  // completion, which only ever runs in this engine's frames.
  web_.get(url, options).then([this, promise](const Task<WebResponse>& t) mutable {
    std::string fault;
    std::optional<std::map<std::string, std::string>> values;
    int code = t.errorCode();
    if (t.succeeded()) {
      values = parseDocument(t.result().body, fault);
      // Only used when parsing gave no values; otherwise the promise succeeds below and the code
      // is dropped.
      code = kBadDocument;
    } else {
      fault = t.error();
    }
    if (!values) {
      info_.lastStatus = RemoteFetchStatus::Failure;
      info_.lastError = fault;
      Log::warning("remote config: fetch failed: " + fault);
      promise.fail(code, fault);
      return;
    }
    fetched_.clear();
    for (auto& [k, v] : *values) fetched_.emplace(k, std::move(v));
    fetchedPending_ = true;
    info_.lastStatus = RemoteFetchStatus::Success;
    info_.lastError.clear();
    info_.lastSuccessTime = now();
    promise.succeed();
  });
  // Kept after completion as well; the isCompleted() test above decides whether a later call joins
  // it.
  running_ = promise.task();
  return *running_;
}

// The result tells whether a fetch has succeeded since the last activation, not whether any value
// differs. A second call in a row gives false.
Task<bool> RemoteConfigService::activate() {
  const bool changed = fetchedPending_;
  if (fetchedPending_) {
    active_ = fetched_;
    fetchedPending_ = false;
  }
  Promise<bool> p(poster_);
  p.succeed(changed);
  return p.task();
}

// A key that is present wins even with an empty value, so an empty active value hides the default.
// source() tells that case from a missing key.
std::string RemoteConfigService::getString(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

RemoteValueSource RemoteConfigService::source(std::string_view key) const {
  if (active_.find(key) != active_.end()) return RemoteValueSource::Remote;
  if (defaults_.find(key) != defaults_.end()) return RemoteValueSource::Default;
  return RemoteValueSource::Static;
}

std::optional<std::map<std::string, std::string>> RemoteConfigService::parseDocument(
    std::string_view body, std::string& fault) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    fault = "the server sent an empty body";
    return std::nullopt;
  }
  // Values that are not strings are turned back into text by the library's writer, which
  // recurses once a level: the nesting is held down before anything is parsed. The body itself
  // is already capped by the web client.
  if (const auto f = checkJsonText(body, {kMaxNesting, body.size()})) {
    fault =
        "the server's document is refused at " + TextPlaces(body).at(f->offset) + ": " + f->fault;
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    fault = "the server's document is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    fault = "the server's document is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> out;
  // Strings are taken without their quotes; others become compact JSON text, so 5 gives "5" and
  // [1, 2] gives "[1,2]". The replace handler keeps invalid UTF-8 from making dump() throw.
  for (const auto& [key, value] : doc.items())
    out[key] = value.is_string()
                   ? value.get<std::string>()
                   : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return out;
}

}  // namespace eng
