#include "services/review_handler.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/os/system_browser.h"
#include "platform/settings/settings.h"

void ReviewHandler::describe(eng::TypeBuilder& t) {
  t.state("ticketHeld", &ReviewHandler::ticketHeld)
      .state("reviewsShown", &ReviewHandler::reviewsShown)
      .state("storePagesOpened", &ReviewHandler::storePagesOpened)
      .op("RequestFlowOperation", &ReviewHandler::RequestFlowOperation)
      .op("LaunchFlowOperation", &ReviewHandler::LaunchFlowOperation);
}

int ReviewHandler::reviewsShown() const {
  const eng::ReviewService* reviews = engine().findSystem<eng::ReviewService>();
  return reviews ? reviews->reviewsShown() : 0;
}

int ReviewHandler::storePagesOpened() const {
  const eng::SystemBrowser* browser = engine().findSystem<eng::SystemBrowser>();
  if (!browser) return 0;
  const std::string store = eng::Settings::instance().getString("urls.store");
  return static_cast<int>(std::count(browser->opened().begin(), browser->opened().end(), store));
}

void ReviewHandler::onStart() {
  if (isInstance()) client_ = &engine().system<eng::ReviewService>();
}

eng::ReviewService& ReviewHandler::client() {
  // A request made before the first update (the same frame the handler was made) still finds it.
  if (!client_) client_ = &engine().system<eng::ReviewService>();
  return *client_;
}

void ReviewHandler::RequestFlowOperation() {
  startSequence(RequestFlow());
}

eng::TimedSequence<> ReviewHandler::RequestFlow() {
  eng::Task<eng::ReviewTicket> request = client().requestReviewFlow();
  // Polled rather than passed to wait::until: GCC 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  while (!request.isCompleted()) co_await eng::wait::nextFrame();
  if (!request.succeeded()) {
    eng::Log::error(
        std::string(eng::reviewErrorName(static_cast<eng::ReviewError>(request.errorCode()))));
    co_return;
  }
  _playReviewInfo = request.result();
  eng::Log::info("review flow ready");
}

void ReviewHandler::LaunchFlowOperation() {
  if (!_playReviewInfo.valid()) {
    RequestFlowOperation();
    return;
  }
  // Taken at once: a second launch before this one finishes finds no ticket and asks for one,
  // and a ticket that arrives meanwhile is not the one dropped at the end.
  const eng::ReviewTicket ticket = _playReviewInfo;
  _playReviewInfo = {};
  startSequence(LaunchFlow(ticket));
}

eng::TimedSequence<> ReviewHandler::LaunchFlow(eng::ReviewTicket ticket) {
  eng::Task<> launch = client().launchReviewFlow(ticket);
  while (!launch.isCompleted()) co_await eng::wait::nextFrame();
  if (!launch.succeeded()) {
    eng::Log::info(
        std::string(eng::reviewErrorName(static_cast<eng::ReviewError>(launch.errorCode()))));
    co_return;
  }
  eng::Log::info("review flow shown");
}
