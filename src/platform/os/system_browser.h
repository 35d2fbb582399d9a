#pragma once
// Opens an address in the desktop's web browser.
//
// Contract:
// - Only http and https addresses with a host are opened. Anything else (file:, javascript:,
//   addresses with spaces, quotes, backslashes, angle brackets, control or non-ASCII characters,
//   longer than 2048 bytes) is refused with a log line and nothing is run.
// - An accepted address is handed to the opener program ("browser.opener", default xdg-open) as
//   its one argument, with no shell in between (posix_spawnp). The children are reaped at the end
//   of frames.
// - "browser.recordOnly", or a runner set with setRunner(), keeps the opener from running: tests
//   and scenarios see the addresses in opened().
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace eng {

class Engine;

class SystemBrowser : public System {
 public:
  // Runs `program` with `url`; true when it started.
  using Runner = std::function<bool(const std::string& program, const std::string& url)>;

  explicit SystemBrowser(Engine& e);
  ~SystemBrowser() override;

  // True when the address was accepted and the opener started (or was recorded).
  bool open(std::string_view url);
  void setRunner(Runner r) { runner_ = std::move(r); }
  // Every accepted address, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

  // Why `url` is refused; empty when it may be opened.
  static std::string refusal(std::string_view url);

  void endOfFrame() override { reap(); }

 private:
  bool spawn(const std::string& program, const std::string& url);
  void reap();

  Runner runner_;
  std::vector<std::string> opened_;
  std::vector<int> children_;
};

}  // namespace eng
