// frame_bench: frame times of the desktop front end, offscreen on whatever OpenGL the machine
// has (software OpenGL on a build machine), beside an empty frame (clear and show) measured in
// the same run.
//   frame_bench [--frames N] [--width W] [--height H] [--cores 1,2,4] [--only TEXT] [--levers]
//               [--screenshot FILE] [--drive-screenshot FILE]
// The game's scenes measured: the Sandbox, TownView (standing and with a van driven through),
// CamperVanMode (likewise), the Garage showroom, the CharacterSelection panel, the parking mode's
// first level, and the loading scene while it preloads the ads (a returning player's start-up,
// the frames from 10.5 s to 18.5 s of its sequence, over the preloads at 11, 13, 15 and 18 s).
// For each case: the median and 99th percentile of N frames, the processor time a frame takes
// over all the process's threads (steadier than the clock on a busy machine), the share of the
// frame spent in the engine's step, and the draw calls of one frame. Every frame ends with a wait
// for OpenGL to finish, so the times are the frames' whole cost and not only their submission.
//   --cores 1,2,4   one run for each count, in a process of its own pinned to that many of the
//                   processors it may use, with the software renderer given as many threads
//   --only TEXT     only the cases whose name holds TEXT ("CamperVanMode")
//   --levers        the populated camper-van cases once more for each of the renderer's cost
//                   settings changed on its own, beside the defaults
//   --screenshot FILE        the small town's frame after the measured ones
//   --drive-screenshot FILE  the town drive's frame after the measured ones
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/saved_keys.h"
#include "frontend/front_end.h"
#include "frontend/renderer.h"
#include "gametypes/register_game.h"
#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/line_renderer.h"
#include "platform/media/mesh_renderer.h"
#include "platform/platform_types.h"
#include "platform/scene/file_scene_source.h"
#include "platform/settings/data_location.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "shell/web_stand_in.h"
#include "sounds/bundled_sounds.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
  double median = 0, p99 = 0, updateShare = 0;
  double cpuPerFrame = 0;  // seconds of processor time, every thread of the process
  int drawCalls = 0, instances = 0;
};

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void print(const char* name, const Result& r, const Result* base) {
  std::printf("%-44s median %7.3f ms  p99 %7.3f ms  cpu %7.3f ms", name, r.median * 1e3,
              r.p99 * 1e3, r.cpuPerFrame * 1e3);
  if (base)
    std::printf("  (%5.1fx the empty frame)  update %4.1f%%  draw calls %d  instances %d",
                r.median / base->median, r.updateShare * 100, r.drawCalls, r.instances);
  std::printf("\n");
}

eng::SceneObject* thing(eng::Engine& e, eng::SceneObject* parent, const char* mesh, eng::Vec3 pos,
                        eng::Vec3 scale, eng::Color color) {
  eng::SceneObject* o = e.createObject(mesh, parent);
  o->transform().setLocalPosition(pos);
  o->transform().setLocalScale(scale);
  auto* r = o->addComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return o;
}

