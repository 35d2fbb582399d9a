// The manager's start-up: nothing before the ad service reports, the consent handed over, the
// personalised-ads flag on the requests, the debug switch, and the first-instance rule.
#include "services/ads_manager_wrapper.h"

#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/input/device.h"
#include "services_fixture.h"
#include "util/scene_text.h"

namespace {

using services_testing::AdsTest;
using services_testing::Strings;

// The fixture's manager exists here but has not been started. Each call must be dropped outright:
// no request, no banner and no callback, neither at once nor after a wait.
TEST_F(AdsTest, EveryCallBeforeTheServiceHasStartedDoesNothing) {
  // Each call is paired with its name because a stored function cannot say which one it is when a
  // check fails.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"ShowSmartBanner", [&] { m->ShowSmartBanner(); }},
      {"ShowRectBanner", [&] { m->ShowRectBanner(); }},
      {"HideSmartBanner", [&] { m->HideSmartBanner(); }},
      {"HideBanner", [&] { m->HideBanner(); }},
      {"UnHideBanner", [&] { m->UnHideBanner(); }},
      {"ShowBestInterstitial", [&] { m->ShowBestInterstitial(note("interstitial")); }},
      {"ShowHInterstitial", [&] { m->ShowHInterstitial(note("interstitial H")); }},
      {"ShowCpinterstitial", [&] { m->ShowCpinterstitial(); }},
      {"ShowBestRewardedAvailable",
       [&] { m->ShowBestRewardedAvailable(note("reward"), note("close")); }},
      {"ShowBestTierRewarded",
       [&] { m->ShowBestTierRewarded(noteReward("inter"), note("video"), note("close")); }},
      {"ShowBestRewardedInterstitialAvailable",
       [&] { m->ShowBestRewardedInterstitialAvailable(noteReward("inter"), note("close")); }},
      {"LoadInterstitialH", [&] { m->LoadInterstitialH(); }},
      {"LoadInterstitialM", [&] { m->LoadInterstitialM(); }},
      {"LoadInterstitialL", [&] { m->LoadInterstitialL(); }},
      {"LoadRewardedH", [&] { m->LoadRewardedH(); }},
      {"LoadRewardedM", [&] { m->LoadRewardedM(); }},
      {"LoadRewardedL", [&] { m->LoadRewardedL(); }},
      {"LoadHRewardedInterstitial", [&] { m->LoadHRewardedInterstitial(); }},
      {"LoadMRewardedInterstitial", [&] { m->LoadMRewardedInterstitial(); }},
      {"LoadLRewardedInterstitial", [&] { m->LoadLRewardedInterstitial(); }},
      {"RequestNativeAd", [&] { m->RequestNativeAd(); }},
      {"ShowNativeAd", [&] { m->ShowNativeAd(); }},
      {"ShowOpenAdIfAvailable", [&] { m->ShowOpenAdIfAvailable(); }},
  };
  // The records are looked at after each call, not once at the end. They keep what earlier calls
  // left, so when several names fail, the first one is the call that broke the rule.
  for (const auto& [name, call] : calls) {
    call();
    EXPECT_TRUE(ads.requests().empty()) << name << " asked the network";
    EXPECT_TRUE(ads.banners().empty()) << name << " made a banner";
  }
  // The availability questions must answer no, and asking them must not start a load either, which
  // is why the requests are looked at again after them.
  EXPECT_FALSE(m->IsBestInterstitialAvailable());
  EXPECT_FALSE(m->IsBestRewardedAvailable());
  EXPECT_FALSE(m->IsBestRewardedInterstitialAvailable());
  EXPECT_FALSE(m->IsOpenAdAvailable());
  EXPECT_FALSE(m->smartBannerisShowing);
  EXPECT_TRUE(ads.requests().empty());
  // The start takes half a second, so ten seconds is long enough for a callback or a start that
  // one of the calls had merely put off to show itself.
  seconds(10);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(m->InitSucceded());
}

