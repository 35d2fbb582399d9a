/*
 * Answers review requests and launches after a simulated delay. Each flow picks its outcome when
 * it is called, queues a closure through later() and returns a task at once. beforeUpdate() adds
 * the unscaled frame time to a clock and runs the closures that have come due, which settle the
 * promises.
 */
#include "platform/review/review_service.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {
constexpr ReviewError kAll[] = {ReviewError::NoError,      ReviewError::ServiceUnavailable,
                                ReviewError::NetworkError, ReviewError::InvalidRequest,
                                ReviewError::TicketUsed,   ReviewError::InternalError};
}

std::string_view reviewErrorName(ReviewError e) {
  switch (e) {
    case ReviewError::NoError:
      return "NoError";
    case ReviewError::ServiceUnavailable:
      return "ServiceUnavailable";
    case ReviewError::NetworkError:
      return "NetworkError";
    case ReviewError::InvalidRequest:
      return "InvalidRequest";
    case ReviewError::TicketUsed:
      return "TicketUsed";
    case ReviewError::InternalError:
      return "InternalError";
  }
  return "?";
}

std::optional<ReviewError> reviewErrorFromName(std::string_view name) {
  for (ReviewError e : kAll)
    if (reviewErrorName(e) == name) return e;
  return std::nullopt;
}

ReviewService::ReviewService(Engine& e)
    : engine_(e), poster_(e.system<MainThreadDispatcher>().poster()) {}

// A run-time value wins even when it is NoError, which masks a failing setting. An unknown name in
// the setting is logged and treated as NoError.
ReviewError ReviewService::errorFor(std::optional<ReviewError> runtime,
                                    std::string_view settingKey) const {
  if (runtime) return *runtime;
  const std::string name = Settings::instance().getString(settingKey);
  if (name.empty()) return ReviewError::NoError;
  if (auto e = reviewErrorFromName(name)) return *e;
  Log::error(std::string(settingKey) + ": \"" + name + "\" is not a review error code name");
  return ReviewError::NoError;
}

void ReviewService::later(std::function<void()> finish) {
  const double latency = Settings::instance().getFloat("review.latencySeconds");
  // The delay is fixed here: with now_ at 3.0 and a latency of 0.5 the answer is due at 3.5,
  // whatever the setting becomes later.
  pending_.push_back(Pending{now_ + latency, std::move(finish)});
}

Task<ReviewTicket> ReviewService::requestReviewFlow() {
  Promise<ReviewTicket> p(poster_);
  const ReviewError e = errorFor(requestError_, "review.requestError");
  later([this, p, e]() mutable {
    if (e != ReviewError::NoError) {
      p.fail(static_cast<int>(e), std::string(reviewErrorName(e)));
      return;
    }
    // A ticket counts as issued only once its request has succeeded; a failed request uses up no
    // id.
    const ReviewTicket t{nextTicket_++};
    issued_.insert(t.id);
    p.succeed(t);
  });
  return p.task();
}

Task<> ReviewService::launchReviewFlow(ReviewTicket ticket) {
  Promise<> p(poster_);
  ReviewError e = ReviewError::NoError;
  // An unknown ticket must be turned away before it reaches used_. The insert both tests and
  // spends the ticket at the call, so a second launch fails even while the first is still waiting.
  if (!ticket.valid() || !issued_.count(ticket.id)) {
    e = ReviewError::InvalidRequest;
  } else if (!used_.insert(ticket.id).second) {
    e = ReviewError::TicketUsed;
  } else {
    e = errorFor(launchError_, "review.launchError");
  }
  later([this, p, e]() mutable {
    if (e != ReviewError::NoError) {
      p.fail(static_cast<int>(e), std::string(reviewErrorName(e)));
      return;
    }
    ++shown_;
    p.succeed();
  });
  return p.task();
}

void ReviewService::beforeUpdate() {
  now_ += engine_.time().unscaledDelta();
  // Finished in the order they were asked for; ones asked for meanwhile wait for a later frame.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    // The slack keeps rounding in the summed frame times from holding an answer back for one more
    // frame.
    if (p.due > now_ + 1e-6) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) p.finish();
}

}  // namespace eng
