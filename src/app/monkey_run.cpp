/*
 * Plays every listed scene for a fixed number of engine steps under seeded random input, and stops
 * at the first exception or error line in the log. A generator of its own decides each frame's
 * input, which goes through the engine's input system before the step, and memory and the log are
 * read after it. The run works on process-wide settings and a temporary data folder, so the
 * settings are copied first and put back once the engine and store are gone. The recorder must be
 * in place before the first scene loads.
 */
#include "monkey_run.h"

#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/session_recorder.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui_pointer.h"

namespace {

// The second field of statm is the resident page count: 25600 pages of 4096 bytes give 100 MB. If
// the file can't be read, both counts stay 0 and so does the result.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// The keys a player reaches: the driving keys, the back key, the handbrake, a jump.
const char* const kKeys[] = {"W",         "A",     "S",      "D",         "Escape",
                             "Handbrake", "Space", "Return", "Left Shift"};

// Draws everything from one generator, so adding, removing or reordering a draw changes all later
// input for the same seed.
class Monkey {
 public:
  Monkey(eng::Engine& e, uint64_t seed) : e_(e), rng_(seed) {}

  // The inputs of one frame.
  void act() {
    eng::Input& in = e_.system<eng::Input>();
    const eng::Vec2 screen = e_.system<eng::UiPointer>().screenSize();
    std::uniform_real_distribution<float> x(0, screen.x), y(0, screen.y), unit(0, 1), axis(-1, 1);
    // About 15% of frames touch the finger. Once it is down, half of those move it and half end
    // it, so a touch lasts about 13 frames unless lift() ends it sooner.
    if (unit(rng_) < 0.15f) {
      if (!finger_) {
        in.beginTouch(kFinger, {x(rng_), y(rng_)});
        finger_ = true;
      } else if (unit(rng_) < 0.5f) {
        in.moveTouch(kFinger, {x(rng_), y(rng_)});
      } else {
        in.endTouch(kFinger);
        finger_ = false;
      }
    }
    if (unit(rng_) < 0.08f) {
      const char* k = kKeys[rng_() % std::size(kKeys)];
      // Flips the key, so it stays held over later frames until the same name is drawn again.
      in.setKey(k, !in.key(k));
    }
    if (unit(rng_) < 0.1f) in.setAxis(unit(rng_) < 0.5f ? "Horizontal" : "Vertical", axis(rng_));
  }
  bool sceneChange() { return std::uniform_real_distribution<float>(0, 1)(rng_) < 0.002f; }
  // n must not be 0; the caller draws only inside the loop over a non-empty scene list.
  size_t pick(size_t n) { return static_cast<size_t>(rng_() % n); }
  void lift() {
    if (finger_) e_.system<eng::Input>().endTouch(kFinger);
    finger_ = false;
  }

 private:
  static constexpr int kFinger = 1;
  eng::Engine& e_;
  std::mt19937_64 rng_;
  bool finger_ = false;
};

// The scene is announced as an input event before it loads, so that a recording holds the change
// in its place among the other inputs.
void load(eng::Engine& e, const std::string& scene) {
  eng::InputEvent ev;
  ev.kind = eng::InputEvent::Kind::Scene;
  ev.text = scene;
  e.system<eng::Input>().notify(ev);
  e.loadSceneNow(scene);
}

}  // namespace

