/*
 * Vets an address, records it and starts one program or browser tab for it. open() runs refusal()
 * first, so nothing past that point sees an unchecked address, then picks the runner, recording
 * only, or spawn(). Each process spawn() starts leaves its pid in children_, which reap() empties
 * as the processes end.
 */
#include "platform/os/system_browser.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_open.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/net/web_address.h"
#include "platform/settings/settings.h"

extern char** environ;

namespace eng {

namespace {

constexpr size_t kMaxLength = 2048;

// The address as a log can show it: unprintable bytes escaped, cut short.
std::string shown(std::string_view url) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Unsigned, so a byte of 0x80 or more can't become a negative index into hex. A newline (0x0a)
  // comes out as \x0a: high half 0, low half 10, which is 'a'.
  for (unsigned char c : url.substr(0, 200)) {
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

SystemBrowser::SystemBrowser(Engine&) {}

// One last pass that doesn't block: an opener still running is not waited for.
SystemBrowser::~SystemBrowser() {
  reap();
}

std::string SystemBrowser::refusal(std::string_view url) {
  if (url.empty()) return "no address";
  if (url.size() > kMaxLength) return "the address is longer than 2048 bytes";
  const size_t rest = webSchemeLength(url);
  if (rest == 0) return "only http and https addresses are opened";
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) return "the address holds a space, control or non-ASCII character";
    if (c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
      return "the address holds a quote, backslash or angle bracket";
  }
  const size_t hostEnd = url.find_first_of("/?#", rest);
  if (url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest)
          .empty())
    return "the address has no host";
  return {};
}

bool SystemBrowser::open(std::string_view url) {
  if (std::string why = refusal(url); !why.empty()) {
    Log::warning("browser: refused to open \"" + shown(url) + "\": " + why);
    return false;
  }
  const std::string address(url);
  const Settings& s = Settings::instance();
  const std::string program = s.getString("browser.opener");
  // Recorded before the launch, so an address stays in opened() even when its opener fails to
  // start.
  opened_.push_back(address);
  // A runner wins over browser.recordOnly and also gets an empty program name.
  if (runner_) return runner_(program, address);
  if (s.getBool("browser.recordOnly")) {
    Log::info("browser: recorded " + address);
    return true;
  }
  return spawn(program, address);
}

bool SystemBrowser::spawn(const std::string& program, const std::string& url) {
#ifdef __EMSCRIPTEN__
  // A page has no programs to run: the address opens in a tab of the browser it runs in.
  (void)program;
  return detail::openBrowserTab(url);
#else
  if (program.empty()) {
    Log::error("browser: no opener program (browser.opener)");
    return false;
  }
  // argv needs writable char pointers, hence the copies.
  std::string prog = program, arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from err, not errno.
  const int err = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::error("browser: cannot run " + program + ": " + std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  return true;
#endif
}

void SystemBrowser::reap() {
#ifndef __EMSCRIPTEN__
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // With WNOHANG a child still running gives 0 and stays listed. ECHILD means there is no such
    // child left to wait for, so its pid is dropped too.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
#endif
}

}  // namespace eng