// A small town: a 10 x 10 grid of blocks with houses, trees, lamps and parked cars along the
// streets, a route line, and a HUD whose speed reading changes every frame.
void buildTown(eng::Engine& e) {
  eng::SceneObject* cam = e.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({-3, 6, -70});
  cam->transform().setLocalEulerAngles({12, 20, 0});
  cam->addComponent<eng::Camera>()->farClip = 400;
  eng::SceneObject* sun = e.createObject("Sun");
  sun->transform().setLocalEulerAngles({50, -30, 0});
  sun->addComponent<eng::Light>()->type = eng::LightType::Directional;
  thing(e, nullptr, "plane", {0, 0, 0}, {30, 1, 30}, {0.35f, 0.55f, 0.3f});
  const eng::Color palette[] = {{0.85f, 0.8f, 0.7f, 1},
                                {0.7f, 0.45f, 0.35f, 1},
                                {0.6f, 0.65f, 0.75f, 1},
                                {0.9f, 0.85f, 0.5f, 1},
                                {0.55f, 0.55f, 0.55f, 1}};
  const float block = 24, street = 8;
  unsigned seed = 7;
  auto rnd = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const float x0 = (static_cast<float>(i) - 5) * (block + street);
      const float z0 = (static_cast<float>(j) - 5) * (block + street);
      eng::SceneObject* b = e.createObject("Block");
      b->transform().setPosition({x0, 0, z0});
      thing(e, b, "box", {block / 2, 0.05f, block / 2}, {block, 0.1f, block},
            {0.6f, 0.6f, 0.6f, 1});
      for (int h = 0; h < 4; ++h) {
        const float height = 4 + rnd() * 14;
        const float hx = static_cast<float>(h % 2) * 12 + 6,
                    hz = static_cast<float>(h / 2) * 12 + 6;
        eng::SceneObject* house =
            thing(e, b, "box", {hx, height / 2, hz}, {9, height, 9}, palette[(i + j + h) % 5]);
        thing(e, house, "box", {0, 0.5f + 0.05f, 0}, {1.05f, 0.1f, 1.05f}, {0.3f, 0.25f, 0.25f, 1});
      }
      for (int t = 0; t < 3; ++t) {
        const eng::Vec3 at{block + street / 2 - 2.5f, 0, 4 + static_cast<float>(t) * 8};
        thing(e, b, "cylinder", at + eng::Vec3(0, 1, 0), {0.3f, 1, 0.3f}, {0.45f, 0.3f, 0.2f, 1});
        thing(e, b, "sphere", at + eng::Vec3(0, 3, 0), {2.2f, 2.2f, 2.2f}, {0.2f, 0.5f, 0.2f, 1});
      }
      thing(e, b, "cylinder", {-1, 2.5f, -1}, {0.15f, 2.5f, 0.15f}, {0.2f, 0.2f, 0.22f, 1});
      if ((i + j) % 2 == 0) {
        eng::SceneObject* car = e.createObject("Car", b);
        car->transform().setLocalPosition({block + 2, 0, 10});
        thing(e, car, "box", {0, 0.7f, 0}, {1.8f, 0.8f, 4}, palette[(i * 3 + j) % 5]);
        thing(e, car, "box", {0, 1.35f, -0.3f}, {1.6f, 0.6f, 2}, {0.2f, 0.25f, 0.3f, 1});
        for (int w = 0; w < 4; ++w) {
          eng::SceneObject* wheel =
              thing(e, car, "cylinder", {w % 2 ? 0.9f : -0.9f, 0.35f, w / 2 ? 1.3f : -1.3f},
                    {0.7f, 0.12f, 0.7f}, {0.1f, 0.1f, 0.1f, 1});
          wheel->transform().setLocalEulerAngles({0, 0, 90});
        }
      }
    }
  }
  auto* route = e.createObject("Route")->addComponent<eng::LineRenderer>();
  std::vector<eng::Vec3> pts;
  for (int k = 0; k < 60; ++k)
    pts.push_back({-4 + static_cast<float>(k) * 0.2f, 0.2f, -60 + static_cast<float>(k) * 2});
  route->setPositions(pts);
  route->startColor = route->endColor = {0.2f, 0.6f, 1, 0.8f};
  route->startWidth = route->endWidth = 1;

  eng::SceneObject* hud = e.createObject("Canvas");
  hud->addComponent<eng::Canvas>();
  auto box = [&](const char* name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    eng::SceneObject* o = e.createObject(name, hud);
    auto* l = o->addComponent<eng::RectLayout>();
    l->anchorMin = l->anchorMax = anchor;
    l->anchoredPosition = pos;
    l->sizeDelta = size;
    return o;
  };
  for (int k = 0; k < 6; ++k)
    box("Button", {1, 0},
        {-120 - 200 * static_cast<float>(k % 3), 120 + 200 * static_cast<float>(k / 3)}, {160, 160})
        ->addComponent<eng::Image>()
        ->color = {1, 1, 1, 0.6f};
  box("Fuel", {0, 1}, {220, -60}, {300, 30})->addComponent<eng::Image>()->color = {0.9f, 0.7f, 0.1f,
                                                                                   1};
  auto* coins = box("Coins", {0, 1}, {220, -110}, {300, 50})->addComponent<eng::Text>();
  coins->text = "<color=#FFD700>500</color> coins";
  coins->fontSize = 40;
  box("Speed", {0.5f, 0}, {0, 80}, {300, 80})->addComponent<eng::Text>()->fontSize = 60;
}

