// The consent gate's waits are bounded in real time: an ad service that never starts and an
// analytics logger that is never ready hold the first scene for the limit, then the game goes on
// to the loading scene, saying which did not come.
#include "shell/user_consent_manager.h"

#include <gtest/gtest.h>

#include "base/saved_keys.h"
#include "platform/analytics/analytics_log.h"
#include "shell/web_stand_in.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

class ConsentTest : public ShellTest {
 protected:
  ConsentTest() {
    build({{"Consent", "{}"}, {"Loading", "{}"}});
    e.system<WebStandIn>();  // the network check answers
    e.loadScene("Consent");
    frames(2);
  }
  ~ConsentTest() override { eng::AnalyticsLog::instance().setReady(true); }

  // The gate of the first scene, with its prompt, and no ad manager in the run: the ad service
  // never reports itself started.
  UserConsentManager* gate(float limit) {
    eng::SceneObject* o = inactive("Consent");
    auto* g = o->addComponent<UserConsentManager>();
    g->TermsPanel = panel("Terms");
    g->waitLimitSeconds = limit;
    o->setActive(true);
    frames(3);
    return g;
  }
};

TEST_F(ConsentTest, AnAdServiceThatNeverStartsHoldsTheFirstSceneOnlyForTheLimit) {
  UserConsentManager* g = gate(2);
  ASSERT_TRUE(g->TermsPanel->activeSelf()) << "a first run is asked";
  g->OnClickYes();
  EXPECT_EQ(onDisk("TermsShown"), 1);
  seconds(1.9);
  EXPECT_EQ(activeScene(), "Consent");
  EXPECT_FALSE(logged("UserConsent"));
  seconds(0.2);
  frames(2);
  EXPECT_TRUE(eng::Log::contains("the ad service has not started after 2"));
  EXPECT_TRUE(logged("UserConsent"));
  EXPECT_EQ(activeScene(), "Loading");
}

TEST_F(ConsentTest, AReturningPlayerWaitsForTheLoggerOnlyForTheLimitToo) {
  SavedKeys::TermsShown.set(1);
  SavedKeys::userConsent.set(1);
  eng::AnalyticsLog::instance().setReady(false);
  UserConsentManager* g = gate(2);
  EXPECT_FALSE(g->TermsPanel->activeSelf()) << "a returning player is not asked again";
  EXPECT_TRUE(g->handingOver());
  seconds(2.1);
  EXPECT_TRUE(eng::Log::contains("the analytics logger is not ready after 2"));
  EXPECT_EQ(activeScene(), "Consent") << "then the ad service's own wait";
  seconds(2.1);
  frames(2);
  EXPECT_EQ(activeScene(), "Loading");
}

TEST_F(ConsentTest, ALoggerThatBecomesReadyIsNotWaitedForAnyLonger) {
  SavedKeys::TermsShown.set(1);
  eng::AnalyticsLog::instance().setReady(false);
  gate(10);
  seconds(0.5);
  eng::AnalyticsLog::instance().setReady(true);
  frames(2);
  EXPECT_FALSE(eng::Log::contains("the analytics logger is not ready"));
  seconds(10.1);
  frames(2);
  EXPECT_EQ(activeScene(), "Loading");
}

}  // namespace
