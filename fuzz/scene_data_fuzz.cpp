// Scene data from arbitrary bytes, naming the engine's and the game's types: the loader must refuse
// what it cannot read with a DataError and never crash, leak or leave anything half-built. Built as
// a libFuzzer target with clang
// (-DDT_FUZZ=ON), and as a replay driver for ctest otherwise (fuzz_replay.cpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "gametypes/register_game.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    registerGameTypes(eng::TypeRegistry::global());
    eng::Log::setEcho(false);
    return true;
  }();
  (void)ready;
  const uint32_t liveBefore = eng::HandleTable::liveCount();
  {
    eng::Engine e;
    eng::SceneLoader loader(e, "fuzz-no-templates-folder");
    eng::Scene scene;
    try {
      loader.build(
          eng::DataView::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"),
          scene);
    } catch (const eng::DataError&) {
      // Refused: the expected outcome for most inputs. Nothing of it may remain.
      if (!scene.roots.empty()) __builtin_trap();
    }
  }
  // Every object and component made for the input is gone with its engine.
  if (eng::HandleTable::liveCount() != liveBefore) __builtin_trap();
  eng::Log::clear();
  return 0;
}