// Four frames fall short of ads.initSeconds and the fifth reaches it, so the counts hold only
// while the fixture's frame length and that setting stay in step. The manager learns of the start
// during a frame, not inside initialize.
TEST_F(AdsTest, TheStartReportArrivesOnTheMainThreadAndLoadsTheAppOpenAndNativeAds) {
  m->initialize(true);
  EXPECT_FALSE(m->InitSucceded()) << "the service reports back later, on its worker";
  frames(4);
  EXPECT_FALSE(m->InitSucceded());
  frames(1);
  EXPECT_TRUE(m->InitSucceded()) << "ads.initSeconds = 0.5";
  // The whole list is compared, so a second load of the same format, or a load of another unit,
  // fails as well as a missing one.
  EXPECT_EQ(loads(eng::AdFormat::AppOpen), Strings{"open-0"});
  EXPECT_EQ(loads(eng::AdFormat::Native), Strings{"native"});
  EXPECT_TRUE(e.system<eng::Device>().screenKeptOn());
}

// One answer to the consent question and the form each receiver expects it in. npa runs against
// the others: consent given is npa "0" but metaData "true" and partnerD 1, and consent declined is
// npa "1", "false" and 0.
struct ConsentCase {
  const char* name;
  bool consent;
  const char* npa;
  const char* metaData;
  int partnerD;
  eng::PartnerConsentStatus partnerE;
};

class ConsentTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

