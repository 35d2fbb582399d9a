// kill_trials: plays the game headless on one data folder, kills it with SIGKILL at a random
// moment, starts it again, and checks what it kept (docs/kill-trials.md). `kill_trials --help`
// lists the options. Exit status: 0 when every trial kept everything, 1 at the first that did
// not (its trial, seed and folder are printed), 2 for a usage error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gametypes/register_game.h"
#include "garage/save_data_file.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/files/atomic_file.h"
#include "platform/prefs/prefs_store.h"
#include "platform/registries.h"
#include "platform/replay/digest.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: kill_trials [options]\n"
    "Plays the game headless on one data folder, kills it (SIGKILL) at a random moment, starts\n"
    "it again and checks that the saved keys and stats.dat are whole and hold every change the\n"
    "game was told was written (docs/kill-trials.md).\n"
    "\n"
    "  --trials N      how many kills (default 20)\n"
    "  --seed S        the seed of the kill moments and of where each run starts (default 1)\n"
    "  --max-ms M      a kill comes 0 to M milliseconds after the start (default 4000)\n"
    "  --folder DIR    the data folder (default: a new temporary one, removed when all passed)\n"
    "  --scenes DIR    the scenes folder (default: scenes)\n"
    "  --play FILE     a scenario the game plays, repeatable (default: a set of scenarios that\n"
    "                  save coins, levels, vehicles, the character and the garages)\n"
    "  --full-disk B   the game may write files of at most B bytes (RLIMIT_FSIZE): a disk that\n"
    "                  fills; it must keep running and lose nothing it acknowledged\n"
    "  --help, -h      print this help and exit\n"
    "Run from the repository root.\n";

const std::vector<std::string> kDefaultPlay = {
    "tests/scenarios/services/saved_garages.scn", "tests/scenarios/parking/first_level.scn",
    "tests/scenarios/garage/showroom.scn",        "tests/scenarios/character/dress_up.scn",
    "tests/scenarios/garage/vehicle_select.scn",  "tests/scenarios/quests/road_of_one_quest.scn"};