// A camper van on High Street's eastbound lane at the town's west end, driven at full throttle
// by the kit's driving input and followed by the kit's vehicle camera, which replaces the
// scene's overview camera (the minimap camera goes on drawing).
// A camper van on the town's west-east street with the throttle held, seen from a follow rig in
// place of the scene's own screen cameras (map cameras drawing into textures stay on).
void driveThroughTown(eng::Engine& e) {
  eng::SceneObject* van = e.instantiateTemplate("CamperVan");
  van->transform().setPositionAndRotation({-140, 0, -2}, eng::eulerToQuat({0, 90, 0}));
  van->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = eng::VehicleStatus::Player;
  auto& input = e.system<eng::DrivingInput>();
  input.driving = true;
  input.accelFwd = 1;
  for (eng::Camera* c : e.findComponents<eng::Camera>())
    if (c->targetTexture.empty()) c->object().setActive(false);
  eng::SceneObject* rig = e.createObject("Vehicle Camera");
  rig->setTag("MainCamera");
  auto* camera = rig->addComponent<eng::Camera>();
  camera->nearClip = 0.5f;
  camera->farClip = 2000;
  camera->background = {0.58f, 0.76f, 0.94f, 1};
  auto* follow = rig->addComponent<eng::VehicleCamera>();
  follow->distance = 8;
  follow->height = 3;
  follow->lookHeight = 1.4f;
  follow->setTarget(van);
}

// The parking mode's first level under way, as the start panel's PLAY button starts it: the car
// in the lane of cones behind its chase view, the countdown running, the HUD's pedals up.
void startParkingLevel(eng::Engine& e) {
  e.advance(2, 1.0f / 60);
  if (eng::SceneObject* play = e.findPath("/Canvas/Start/Card/Play"))
    if (auto* button = play->getComponent<eng::Button>()) button->click();
  e.advance(2, 1.0f / 60);
}

// Processor time of the whole process so far, the renderer's threads included: the work a frame
// costs, which other jobs on the machine do not lengthen as they do the wall-clock time.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// A returning player's start-up up to 10.5 s into the loading scene's sequence, just before its
// preloads: the consent scene hands over to the ads (the network answered by the stand-in the
// scenarios use) and the loading scene runs. False when the loading scene did not come.
bool reachThePreloads(eng::Engine& e) {
  for (const IntKey* k : {&SavedKeys::TermsShown, &SavedKeys::userConsent, &SavedKeys::FirstRun})
    k->set(1);
  e.system<WebStandIn>();
  e.loadSceneNow("Consent");
  for (int i = 0; i < 600 && e.activeScene().name != "Loading"; ++i) e.advance(1, 1.0f / 60);
  if (e.activeScene().name != "Loading") return false;
  e.advance(630, 1.0f / 60);
  return true;
}

Result measure(fe::FrontEnd& game, eng::Engine& e, int frames, bool empty) {
  std::vector<double> total, update;
  Result r;
  eng::SceneObject* speed = e.findPath("/Canvas/Speed");
  double cpuStart = 0;
  for (int f = 0; f < frames + 30; ++f) {
    if (f == 30) cpuStart = processCpuSeconds();
    if (speed) speed->getComponent<eng::Text>()->text = std::to_string(f % 120) + " km/h";
    const Clock::time_point t0 = Clock::now();
    double step = 0;
    if (empty) {
      game.window().clear(0.2f, 0.3f, 0.5f);
      game.window().swap();
    } else {
      game.frame(1.0f / 60);
      step = game.times().update;
    }
    game.window().finish();
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    if (f < 30) continue;  // warm-up: caches, first texts, the driver's shader compiles
    total.push_back(t);
    update.push_back(step);
  }
  r.cpuPerFrame = (processCpuSeconds() - cpuStart) / static_cast<double>(frames);
  r.median = percentile(total, 0.5);
  r.p99 = percentile(total, 0.99);
  double sumT = 0, sumU = 0;
  for (size_t i = 0; i < total.size(); ++i) {
    sumT += total[i];
    sumU += update[i];
  }
  r.updateShare = sumT > 0 ? sumU / sumT : 0;
  r.drawCalls = game.stats().drawCalls;
  r.instances = game.stats().instances;
  return r;
}

struct Options {
  int frames = 600, width = 1280, height = 720;
  std::vector<int> cores;  // empty: as the process runs now
  std::string only;        // only the cases whose name holds this
  bool levers = false;
  std::string screenshot, driveScreenshot;
};

// A setting a lever changes, beside the defaults it is measured against.
struct Lever {
  const char* name;
  const char* setting;            // key=value, or empty
  bool fitRenderTextures = true;  // false: every map drawn every frame at full size
};

