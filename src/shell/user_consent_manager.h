#pragma once
// The consent gate of the first scene (build position 0): a network check, the consent prompt
// for a first-time player, the hand-over of the answer to the ads, and the load of the next scene
// in build order (the loading scene). In other scenes it only offers the privacy-policy button.
//
// Network check: a web GET of the probe address (the "net.probeUrl" setting) within
// "net.probeTimeoutMs"; RecheckingInternetPanel shows while it is under way. Connected: Delay.
// Not connected: InternetNotAvaiablePanel with its retry button (RecheckInternet), and the game
// stays there until a check succeeds.
// Delay: outside build position 0, Background hides and PrivacyButton shows. At position 0, a
// returning player ("TermsShown" non-zero) takes the saved answer ("userConsent") as
// MediationSettings::userConsent and, once the analytics logger is ready, is handed over; a
// first-time player gets TermsPanel (OnClickYes / OnClickNo save the answer and hand over).
// Hand-over: AdCalls::initialize(consent), a wait for InitSucceded, the analytics event
// "UserConsent", then the scene at the next build position.
//
// The waits for the analytics logger and for the ad service are bounded by `waitLimitSeconds` of
// real time: past it a warning says which did not come and the game goes on (an ad call before
// the service has started does nothing). Only one hand-over runs.
//
// Hooks: onStart (the first check). Scene fields: TermsPanel, PrivacyButton, Background,
// InternetNotAvaiablePanel, RecheckingInternetPanel, policyURL (empty: the "urls.privacy"
// setting), waitLimitSeconds (8, above 0). State: isChecking, lastCheckConnected, handingOver.
// Operations: OnClickYes, OnClickNo, RecheckInternet, VisitPrivacyPolicy.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

class UserConsentManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef TermsPanel, PrivacyButton, Background;
  eng::ObjectRef InternetNotAvaiablePanel, RecheckingInternetPanel;
  std::string policyURL;
  float waitLimitSeconds = 8;

  void OnClickYes();
  void OnClickNo();
  void RecheckInternet();
  void VisitPrivacyPolicy();
  void Delay();

  bool isChecking() const { return isRunning(check_); }
  bool lastCheckConnected() const { return connected_; }
  bool handingOver() const { return isRunning(handOver_); }

 protected:
  void onStart() override;

 private:
  eng::TimedSequence<> NetworkCheck(std::function<void(bool)> done);
  eng::TimedSequence<> HandOver(bool waitForAnalytics);
  void answer(bool agree);
  void startHandOver(bool waitForAnalytics);
  bool atFirstScene();

  bool connected_ = false;
  eng::SequenceHandle check_, handOver_;
};
