/*
 * Builds ad outcomes in layers: the settings give a complete base, and partial outcomes are laid
 * over it field by field. Unit text is cut at ';' into entries and at ',' into items, and each
 * item either changes a scratch outcome or yields a fault text. overlay() merges two partial
 * layers, while resolve() lays a partial one over a complete one. No state is kept between calls.
 */
#include "platform/ads/ad_outcome.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {

// Inclusive limit for every seconds item. The fault text in applyItem() spells the number out, so
// change both together.
constexpr double kMaxSeconds = 3600;

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Gives at least one part and keeps empty ones: "a;;b" gives "a", "" and "b", and empty text gives
// one empty part. The callers skip the empty parts.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t at = s.find(sep, start);
    parts.push_back(
        s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The whole text must be the number: "2s" stops at the 's' and is refused, as is empty text.
// from_chars also reads "nan", which passes both range comparisons, so the isfinite test is
// needed.
std::optional<double> seconds(std::string_view text) {
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d) || d < 0 ||
      d > kMaxSeconds)
    return std::nullopt;
  return d;
}

// Applies one item to `o`; the fault otherwise.
std::optional<std::string> applyItem(std::string_view item, AdOutcome& o) {
  const size_t eq = item.find('=');
  const std::string_view key = trim(item.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? "" : trim(item.substr(eq + 1));
  const bool bare = eq == std::string_view::npos;
  // The first asset item starts from the default assets, and later items of the entry edit the
  // same copy. "noicon, nologo" therefore clears two textures and keeps the default headline and
  // image.
  auto native = [&]() -> NativeAdContent& {
    if (!o.native) o.native = NativeAdContent{};
    return *o.native;
  };
  // Items with and without '=' have separate key sets, so both "load" and "fill=1" are reported as
  // unknown.
  if (bare) {
    if (key == "fill" || key == "nofill") {
      o.fill = key == "fill";
    } else if (key == "watch" || key == "stay") {
      o.viewer = key == "watch" ? AdViewer::Watch : AdViewer::Stay;
    } else if (key == "noicon") {
      native().iconTexture.clear();
    } else if (key == "nologo") {
      native().adChoicesLogoTexture.clear();
    } else if (key == "noheadline") {
      native().headline.clear();
    } else {
      return "unknown item \"" + std::string(key) + "\"";
    }
    return std::nullopt;
  }
  if (key == "images") {
    int n = -1;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 16)
      return "images wants a whole number 0 to 16, found \"" + std::string(value) + "\"";
    // The default content already holds one image, which must go first. "images=2" then gives
    // native-image-0 and native-image-1, and "images=0" leaves none.
    native().imageTextures.clear();
    for (int i = 0; i < n; ++i)
      native().imageTextures.push_back("native-image-" + std::to_string(i));
    return std::nullopt;
  }
  std::optional<double>* field = nullptr;
  if (key == "load") field = &o.loadSeconds;
  if (key == "show") field = &o.showSeconds;
  if (key == "closable") field = &o.closableAfterSeconds;
  if (key == "leave") field = &o.leaveAfterSeconds;
  if (!field) return "unknown item \"" + std::string(key) + "\"";
  const std::optional<double> s = seconds(value);
  if (!s)
    return std::string(key) + " wants seconds 0 to 3600, found \"" + std::string(value) + "\"";
  *field = *s;
  // "leave=1" sets both the delay and the viewer. A later "watch" in the same entry changes the
  // viewer back but keeps the delay.
  if (key == "leave") o.viewer = AdViewer::Leave;
  return std::nullopt;
}

}  // namespace

std::string_view adViewerName(AdViewer v) {
  switch (v) {
    case AdViewer::Watch:
      return "watch";
    case AdViewer::Leave:
      return "leave";
    case AdViewer::Stay:
      return "stay";
  }
  return "?";
}

