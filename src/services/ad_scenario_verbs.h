#pragma once
// Scenario commands and expectations for the ad network, as a player meets it:
//
//   ad-outcome UNIT ITEM [ITEM ...]   what the unit does from its next load on; items as in the
//                                     "ads.units" setting: fill | nofill, load=S, show=S,
//                                     closable=S, watch (to the end: reward earned) | leave=S
//                                     (closed early) | stay (until ad-close), and a native ad's
//                                     images=N, noicon, nologo, noheadline
//   ad-close                          the close button of the ad on screen; fails when there is
//                                     none or it cannot be closed yet
//   expect ad-displayed KIND [UNIT]   the full-screen ad on screen: interstitial, rewarded,
//                                     rewarded-interstitial, app-open, or none
//   expect ad-banner PLACE STATE      the banner at bottom or top-right is visible, hidden
//                                     (there but not shown: loading, failed or hidden) or none
namespace eng {
class ScenarioVerbs;
}

void registerAdScenarioVerbs(eng::ScenarioVerbs& verbs);
