/*
 * Gates the first scene in three steps: a network probe, the consent question if it was not
 * answered before, and a hand-over that starts the ads and loads the next scene. The probe reports
 * to a callback, which shows the no-network panel or goes on to Delay, and Delay decides by scene
 * and saved key. The answer must be in MediationSettings before the hand-over begins, because the
 * ad service is started with it. In a later scene the flow stops once the privacy button is shown.
 */
#include "shell/user_consent_manager.h"

#include <chrono>
#include <utility>

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/web_client.h"
#include "platform/os/system_browser.h"
#include "platform/settings/settings.h"
#include "services/ad_calls.h"
#include "services/mediation_settings.h"

void UserConsentManager::describe(eng::TypeBuilder& t) {
  using U = UserConsentManager;
  t.field("TermsPanel", &U::TermsPanel)
      .field("PrivacyButton", &U::PrivacyButton)
      .field("Background", &U::Background)
      .field("InternetNotAvaiablePanel", &U::InternetNotAvaiablePanel)
      .field("RecheckingInternetPanel", &U::RecheckingInternetPanel)
      .field("policyURL", &U::policyURL)
      .field("waitLimitSeconds", &U::waitLimitSeconds)
      .above(0)
      .state("isChecking", &U::isChecking)
      .state("lastCheckConnected", &U::lastCheckConnected)
      .state("handingOver", &U::handingOver)
      .op("OnClickYes", &U::OnClickYes)
      .op("OnClickNo", &U::OnClickNo)
      .op("RecheckInternet", &U::RecheckInternet)
      .op("VisitPrivacyPolicy", &U::VisitPrivacyPolicy);
}

void UserConsentManager::onStart() {
  check_ = startSequence(NetworkCheck([this](bool connected) {
    if (connected) return Delay();
    showObject(RecheckingInternetPanel, false);
    showObject(InternetNotAvaiablePanel, true);
  }));
}

void UserConsentManager::RecheckInternet() {
  showObject(InternetNotAvaiablePanel, false);
  // A retry pressed while a check runs waits for that check's answer.
  if (isChecking()) return;
  check_ = startSequence(NetworkCheck([this](bool connected) {
    if (connected) return Delay();
    showObject(InternetNotAvaiablePanel, true);
  }));
}

eng::TimedSequence<> UserConsentManager::NetworkCheck(std::function<void(bool)> done) {
  const eng::Settings& s = eng::Settings::instance();
  eng::WebGetOptions options;
  options.timeoutMs = s.getInt("net.probeTimeoutMs");
  eng::Task<eng::WebResponse> probe =
      engine().system<eng::WebClient>().get(s.getString("net.probeUrl"), options);
  // Shown while the answer is awaited, so a slow network shows that something is going on.
  showObject(RecheckingInternetPanel, true);
  // This wait has no limit of its own; it relies on the timeout handed to the request.
  auto answered = eng::wait::until([probe] { return probe.isCompleted(); });
  co_await answered;
  connected_ = probe.succeeded();
  if (!connected_) eng::Log::info("UserConsentManager: no network (" + probe.error() + ")");
  if (connected_) showObject(RecheckingInternetPanel, false);
  // Called last, with the result stored, because the callback may go straight on to the hand-over.
  done(connected_);
}

bool UserConsentManager::atFirstScene() {
  return engine().activeScene().buildIndex == 0;
}

void UserConsentManager::Delay() {
  // The build position decides: in a scene other than number 0 no question is asked and no scene
  // load follows.
  if (!atFirstScene()) {
    showObject(Background, false);
    showObject(PrivacyButton, true);
    return;
  }
  if (SavedKeys::TermsShown.get() != 0) {
    // The saved answer is copied before the hand-over starts, since HandOver reads it from
    // MediationSettings and not from the saved keys.
    MediationSettings::userConsent = SavedKeys::userConsent.get() != 0;
    // Here no panel has held the player up, so the logger may still be starting; the hand-over
    // waits for it before it logs its event.
    startHandOver(/*waitForAnalytics=*/true);
    return;
  }
  showObject(TermsPanel, true);
}

void UserConsentManager::OnClickYes() {
  answer(true);
}

void UserConsentManager::OnClickNo() {
  answer(false);
}

void UserConsentManager::answer(bool agree) {
  // A refusal is saved as an answer too: userConsent 0 with TermsShown 1, so the next start goes
  // on without asking again.
  SavedKeys::userConsent.set(agree ? 1 : 0);
  SavedKeys::TermsShown.set(1);
  MediationSettings::userConsent = agree;
  showObject(TermsPanel, false);
  if (atFirstScene()) startHandOver(/*waitForAnalytics=*/false);
}

void UserConsentManager::startHandOver(bool waitForAnalytics) {
  // Without this, a second press while the first hand-over waits would start another sequence, and
  // each would initialize the ads and load a scene.
  if (handingOver()) return;
  handOver_ = startSequence(HandOver(waitForAnalytics));
}

// Real time: the limit holds whatever the time scale, and an SDK's start does not pause with it.
eng::TimedSequence<> UserConsentManager::HandOver(bool waitForAnalytics) {
  const double limit = waitLimitSeconds;
  if (waitForAnalytics && !eng::AnalyticsLog::instance().ready()) {
    // The deadline is a point in time, not a duration: at unscaled time 12 with a limit of 5 the
    // wait gives up at 17.
    const double until = engine().time().unscaledTime() + limit;
    auto ready = eng::wait::until([this, until] {
      return eng::AnalyticsLog::instance().ready() || engine().time().unscaledTime() >= until;
    });
    co_await ready;
    if (!eng::AnalyticsLog::instance().ready())
      eng::Log::warning("UserConsentManager: the analytics logger is not ready after " +
                        std::to_string(waitLimitSeconds) + " s; going on without waiting");
  }
  // Comes no earlier because the call takes the player's answer, which both callers have stored by
  // now.
  adCalls().initialize(MediationSettings::userConsent);
  // A fresh deadline, so the two waits can add up: with a limit of 5, the hand-over may take about
  // 10 s when neither service gets ready.
  const double until = engine().time().unscaledTime() + limit;
  auto started = eng::wait::until([this, until] {
    return adCalls().InitSucceded() || engine().time().unscaledTime() >= until;
  });
  co_await started;
  if (!adCalls().InitSucceded())
    eng::Log::warning("UserConsentManager: the ad service has not started after " +
                      std::to_string(waitLimitSeconds) +
                      " s; going on (ads stay off until it does)");
  eng::AnalyticsLog::instance().log("UserConsent");
  // Both callers check for build position 0 before the hand-over, so this opens position 1.
  engine().loadScene(engine().activeScene().buildIndex + 1);
}

void UserConsentManager::VisitPrivacyPolicy() {
  // An address set in the scene wins over the one in the settings.
  const std::string url =
      policyURL.empty() ? eng::Settings::instance().getString("urls.privacy") : policyURL;
  // The browser refuses anything but a plain http or https address, and logs why.
  engine().system<eng::SystemBrowser>().open(url);
}