// The partners are checked first, then the requests. Both answers go through the same checks, and
// only the values in the case differ.
TEST_P(ConsentTest, TheConsentReachesEveryPartnerAndEveryRequestButTheNativeOne) {
  const ConsentCase& c = GetParam();
  start(c.consent);
  EXPECT_EQ(m->Consent, c.consent);
  const eng::MediationPartners& p = ads.partners();
  // Partner A's options do not follow the answer: the same values are expected whether consent was
  // given or declined.
  EXPECT_EQ(p.partnerA.dataProcessingOptions, Strings{"LDU"});
  EXPECT_EQ(p.partnerA.country, 0);
  EXPECT_EQ(p.partnerA.state, 0);
  EXPECT_TRUE(p.partnerA.initialized);
  EXPECT_EQ(p.partnerB.gameId, "game-7");
  EXPECT_EQ(p.partnerB.metaData.at("gdpr.consent"), c.metaData);
  EXPECT_EQ(p.partnerB.metaData.at("privacy.consent"), c.metaData);
  EXPECT_EQ(p.partnerC.hasUserConsent, c.consent);
  EXPECT_EQ(p.partnerD.ccpa, c.partnerD);
  EXPECT_EQ(p.partnerD.gdpr, c.partnerD);
  EXPECT_EQ(p.partnerE.consentStatus, c.partnerE);

  // The start has already asked for the app-open and native ads. These calls add an interstitial,
  // a rewarded, a rewarded interstitial and a banner, so the loop below meets more than the
  // start's own formats.
  m->LoadInterstitialH();
  m->LoadRewardedH();
  m->LoadHRewardedInterstitial();
  m->ShowSmartBanner();
  for (const eng::AdRequestRecord& r : ads.requests()) {
    if (r.format == eng::AdFormat::Native) {
      EXPECT_TRUE(r.request.extras.empty()) << "a plain request";
    } else {
      // at() throws when the key is absent, so a request that carries no npa fails the test just
      // as a wrong value does.
      EXPECT_EQ(r.request.extras.at("npa"), c.npa) << r.unitId;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest,
                         ::testing::Values(ConsentCase{"agreed", true, "0", "true", 1,
                                                       eng::PartnerConsentStatus::Accepted},
                                           ConsentCase{"declined", false, "1", "false", 0,
                                                       eng::PartnerConsentStatus::Denied}),
                         services_testing::CaseName());

// The log is cleared on each turn so that a line from one setting cannot count for the other. The
// loop ends with the switch on, and the loading line checked after it depends on that.
TEST_F(AdsTest, DebugLinesAppearOnlyWithTheDebugSwitch) {
  for (bool on : {false, true}) {
    eng::Log::clear();
    m->debugAds = on;
    m->DebugLog("AdMediation = probe");
    EXPECT_EQ(eng::Log::contains("AdMediation = probe"), on);
  }
  start();
  m->LoadInterstitialH();
  EXPECT_TRUE(eng::Log::contains("AdMediation = Loading Interstitial = int-h-0"));
}

// The first manager must still be the instance right after the second is added, before a frame has
// run; the second's object is gone only after the frame.
TEST_F(AdsTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsItsState) {
  start();
  eng::SceneObject* second = e.createObject("Ads copy");
  second->addComponent<AdsManagerWrapper>();
  EXPECT_EQ(AdsManagerWrapper::instance.get(), m);
  // Taken while the object is still alive: the reference reads null once the object is destroyed,
  // where the plain pointer would dangle.
  const eng::ObjectRef gone(second);
  frames(1);
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_TRUE(m->InitSucceded());
  EXPECT_EQ(&adCalls(), static_cast<AdCalls*>(m));
  EXPECT_TRUE(m->object().scene()->persistent);
}

// A null among the unit identifiers reads as an empty one, a unit that could never fill: every
// list refuses it at its place.
TEST_F(AdsTest, AnEmptyOrNullUnitIdentifierIsRefusedInData) {
  for (const char* list :
       {"interstitialHAdUnitId", "interstitialMAdUnitId", "interstitialLAdUnitId",
        "HRewardedadUnitId", "MRewardedadUnitId", "LRewardedadUnitId",
        "HRewardedadInterstitialUnitId", "MRewardedadInterstitialUnitId",
        "LRewardedadInterstitialUnitId", "BannerAdUnitId", "BannerAdUnitIdRect", "OpenAdUnitIDs"}) {
    // The fault sits at place 0 in one list and at place 1, behind a good unit, in the other, so
    // the message must give the real place and not a fixed one.
    for (const char* units : {R"([null])", R"(["unit-0", ""])"}) {
      SCOPED_TRACE(std::string(list) + " " + units);
      game_testing::SceneText scenes{
          {"Bad", std::string(R"({"format": 1, "objects": [{"name": "Ads", "components": [)") +
                      R"({"type": "AdsManagerWrapper", ")" + list + "\": " + units + "}]}]}"}};
      scenes.attach(e);
      try {
        // Loading must throw. If it returns, the next line records the failure, and the checks in
        // the handler would otherwise be passed over silently.
        e.loadSceneNow("Bad");
        ADD_FAILURE() << "loaded";
      } catch (const eng::DataError& err) {
        EXPECT_EQ(err.path(), std::string("/objects/0/components/0/") + list);
        // units[1] is the character after the bracket: n in [null], so unit 0 is at fault, and a
        // quote in the other list, so unit 1 is.
        EXPECT_EQ(err.fault(), std::string("unit ") + (units[1] == 'n' ? "0" : "1") +
                                   " has no identifier (an empty string or null)");
      }
    }
  }
}

// A plain test without the fixture, since the fixture brings a manager. adCalls() must still give
// an object that can be called, and one counter serves all four callbacks because none may run.
TEST(AdCalls, WithNoManagerEveryCallDoesNothingAndSaysWhyTheStartWillNotCome) {
  eng::Log::clear();
  eng::Engine e;
  AdCalls& ads = adCalls();
  int ran = 0;
  ads.ShowBestTierRewarded([&](Reward) { ++ran; }, [&] { ++ran; }, [&] { ++ran; });
  ads.ShowBestInterstitial([&] { ++ran; });
  EXPECT_FALSE(ads.IsBestRewardedAvailable() || ads.IsBestRewardedInterstitialAvailable() ||
               ads.IsBestInterstitialAvailable());
  ads.initialize(true);
  EXPECT_FALSE(ads.InitSucceded());
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(eng::Log::contains("no AdsManagerWrapper", eng::LogLevel::Error));
}

}  // namespace