// Turns a value into text that the child's reports and the parent's check both use, so comparing
// strings compares values. The type is part of the text: the int 1 and the float 1 differ, and a
// stored string "(none)" does not look like a missing key.
std::string valueText(const eng::PrefsStore::Value* v) {
  if (!v) return "(none)";
  if (const int32_t* i = std::get_if<int32_t>(v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(v)) {
    char b[32];
    // Nine significant digits are enough to tell any two different floats apart.
    std::snprintf(b, sizeof b, "float %.9g", static_cast<double>(*f));
    return b;
  }
  // The replace handler keeps dump from throwing on bytes that are not valid UTF-8.
  return "string " + nlohmann::json(std::get<std::string>(*v))
                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void sendLine(int fd, const nlohmann::json& j) {
  // One report is one line: dump without indentation breaks no lines and escapes newlines inside
  // strings, so the parent can split at each newline.
  std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    // Interrupted before anything was written, so the same bytes are tried again.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) _exit(3);  // the parent is gone
    // A pipe may take only part of the line; the loop goes on with the rest.
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// The game, told to say every write before it starts and once it is on the disk.
[[noreturn]] void child(const std::string& folder, const std::string& scenes,
                        const std::vector<std::string>& play, size_t start, int fd,
                        long fileLimit) {
  eng::Log::setEcho(false);
  if (fileLimit > 0) {
    // A write past the limit fails (EFBIG) instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both set, in the child alone. The limit applies to files and not to
    // pipes, so the reports to the parent still get through.
    const rlimit r{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  eng::Settings& settings = eng::Settings::instance();
  settings.set("dataFolder", folder);
  eng::setAtomicWriteObserver(
      [fd](const std::string& path, std::span<const uint8_t> bytes, bool done) {
        // Other files written through the same function are not reported; saved keys have their
        // own observer below.
        if (fs::path(path).filename() != "stats.dat") return;
        // T is sent before the write and A after it. A digest keeps the line short whatever the
        // size of the save.
        sendLine(fd, {{"file", done ? "A" : "T"},
                      {"digest", eng::Digest::of(std::string_view(
                                     reinterpret_cast<const char*>(bytes.data()), bytes.size()))}});
      });
  static eng::ScenarioVerbs verbs;
  eng::Registries registries{eng::TypeRegistry::global(), verbs};
  registerGame(registries);
  eng::ScenarioOptions options;
  options.scenesFolder = scenes;
  options.verbs = &verbs;
  // The observer is set on the store of the run being prepared, so each scenario's key writes are
  // reported.
  options.prepare = [fd](eng::Engine&, eng::PrefsStore& prefs) {
    prefs.setWriteObserver([fd](std::string_view key, const eng::PrefsStore::Value* v, bool done) {
      sendLine(fd, {{"key", std::string(key)}, {"value", valueText(v)}, {"w", done ? "A" : "T"}});
    });
  };
  eng::ScenarioRunner runner(options);
  // Goes round the list without end, ignoring the results: with 6 scenarios and start 4 it plays
  // 4, 5, 0, 1 and so on. The run is meant to end by the parent's kill.
  for (size_t i = start;; ++i) runner.runFile(play[i % play.size()]);
}

// What the game said it wrote, and what it was writing when it died.
struct Model {
  std::map<std::string, std::string> acked;    // key -> value text; "(none)" when deleted
  std::map<std::string, std::string> pending;  // a write started and not yet on the disk
  // Digests of stats.dat, empty as long as no such save has been reported or found.
  std::optional<uint64_t> fileAcked, filePending;
  // Totals over all trials, as one Model lives through the whole run; they serve the closing line.
  long writes = 0, fileWrites = 0;

  // Takes one report in the order it was sent. A T makes a value possible on the disk, and the A
  // that follows makes it required and drops the pending one.
  void take(const nlohmann::json& j) {
    if (j.contains("file")) {
      const uint64_t d = j["digest"].get<uint64_t>();
      if (j["file"] == "T") {
        filePending = d;
      } else {
        fileAcked = d;
        filePending.reset();
        ++fileWrites;
      }
      return;
    }
    const std::string key = j["key"], value = j["value"], w = j["w"];
    if (key.empty()) {  // every key deleted
      if (w == "A") {
        // Known keys are kept with "(none)" instead of being erased, so check still looks at them
        // and notices one that comes back.
        for (auto& [k, v] : acked) v = "(none)";
        pending.clear();
        ++writes;
      }
      return;
    }
    if (w == "T") {
      // A later T for the same key replaces the earlier one, so one pending value is held per key.
      pending[key] = value;
    } else {
      acked[key] = value;
      pending.erase(key);
      ++writes;
    }
  }
};

// Kills the run after `ms` milliseconds, taking every line it wrote before it died. A run that
// ended before the kill is a fault: the game does not stop by itself.
std::string runAndKill(pid_t pid, int fd, int ms, Model& m) {
  std::string buffer;
  // The steady clock keeps the moment of the kill apart from changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Reads one chunk at most and returns false on a timeout, an error or the end of the pipe, so it
  // serves both for waiting and for emptying.
  auto drain = [&](int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char b[65536];
    const ssize_t n = ::read(fd, b, sizeof b);
    if (n <= 0) return false;
    buffer.append(b, static_cast<size_t>(n));
    return true;
  };
  // Reading goes on during the whole wait; otherwise a full pipe would block the game inside a
  // report and hold up its writes.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    drain(static_cast<int>(left));
  }
  int status = 0;
  std::string fault;
  // WNOHANG gives 0 while the game still runs. If it gives the pid, the process has ended by
  // itself and is already reaped, so there is nothing left to kill.
  if (::waitpid(pid, &status, WNOHANG) == pid) {
    fault = WIFSIGNALED(status)
                ? "  the game died of signal " + std::to_string(WTERMSIG(status)) +
                      " before it was killed\n"
                : "  the game exited (status " + std::to_string(WEXITSTATUS(status)) +
                      ") before it was killed\n";
  } else {
    ::kill(pid, SIGKILL);
    // Waits until the process is really gone, so no report can come after the last drain below and
    // no write can still be under way when the folder is checked.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // What the game wrote before its death stays in the pipe and is collected here.
  while (drain(0)) {
  }
  // A line cut by the kill was never whole: the write it told of had not started.
  size_t at = 0;
  // Only text up to a newline is parsed: from "a\nb\nc" the lines a and b are taken and c is left
  // out.
  for (size_t nl; (nl = buffer.find('\n', at)) != std::string::npos; at = nl + 1)
    m.take(nlohmann::json::parse(buffer.substr(at, nl - at)));
  return fault;
}

// The checks after a kill, as the restarted game finds the folder; empty when all hold.
std::string check(const std::string& folder, Model& m) {
  // Collects all faults instead of stopping at the first, and leaves the model set to what the
  // folder now holds, ready for the next trial.
  std::string faults;
  {
    // Opens the file with the game's own store class, so it is loaded as a restart would load it.
    // The inner block closes the store before stats.dat is looked at.
    eng::PrefsStore store((fs::path(folder) / eng::PrefsStore::kFileName).string());
    if (!store.quarantinedFile().empty())
      faults += "  the saved keys' file was found broken and moved aside to " +
                store.quarantinedFile() + "\n";
    if (!store.persistent()) faults += "  the saved keys' file could not be opened for writing\n";
    std::map<std::string, std::string> found;
    for (const auto& [k, v] : store.values()) found[k] = valueText(&v);
    // The union of both maps, so a key whose very first write was cut short is checked as well.
    // The bool carries no meaning.
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : m.acked) keys[k] = true;
    for (const auto& [k, v] : m.pending) keys[k] = true;
    for (const auto& [k, unused] : keys) {
      const auto f = found.find(k);
      const std::string now = f == found.end() ? "(none)" : f->second;
      const auto a = m.acked.find(k);
      const auto p = m.pending.find(k);
      const std::string was = a == m.acked.end() ? "(none)" : a->second;
      // A key may hold its acknowledged value or the one being written. With "int 5" acknowledged
      // and "int 6" pending, 5 and 6 both pass, while 7 or a missing key is a fault.
      if (now != was && (p == m.pending.end() || now != p->second))
        faults += "  saved key \"" + k + "\" is " + now + ", but " + was +
                  " was written and acknowledged" +
                  (p != m.pending.end() ? " (and " + p->second + " was being written)" : "") + "\n";
    }
    // The restarted game goes on from what the folder holds.
    m.acked = found;
    // Settled by now: if the pending value reached the disk, it is part of found and has become
    // the acknowledged one.
    m.pending.clear();
  }
  const std::string stats = (fs::path(folder) / "stats.dat").string();
  std::string error;
  // Reads at most 64 MiB, which is 67108864 bytes.
  const std::optional<std::vector<uint8_t>> bytes = eng::readWholeFile(stats, 64u << 20, &error);
  if (!bytes) {
    if (!error.empty()) faults += "  stats.dat cannot be read: " + error + "\n";
    // A missing file is fine as long as no save of it was ever acknowledged.
    if (m.fileAcked) faults += "  stats.dat is gone, but a save of it was acknowledged\n";
  } else {
    const uint64_t d = eng::Digest::of(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    try {
      // Called only for its exception; the decoded data is dropped.
      decodeSaveData(*bytes);
    } catch (const std::exception& x) {
      faults += std::string("  stats.dat is not a whole save: ") + x.what() + "\n";
    }
    // An empty optional equals no digest, so a side without a save cannot match.
    if (d != m.fileAcked && d != m.filePending)
      faults += "  stats.dat is neither the last acknowledged save nor the one being written\n";
    // Whichever of the two saves was found is what the next trial must keep.
    m.fileAcked = d;
    m.filePending.reset();
  }
  return faults;
}

int usage(const std::string& why) {
  std::fprintf(stderr, "kill_trials: %s (kill_trials --help)\n", why.c_str());
  return 2;
}

int run(int argc, char** argv) {
  long trials = 20;
  uint64_t seed = 1;
  int maxMs = 4000;
  long fileLimit = 0;
  std::string folder, scenes = "scenes";
  std::vector<std::string> play;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on to the value, so the loop does not read it as an option. At the end of the
    // arguments i stays and nothing is returned.
    auto next = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    try {
      if (a == "--help" || a == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
      } else if (a == "--trials" || a == "--seed" || a == "--max-ms" || a == "--folder" ||
                 a == "--scenes" || a == "--play" || a == "--full-disk") {
        const std::optional<std::string> v = next();
        if (!v) return usage(a + " needs a value");
        // The conversions throw on text that is no number, which the catch below reports.
        if (a == "--trials") trials = std::stol(*v);
        if (a == "--seed") seed = std::stoull(*v);
        if (a == "--max-ms") maxMs = std::stoi(*v);
        if (a == "--folder") folder = *v;
        if (a == "--scenes") scenes = *v;
        if (a == "--play") play.push_back(*v);
        if (a == "--full-disk") fileLimit = std::stol(*v);
      } else {
        return usage("unknown argument " + a);
      }
    } catch (const std::exception&) {
      // By now i stands at the value, so the message names both the option and what was given for
      // it.
      return usage("not a number: " + a + " " + argv[i]);
    }
  }
  if (trials < 1 || maxMs < 1) return usage("--trials and --max-ms are 1 or more");
  if (play.empty()) play = kDefaultPlay;
  // Checked here because the child ignores the result of each scenario, and a missing file would
  // go unnoticed.
  for (const std::string& f : play)
    if (!fs::exists(f)) return usage("no scenario " + f + " (run from the repository root)");
  if (!fs::exists(fs::path(scenes) / "build.json")) return usage("no scenes in " + scenes);
  // Noted before folder is filled in, since afterwards a given folder and a made one look the
  // same.
  const bool ownFolder = folder.empty();
  if (ownFolder) {
    // mkdtemp replaces the six X characters in place, so it needs a string it can write to, and
    // the same string then holds the folder's name.
    std::string pattern = (fs::temp_directory_path() / "kill-trials-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return usage("no temporary folder could be made");
    folder = pattern;
  }
  eng::Log::setEcho(false);

  // Two draws are made per trial in a fixed order, so the same seed, limit and list of scenarios
  // give the same delays and starting points. What the game is doing at the kill still depends on
  // the machine's speed.
  std::mt19937_64 rng(seed);
  Model m;
  long inFlight = 0;
  const auto began = std::chrono::steady_clock::now();
  for (long t = 1; t <= trials; ++t) {
    // With the default 4000 this gives 0 to 3999 ms; 0 kills the game as soon as it is forked.
    const int ms = static_cast<int>(rng() % static_cast<uint64_t>(maxMs));
    const size_t start = static_cast<size_t>(rng() % play.size());
    int fds[2];
    if (::pipe(fds) != 0) return usage("no pipe");
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) return usage("cannot fork");
    if (pid == 0) {
      ::close(fds[0]);
      // Never returns, so the child cannot run on into the parent's part of the loop.
      child(folder, scenes, play, start, fds[1], fileLimit);
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so reading reaches the end of the pipe once the
    // child is dead.
    std::string faults = runAndKill(pid, fds[0], ms, m);
    ::close(fds[0]);
    // Counted before check, which clears the pending writes. It shows how many kills really hit a
    // write.
    if (!m.pending.empty() || m.filePending) ++inFlight;
    faults += check(folder, m);
    if (!faults.empty()) {
      // The first faulty trial ends the run, and the data folder stays in place even if it is a
      // temporary one, so it can be examined.
      std::printf("kill_trials: trial %ld (seed %llu, killed at %d ms, data folder %s):\n%s", t,
                  static_cast<unsigned long long>(seed), ms, folder.c_str(), faults.c_str());
      return 1;
    }
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "kill_trials: %ld trials, every one kept everything: %ld saved-key writes and %ld saves of "
      "stats.dat acknowledged, %ld kills during a write; %.0f s\n",
      trials, m.writes, m.fileWrites, inFlight, secs);
  // Only a folder made here is deleted, never one given with --folder. An error in removing it
  // does not change the result.
  if (ownFolder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return run(argc, argv);
}