std::vector<Lever> levers() {
  return {
      {"maps drawn always, 512", "", false},
      {"shadows off", "render.shadows=false"},
      {"shadow map 1024", "render.shadowMapSize=1024"},
      {"shadow map 512", "render.shadowMapSize=512"},
      {"render scale 0.75", "render.scale=0.75"},
      {"render scale 0.5", "render.scale=0.5"},
      {"frame budget 16.7 ms", "render.frameBudget=16.7"},
  };
}

// A game scene as the game plays it, physics and all. `unpeopled`: the scene's population (its
// traffic and people) switched off from the start, the town as it was drawn before it had one.
struct SceneCase {
  const char* name;
  const char* scene;
  bool drive = false;
  bool unpeopled = false;
  bool withLevers = false;  // also measured with each lever, one at a time
};

const SceneCase kScenes[] = {
    {"Sandbox scene", "Sandbox"},
    {"TownView scene", "TownView"},
    {"TownView, a van driven", "TownView", true},
    {"CamperVanMode, no population, on foot", "CamperVanMode", false, true},
    {"CamperVanMode, no population, driven", "CamperVanMode", true, true},
    {"CamperVanMode, on foot", "CamperVanMode", false, false, true},
    {"CamperVanMode, a van driven", "CamperVanMode", true, false, true},
    {"Garage, the showroom", "Garage"},
    {"CharacterSelection", "CharacterSelection"},
    {"ParkingMode, level 1", "ParkingMode"},
};

bool wanted(const Options& o, const std::string& name) {
  return o.only.empty() || name.find(o.only) != std::string::npos;
}

// Pins the process to the first `n` processors it may run on and gives the software renderer
// (llvmpipe) as many threads, as it would take on a machine of that many cores: none of its own
// on one core, where the drawing thread rasterises. It reads the count when the first OpenGL
// context is made, so this comes before any. False, said why, when fewer processors are allowed.
bool pinToCores(int n) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    std::perror("frame_bench: sched_getaffinity");
    return false;
  }
  cpu_set_t use;
  CPU_ZERO(&use);
  int taken = 0;
  for (int c = 0; c < CPU_SETSIZE && taken < n; ++c)
    if (CPU_ISSET(c, &allowed)) {
      CPU_SET(c, &use);
      ++taken;
    }
  if (taken < n) {
    std::fprintf(stderr, "frame_bench: --cores %d, but the process may run on only %d\n", n, taken);
    return false;
  }
  if (sched_setaffinity(0, sizeof use, &use) != 0) {
    std::perror("frame_bench: sched_setaffinity");
    return false;
  }
  setenv("LP_NUM_THREADS", std::to_string(n > 1 ? n : 0).c_str(), 1);
  std::string list;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &use)) list += (list.empty() ? "" : ",") + std::to_string(c);
  std::printf("cores %d (processors %s, LP_NUM_THREADS=%s)\n", n, list.c_str(),
              std::getenv("LP_NUM_THREADS"));
  return true;
}

