// The two hand-written text formats besides scenes: the settings file and scenario scripts. Each
// must refuse bad text with its own error and never crash; the settings keep valid values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scenario/scenario_script.h"
#include "platform/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    eng::Log::setEcho(false);
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  eng::Settings s;
  s.loadText(text, "fuzz-settings.json");
  // Whatever was applied, every setting still reads as its type.
  for (const eng::Settings::Entry& e : eng::Settings::defaults()) {
    switch (e.type()) {
      case eng::Settings::Type::Bool:
        (void)s.getBool(e.key);
        break;
      case eng::Settings::Type::Int:
        (void)s.getInt(e.key);
        break;
      case eng::Settings::Type::Float:
        (void)s.getFloat(e.key);
        break;
      case eng::Settings::Type::String:
        (void)s.getString(e.key);
        break;
    }
  }
  if (s.errors().empty() && eng::Log::contains("", eng::LogLevel::Error)) __builtin_trap();

  try {
    eng::ScenarioScript::parse(text, "fuzz.scn");
  } catch (const eng::ScenarioError&) {
    // Refused with its line: expected for most inputs.
  }
  eng::Log::clear();
  return 0;
}
