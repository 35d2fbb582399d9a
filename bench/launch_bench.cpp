// launch_bench: the wall time from starting the desktop game to what a player first meets, beside
// an empty window's first frame, in one run. Each run starts the `play` program afresh (offscreen,
// mute, the release build's own) with a script of play that waits for the moment and marks it
// (play --script --real-time: `until`, `mark`); the time runs from the start of the process to the
// mark's line on its output.
//   empty window  a scene with nothing in it: its first frame drawn and shown
//   consent       a first launch (no saved data): the consent prompt's YES shown, taking a tap;
//                 the network check answered by the local stand-in, as ./scripts/play.sh runs it
//   main menu     a returning player: the consent scene, the loading scene's 19 s sequence
//                 (kept as designed), the main menu's skip button (a later viewing skips at once)
//   launch_bench [--runs N]   (5 unless given)
// Each case reports the median and the fastest of its runs, and the median's ratio to the empty
// window's.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/saved_keys.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
};

// Starts `args` in `dir` with its output on a pipe; the standard error goes nowhere.
Child start(const std::vector<std::string>& args, const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Child c;
  if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  c.out = fds[0];
  return c;
}

// The next whole line of the child's output within the deadline, or nothing.
std::optional<std::string> readLine(int fd, std::string& pending, Clock::time_point deadline) {
  for (;;) {
    if (const size_t nl = pending.find('\n'); nl != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    pending.append(buf, static_cast<size_t>(n));
  }
}

void stop(Child& c) {
  if (c.out >= 0) close(c.out);
  if (c.pid > 0) {
    kill(c.pid, SIGTERM);
    waitpid(c.pid, nullptr, 0);
  }
  c = {};
}

// Seconds from the start of `play ...` to each of its lines "play: mark <name> ...", in order, or
// nothing when one did not come within two minutes. The program is left to end with its script.
std::optional<std::vector<double>> timeToMarks(const std::vector<std::string>& args,
                                               const std::string& dir,
                                               const std::vector<std::string>& marks) {
  const Clock::time_point t0 = Clock::now();
  Child c = start(args, dir);
  if (c.pid <= 0) return std::nullopt;
  std::string pending;
  std::vector<double> seconds;
  while (seconds.size() < marks.size()) {
    auto line = readLine(c.out, pending, t0 + std::chrono::minutes(2));
    if (!line) break;
    if (line->rfind("play: mark " + marks[seconds.size()] + " ", 0) == 0)
      seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (seconds.size() < marks.size()) return std::nullopt;
  return seconds;
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Figure {
  double median = 0, fastest = 0;
  int runs = 0;
};

Figure figure(std::vector<double> v) {
  Figure f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  f.median = v[v.size() / 2];
  f.fastest = v.front();
  f.runs = static_cast<int>(v.size());
  return f;
}

void print(const char* name, const Figure& f, const Figure* base) {
  if (f.runs == 0) {
    std::printf("%-34s no mark came\n", name);
    return;
  }
  std::printf("%-34s median %8.1f ms  fastest %8.1f ms  (%d runs)", name, f.median * 1e3,
              f.fastest * 1e3, f.runs);
  if (base && base->median > 0) std::printf("  %6.1fx the empty window", f.median / base->median);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  const std::string repo = DT_SOURCE_DIR, play = DT_PLAY_EXE, standin = DT_WEB_STANDIN_EXE;

  char pattern[] = "/tmp/launch-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path work = pattern;
  // An empty scene of its own build list, for the empty window.
  fs::create_directories(work / "empty");
  write(work / "empty" / "build.json", R"({"format": 1, "scenes": ["Empty"]})");
  write(work / "empty" / "Empty.json", R"({"format": 1, "objects": []})");
  write(work / "first-frame.play", "frames 1\nmark first-frame\n");
  write(work / "consent.play", "until /Canvas/Terms/Yes\nmark consent\n");
  // The loading scene's progress bar first, then the menu's skip button.
  write(work / "menu.play",
        "until /Canvas/Background/Progress\nmark loading\n"
        "until 3000 /Canvas/Intro Video/Skip\nmark menu\n");

  // The network the start-up asks, as play.sh stands it in; it goes with this program.
  Child web = start({standin, "--config", repo + "/config/remote_config.json", "--watch",
                     std::to_string(getpid())},
                    repo);
  std::string pending;
  std::string address;
  if (auto line = readLine(web.out, pending, Clock::now() + std::chrono::seconds(10)))
    if (line->rfind("listening on ", 0) == 0) address = line->substr(13);
  if (address.empty()) {
    std::fprintf(stderr, "launch_bench: the network stand-in did not start\n");
    stop(web);
    return 1;
  }

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto game = [&](const fs::path& data, std::vector<std::string> more) {
    // By the clock, as a player's frames are: a script's fixed 1/60 s frames would stretch the
    // loading scene's timed sequence over every frame slower than that.
    std::vector<std::string> args = {play,
                                     "--mute",
                                     "--real-time",
                                     "--set",
                                     "net.probeUrl=" + address + "/",
                                     "--set",
                                     "remoteConfig.url=" + address + "/config",
                                     "--set",
                                     "dataFolder=" + data.string(),
                                     "--out",
                                     (work / "out").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // A saved-data folder: empty for a first launch, or a returning player's.
  const auto dataFolder = [&](const char* name, bool returning) {
    const fs::path d = work / name;
    fs::remove_all(d);
    fs::create_directories(d);
    if (returning) {
      eng::PrefsStore store((d / "prefs.sqlite").string());
      eng::PrefsScope scope(store);
      for (const IntKey* k :
           {&SavedKeys::TermsShown, &SavedKeys::userConsent, &SavedKeys::FirstRun,
            &SavedKeys::maincutscenplay, &SavedKeys::MainMenuFTUCompleted, &SavedKeys::nameSet})
        k->set(1);
    }
    return d;
  };

  std::vector<double> empty, consent, menu, toLoading, loadingToMenu;
  std::printf("launch_bench: %d runs each, offscreen, %s\n", runs, play.c_str());
  for (int r = 0; r < runs; ++r) {
    // In turn, so a slower minute of the machine falls on every case alike.
    if (auto t = timeToMarks(game(dataFolder("data-empty", false),
                                  {"--scenes", (work / "empty").string(), "--scene", "Empty",
                                   "--script", (work / "first-frame.play").string()}),
                             repo, {"first-frame"}))
      empty.push_back(t->at(0));
    if (auto t =
            timeToMarks(game(dataFolder("data-first", false),
                             {"--scene", "Consent", "--script", (work / "consent.play").string()}),
                        repo, {"consent"}))
      consent.push_back(t->at(0));
    if (auto t =
            timeToMarks(game(dataFolder("data-returning", true),
                             {"--scene", "Consent", "--script", (work / "menu.play").string()}),
                        repo, {"loading", "menu"})) {
      toLoading.push_back(t->at(0));
      menu.push_back(t->at(1));
      loadingToMenu.push_back(t->at(1) - t->at(0));
    }
  }
  stop(web);
  fs::remove_all(work);

  const Figure base = figure(empty);
  print("empty window, first frame", base, nullptr);
  print("consent prompt, first launch", figure(consent), &base);
  print("main menu, returning player", figure(menu), &base);
  print("  of which: to the loading scene", figure(toLoading), &base);
  print("  of which: the loading scene", figure(loadingToMenu), nullptr);
  return empty.empty() || consent.empty() || menu.empty() ? 1 : 0;
}
