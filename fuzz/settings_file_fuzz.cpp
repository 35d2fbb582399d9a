// The settings file from arbitrary bytes: bad text is refused with its own error, valid values
// still apply, and every setting keeps reading as its type. Never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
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
  for (const eng::Settings::Entry& e : eng::Settings::defaults()) {
    switch (e.type()) {
      case eng::Settings::Type::Bool:
        (void)s.getBool(e.key);
        break;
      case eng::Settings::Type::Int: {
        const int v = s.getInt(e.key);
        if (v < e.min || v > e.max) __builtin_trap();  // a value out of range was taken
        break;
      }
      case eng::Settings::Type::Float: {
        const double v = s.getFloat(e.key);
        if (!(v >= static_cast<float>(e.min) && v <= static_cast<float>(e.max))) __builtin_trap();
        break;
      }
      case eng::Settings::Type::String:
        (void)s.getString(e.key);
        break;
    }
  }
  // Whatever was refused was said; nothing was logged as an error without a reason kept.
  if (s.errors().empty() && eng::Log::contains("", eng::LogLevel::Error)) __builtin_trap();
  eng::Log::clear();
  return 0;
}