// Compares against adViewerName(), so each spelling exists once. The match is exact, including
// case, and a new viewer must be added to this list to be found.
std::optional<AdViewer> adViewerFromName(std::string_view name) {
  for (AdViewer v : {AdViewer::Watch, AdViewer::Leave, AdViewer::Stay})
    if (adViewerName(v) == name) return v;
  return std::nullopt;
}

// The tests ask whether a field is set, not what it holds, so a `fill` of false still replaces
// true.
void AdOutcome::overlay(const AdOutcome& over) {
  if (over.fill) fill = over.fill;
  if (over.loadSeconds) loadSeconds = over.loadSeconds;
  if (over.showSeconds) showSeconds = over.showSeconds;
  if (over.closableAfterSeconds) closableAfterSeconds = over.closableAfterSeconds;
  if (over.viewer) viewer = over.viewer;
  if (over.leaveAfterSeconds) leaveAfterSeconds = over.leaveAfterSeconds;
  // Assets are replaced as a whole, not one by one: laying "nologo" over "noicon" brings the
  // default icon back.
  if (over.native) native = over.native;
}

ResolvedAdOutcome adOutcomeFromSettings(const Settings& s) {
  ResolvedAdOutcome r;
  r.loadSeconds = s.getFloat("ads.latencySeconds");
  r.showSeconds = s.getFloat("ads.showSeconds");
  r.closableAfterSeconds = s.getFloat("ads.closableAfterSeconds");
  r.leaveAfterSeconds = s.getFloat("ads.leaveAfterSeconds");
  const std::string viewer = s.getString("ads.viewer");
  if (auto v = adViewerFromName(viewer)) {
    r.viewer = *v;
  } else {
    Log::error("ads.viewer: \"" + viewer + "\" is not watch, leave or stay; watch is used");
  }
  return r;
}

ResolvedAdOutcome resolve(ResolvedAdOutcome base, const AdOutcome& over) {
  // Copied as an optional, not unwrapped like the others: when neither layer sets it, it stays
  // empty and the fill rule decides at load.
  if (over.fill) base.fill = over.fill;
  if (over.loadSeconds) base.loadSeconds = *over.loadSeconds;
  if (over.showSeconds) base.showSeconds = *over.showSeconds;
  if (over.closableAfterSeconds) base.closableAfterSeconds = *over.closableAfterSeconds;
  if (over.viewer) base.viewer = *over.viewer;
  if (over.leaveAfterSeconds) base.leaveAfterSeconds = *over.leaveAfterSeconds;
  if (over.native) base.native = *over.native;
  return base;
}

std::map<std::string, AdOutcome, std::less<>> parseAdUnitOutcomes(
    std::string_view text, std::vector<std::string>& errors) {
  std::map<std::string, AdOutcome, std::less<>> out;
  int place = 0;
  for (std::string_view entry : split(text, ';')) {
    // Empty entries count too, so in "a: fill;;b" the fault for "b" names entry 3.
    ++place;
    entry = trim(entry);
    if (entry.empty()) continue;
    const auto fault = [&](const std::string& what) {
      errors.push_back("ads.units entry " + std::to_string(place) + " (\"" + std::string(entry) +
                       "\"): " + what);
    };
    // The last colon separates the unit from its items, so a unit id may itself contain colons:
    // "x:y: fill" is unit "x:y".
    const size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos) {
      fault("expected \"unit-id: items\"");
      continue;
    }
    const std::string_view unit = trim(entry.substr(0, colon));
    if (unit.empty()) {
      fault("no unit id before ':'");
      continue;
    }
    AdOutcome o;
    bool ok = true;
    for (std::string_view item : split(entry.substr(colon + 1), ',')) {
      item = trim(item);
      if (item.empty()) continue;
      if (auto f = applyItem(item, o)) {
        fault(*f);
        ok = false;
        // The first fault ends the entry, so an entry reports at most one.
        break;
      }
    }
    // Only a faultless entry gets here. A repeated unit is merged, the later entry winning: "u:
    // load=2, nofill; u: load=3" gives a load of 3 seconds and no fill.
    if (ok) out[std::string(unit)].overlay(o);
  }
  return out;
}

}  // namespace eng