int bench(const Options& opt, const char* argv0) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Log::setEcho(false);
  // Every game type, so the camper-van scene loads as the game plays it.
  registerGameTypes(eng::TypeRegistry::global());
  sounds::registerBundledClips();

  eng::Settings settings;
  settings.set("window.width", opt.width);
  settings.set("window.height", opt.height);
  settings.set("window.vsync", false);
  settings.set("window.frameCap", 0);
  fe::FrontEndOptions o;
  o.audio = false;

  eng::Engine town;
  buildTown(town);
  Result empty;
  std::vector<std::pair<std::string, Result>> results;
  {
    fe::FrontEnd game(town, settings, o);
    std::printf("frame_bench: %d frames at %d x %d, %s\n", opt.frames, opt.width, opt.height,
                game.window().glDescription().c_str());
    std::printf("town: %zu mesh renderers\n", town.findComponents<eng::MeshRenderer>().size());
    empty = measure(game, town, opt.frames, true);
    if (wanted(opt, "small town, HUD, shadows")) {
      results.emplace_back("small town, HUD, shadows", measure(game, town, opt.frames, false));
      if (!opt.screenshot.empty()) {
        game.screenshotNextFrame(opt.screenshot);
        game.frame(1.0f / 60);
        if (game.screenshotFailed()) return 1;
      }
    }
  }
  if (wanted(opt, "small town, HUD, no shadows")) {
    settings.set("render.shadows", false);
    fe::FrontEnd game(town, settings, o);
    results.emplace_back("small town, HUD, no shadows", measure(game, town, opt.frames, false));
    settings.set("render.shadows", true);
  }
  // The ad loads the loading scene asked for while it was measured; none: not measured.
  std::optional<size_t> loadsMeasured;
  const auto scenes = eng::findDataPath(
      "scenes/build.json",
      eng::dataSearchFolders(std::filesystem::current_path(), eng::programPath(argv0)));
  if (!scenes.empty()) {
    auto play = [&](const SceneCase& c, const eng::Settings& s, bool fitRenderTextures = true) {
      eng::Engine e;
      e.setSceneSource(eng::makeFileSceneSource(scenes.parent_path().string()));
      e.loadSceneNow(c.scene);
      if (std::string(c.scene) == "ParkingMode") startParkingLevel(e);
      if (c.unpeopled)
        if (eng::SceneObject* people = e.findPath("/Traffic/Population")) people->setActive(false);
      if (c.drive) driveThroughTown(e);
      fe::FrontEnd game(e, s, o);
      game.renderer().setFitRenderTextures(fitRenderTextures);
      const Result r = measure(game, e, opt.frames, false);
      if (c.drive && !opt.driveScreenshot.empty()) {
        game.screenshotNextFrame(opt.driveScreenshot);
        game.frame(1.0f / 60);
      }
      return r;
    };
    for (const SceneCase& c : kScenes) {
      if (!wanted(opt, c.name)) continue;
      results.emplace_back(c.name, play(c, settings));
      if (!opt.levers || !c.withLevers) continue;
      for (const Lever& l : levers()) {
        eng::Settings changed = settings;
        if (*l.setting && !changed.applyOverride(l.setting)) return 1;
        results.emplace_back(std::string(c.name) + ", " + l.name,
                             play(c, changed, l.fitRenderTextures));
      }
    }
    if (wanted(opt, "Loading, while it preloads")) {
      eng::Engine e;
      e.setSceneSource(eng::makeFileSceneSource(scenes.parent_path().string()));
      if (reachThePreloads(e)) {
        fe::FrontEnd game(e, settings, o);
        const size_t before = e.system<eng::AdService>().requests().size();
        results.emplace_back("Loading, while it preloads", measure(game, e, 450, false));
        loadsMeasured = e.system<eng::AdService>().requests().size() - before;
      }
    }
  }
  print("empty frame (clear, show)", empty, nullptr);
  for (const auto& [name, r] : results) print(name.c_str(), r, &empty);
  if (loadsMeasured)
    std::printf("  (%zu ad loads asked for in the loading scene's frames measured)\n",
                *loadsMeasured);
  return 0;
}

// "1,2,4" as numbers of one or more; empty when the text is not such a list.
std::vector<int> coreCounts(const std::string& text) {
  std::vector<int> out;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string one = text.substr(at, comma - at);
    if (one.empty() || one.find_first_not_of("0123456789") != std::string::npos || one.size() > 4 ||
        std::stoi(one) < 1)
      return {};
    out.push_back(std::stoi(one));
    at = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--levers") {
      opt.levers = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "frame_bench: %s needs a value\n", a.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    const int v = std::atoi(value.c_str());
    if (a == "--screenshot") {
      opt.screenshot = value;
    } else if (a == "--drive-screenshot") {
      opt.driveScreenshot = value;
    } else if (a == "--frames") {
      opt.frames = std::max(10, v);
    } else if (a == "--width") {
      opt.width = std::max(64, v);
    } else if (a == "--height") {
      opt.height = std::max(64, v);
    } else if (a == "--only") {
      opt.only = value;
    } else if (a == "--cores") {
      opt.cores = coreCounts(value);
      if (opt.cores.empty()) {
        std::fprintf(stderr, "frame_bench: --cores takes counts such as 1,2,4, not \"%s\"\n",
                     value.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "frame_bench: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (opt.cores.empty()) return bench(opt, argv[0]);
  // Each count in a process of its own: the renderer takes its thread count once, and nothing
  // of one run's caches or threads is left for the next.
  int status = 0;
  for (int n : opt.cores) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("frame_bench: fork");
      return 1;
    }
    if (child == 0) {
      if (!pinToCores(n)) _exit(1);
      const int s = bench(opt, argv[0]);
      std::fflush(stdout);
      _exit(s);
    }
    int got = 0;
    if (waitpid(child, &got, 0) < 0 || !WIFEXITED(got) || WEXITSTATUS(got) != 0) status = 1;
  }
  return status;
}
