#pragma once
// What an ad unit does when it is loaded and shown: whether it fills, how long the load takes,
// how long the ad runs on screen and what the simulated viewer does with it.
//
// Three layers decide, the later winning field by field: the global "ads.*" settings, the per-unit
// entries of the "ads.units" setting, and AdService::setOutcome() at run time.
//
// "ads.units" text: entries separated by ';', each "unit-id: item, item, ...". Items:
//   fill | nofill            the unit fills or never fills (else: ads.failFirst, then ads.fillRate)
//   load=S                   load latency, seconds
//   show=S                   how long the ad runs on screen, seconds
//   closable=S               seconds on screen before it can be closed (at its end at the latest)
//   watch | stay | leave=S   the viewer watches to the end and closes, stays until close() is
//                            called, or closes after S seconds (early, when S < show)
//   images=N | noicon | nologo | noheadline   a native ad's assets
// Example: "rv-h-0: nofill; int-h-0: load=2, leave=1". Seconds are 0 to 3600.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings;

enum class AdViewer { Watch, Leave, Stay };
std::string_view adViewerName(AdViewer v);
std::optional<AdViewer> adViewerFromName(std::string_view name);

// A native ad's assets; an empty texture or text is a missing asset.
struct NativeAdContent {
  std::string headline = "Drive further today";
  std::string callToAction = "Install";
  std::string advertiser = "Sample Advertiser";
  std::string iconTexture = "native-icon";
  std::string adChoicesLogoTexture = "native-adchoices";
  std::vector<std::string> imageTextures = {"native-image-0"};
  friend bool operator==(const NativeAdContent&, const NativeAdContent&) = default;
};

// Fields left empty defer to the layer below.
struct AdOutcome {
  std::optional<bool> fill;
  std::optional<double> loadSeconds;
  std::optional<double> showSeconds;
  std::optional<double> closableAfterSeconds;
  std::optional<AdViewer> viewer;
  std::optional<double> leaveAfterSeconds;
  std::optional<NativeAdContent> native;

  // Fields set in `over` replace these.
  void overlay(const AdOutcome& over);
  friend bool operator==(const AdOutcome&, const AdOutcome&) = default;
};

// Every field decided. `fill` empty: the global fill rule decides at each load.
struct ResolvedAdOutcome {
  std::optional<bool> fill;
  double loadSeconds = 0.5;
  double showSeconds = 5;
  double closableAfterSeconds = 0;
  AdViewer viewer = AdViewer::Watch;
  double leaveAfterSeconds = 1;
  NativeAdContent native;
};

// The global layer, from the "ads.*" settings (an unknown "ads.viewer" is logged; watch is used).
ResolvedAdOutcome adOutcomeFromSettings(const Settings& s);
ResolvedAdOutcome resolve(ResolvedAdOutcome base, const AdOutcome& over);

// Parses the "ads.units" text. A broken entry is left out whole; each fault is appended to
// `errors` with the entry's place and text.
std::map<std::string, AdOutcome, std::less<>> parseAdUnitOutcomes(std::string_view text,
                                                                  std::vector<std::string>& errors);

}  // namespace eng
