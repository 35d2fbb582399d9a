/*
 * Lets a scenario set how ad units behave, close the ad on screen and check what is displayed. The
 * registration at the end ties each verb to a word pattern and a handler, and the handlers reach
 * the ad service through the context's engine, keeping no state of their own. A wrong word or an
 * impossible command throws a ScenarioFault, while an expectation that merely does not hold
 * returns a ScenarioMiss with the wanted and the actual text.
 */
#include "services/ad_scenario_verbs.h"

#include <optional>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"

namespace {

// The words a scenario writes for the formats on screen.
std::string kindWord(eng::AdFormat f) {
  switch (f) {
    case eng::AdFormat::Interstitial:
      return "interstitial";
    case eng::AdFormat::Rewarded:
      return "rewarded";
    case eng::AdFormat::RewardedInterstitial:
      return "rewarded-interstitial";
    case eng::AdFormat::AppOpen:
      return "app-open";
    // These two are not full-screen formats and have no scenario word, so they leave the switch
    // for the service's own format name. With no default case, a compiler can warn when a format
    // is added.
    case eng::AdFormat::Banner:
    case eng::AdFormat::Native:
      break;
  }
  return std::string(eng::adFormatName(f));
}

void outcome(eng::ScenarioContext& c) {
  const std::vector<std::string>& args = c.command().args;
  std::string text = args[0] + ":";
  // Puts the words back into the one-line form the parser reads: the arguments u, fill and load=2
  // become "u: fill, load=2".
  for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? ", " : " ") + args[i];
  std::vector<std::string> errors;
  auto parsed = eng::parseAdUnitOutcomes(text, errors);
  if (!errors.empty()) throw eng::ScenarioFault(errors.front());
  auto it = parsed.find(args[0]);
  if (it == parsed.end()) throw eng::ScenarioFault("no outcome read for " + args[0]);
  c.engine().system<eng::AdService>().setOutcome(args[0], it->second);
  // The 2 skips the colon and the space after the unit name, so only the items are traced.
  c.trace("ad unit " + args[0] + ": " + text.substr(args[0].size() + 2));
}

void closeAd(eng::ScenarioContext& c) {
  eng::AdService& ads = c.engine().system<eng::AdService>();
  // Taken before the close is tried, so that the fault can name the format and the seconds on
  // screen.
  const std::optional<eng::AdDisplay> d = ads.display();
  if (!d) throw eng::ScenarioFault("no ad is on screen");
  if (!ads.closeDisplayedAd())
    throw eng::ScenarioFault("the " + kindWord(d->format) + " ad cannot be closed yet (" +
                             std::to_string(d->elapsedSeconds) + " s on screen)");
}

std::optional<eng::ScenarioMiss> displayed(eng::ScenarioContext& c) {
  const std::vector<std::string>& args = c.command().args;
  static const char* const kKinds[] = {"interstitial", "rewarded", "rewarded-interstitial",
                                       "app-open", "none"};
  // An unknown kind is a mistake in the scenario, so it faults here; as a plain miss it would look
  // like wrong game behaviour.
  if (std::find(std::begin(kKinds), std::end(kKinds), args[0]) == std::end(kKinds))
    throw eng::ScenarioFault(
        "an ad on screen is interstitial, rewarded, rewarded-interstitial, "
        "app-open or none, not " +
        args[0]);
  const std::optional<eng::AdDisplay> d = c.engine().system<eng::AdService>().display();
  const std::string actual = d ? kindWord(d->format) + " " + d->unitId : "none";
  const bool kindHolds = d ? kindWord(d->format) == args[0] : args[0] == "none";
  // The unit counts only when one is given. With no ad up a given unit cannot match, so "none"
  // followed by a unit is a miss in every case.
  const bool unitHolds = args.size() < 2 || (d && d->unitId == args[1]);
  if (kindHolds && unitHolds) return std::nullopt;
  return eng::ScenarioMiss{args.size() < 2 ? args[0] : args[0] + " " + args[1], actual};
}

std::optional<eng::ScenarioMiss> banner(eng::ScenarioContext& c) {
  const std::vector<std::string>& args = c.command().args;
  eng::AdPosition place;
  if (args[0] == "bottom") {
    place = eng::AdPosition::Bottom;
  } else if (args[0] == "top-right") {
    place = eng::AdPosition::TopRight;
  } else {
    throw eng::ScenarioFault("a banner place is bottom or top-right, not " + args[0]);
  }
  if (args[1] != "visible" && args[1] != "hidden" && args[1] != "none")
    throw eng::ScenarioFault("a banner is visible, hidden or none, not " + args[1]);
  // Stays "none" when no view sits at the place. The loop has no break, so a later match replaces
  // an earlier one.
  std::string actual = "none";
  // The newest view at that place is the one the slot holds.
  for (const eng::BannerDisplay& b : c.engine().system<eng::AdService>().banners())
    if (b.position == place) actual = b.visible ? "visible" : "hidden";
  if (actual == args[1]) return std::nullopt;
  return eng::ScenarioMiss{args[1], actual};
}

}  // namespace

void registerAdScenarioVerbs(eng::ScenarioVerbs& verbs) {
  // One unit and one to seven items. The handlers read args[0], and banner also args[1], without
  // checking the count, so they depend on the required words in these patterns.
  verbs.addCommand("ad-outcome", "word word word? word? word? word? word? word?", outcome);
  verbs.addCommand("ad-close", "", closeAd);
  verbs.addExpectation("ad-displayed", "word word?", displayed);
  verbs.addExpectation("ad-banner", "word word", banner);
}