int runMonkey(const MonkeyOptions& o) {
  eng::Settings& settings = eng::Settings::instance();
  const eng::Settings before = settings;
  std::string folder = (std::filesystem::temp_directory_path() / "monkey-XXXXXX").string();
  // mkdtemp fills in the X's inside the string itself, so folder then holds the real path. Failure
  // returns before any setting is changed.
  if (!mkdtemp(folder.data())) {
    std::fprintf(stderr, "drive: no temporary folder for the monkey's saved data\n");
    return 2;
  }
  settings.set("dataFolder", folder);
  settings.set("browser.recordOnly", true);
  settings.set("net.offline", true);
  eng::Log::clear();
  size_t seen = eng::Log::written();  // what the monkey's run writes comes after
  int status = 0;
  {
    // Declared before the engine, so the store is destroyed after it.
    const std::unique_ptr<eng::PrefsStore> store = eng::openPrefs(settings);
    const eng::PrefsScope useStore(*store);
    eng::Engine e;
    eng::EngineSetupOptions setup;
    setup.scenesFolder = o.scenesFolder;
    setup.openAnalytics = false;
    setup.seedWhenUnset = o.seed;
    eng::setUpEngine(e, settings, setup);
    eng::random().seed(o.seed);
    for (const auto& p : o.prepares) p(e, *store);
    auto& recorder = e.addSystem<eng::SessionRecorder>(*store, std::string("monkey"));
    std::vector<std::string> scenes;
    for (int i = 0;; ++i) {
      std::string n = e.sceneSource() ? e.sceneSource()->nameAt(i) : std::string();
      if (n.empty()) break;
      scenes.push_back(std::move(n));
    }
    Monkey monkey(e, o.seed);
    const float dt = e.time().fixedDelta();
    // With a step of 0.02 s, 5 s make 250 frames; a very short time still gets one.
    const long perScene = std::max(1L, std::lround(o.secondsPerScene / dt));
    std::string fault;
    double start = 0, peak = 0;
    long frames = 0, changes = 0;
    try {
      for (size_t s = 0; s < scenes.size() && fault.empty(); ++s) {
        load(e, scenes[s]);
        // Measured after the first load, so that scene's own memory doesn't count as growth.
        if (s == 0) start = peak = residentMb();
        for (long f = 0; f < perScene && fault.empty(); ++f) {
          monkey.act();
          if (monkey.sceneChange()) {
            monkey.lift();
            // The frame count runs on: the rest of this slot plays in the picked scene, then the
            // outer loop takes the next listed one.
            load(e, scenes[monkey.pick(scenes.size())]);
            ++changes;
          }
          e.step(dt);
          ++frames;
          peak = std::max(peak, residentMb());
          // Only the lines this frame wrote: the log holds the last of them.
          const auto& entries = eng::Log::entries();
          const size_t now = eng::Log::written();
          // The log may hold fewer lines than were written: if the count went from 40 to 45 and 3
          // are held, all 3 are checked. The first pass also covers lines from the set-up.
          const size_t fresh = std::min(entries.size(), now - seen);
          seen = now;
          for (size_t i = entries.size() - fresh; i < entries.size(); ++i)
            if (entries[i].level == eng::LogLevel::Error) {
              fault = "an error in the log at frame " + std::to_string(e.time().frameCount()) +
                      " (" + e.activeScene().name + "): " + std::string(entries[i].text);
              break;
            }
        }
      }
    } catch (const std::exception& x) {
      fault = "frame " + std::to_string(e.time().frameCount()) + ": " + x.what();
    }
    const double end = residentMb();
    const double minutes = static_cast<double>(frames) * dt / 60.0;
    const double growth = minutes > 0 ? (end - start) / minutes : 0;
    std::printf(
        "monkey seed %llu: %zu scenes, %ld frames (%.0f s of game time), %ld scene changes; "
        "resident memory %.0f MB at the start, %.0f MB at most, %.0f MB at the end, %+.1f MB per "
        "minute\n",
        static_cast<unsigned long long>(o.seed), scenes.size(), frames, minutes * 60, changes,
        start, peak, end, growth);
    // Compares the total growth from start to end, not the peak or the rate per minute, and never
    // replaces an earlier fault.
    if (fault.empty() && o.maxGrowthMb > 0 && end - start > o.maxGrowthMb)
      fault = "the resident memory grew by " + std::to_string(std::lround(end - start)) +
              " MB, more than " + std::to_string(std::lround(o.maxGrowthMb));
    if (!fault.empty()) {
      status = 1;
      std::printf("monkey seed %llu failed: %s\n", static_cast<unsigned long long>(o.seed),
                  fault.c_str());
      // The frame that failed is whole: it ends the recording.
      std::string why;
      eng::Recording r = recorder.finish(why);
      // The closing words depend on how the fault text begins, so rewording the log fault above
      // changes them.
      if (why.empty() && !o.recordTo.empty() && eng::saveRecording(r, o.recordTo, why))
        std::printf("  its recording: %s (drive --replay %s plays the same session%s)\n",
                    o.recordTo.c_str(), o.recordTo.c_str(),
                    fault.starts_with("an error") ? " to the same error" : "");
    }
  }
  // Runs after the block has closed, when nothing in it uses the folder any more. The error code
  // keeps a failed removal from throwing, so the status still gets returned.
  settings = before;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}
