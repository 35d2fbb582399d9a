#pragma once
// The store's in-app review flow, stood in for: request a review flow (a ticket or an error),
// then launch it with the ticket.
//
// Contract:
// - Both calls answer after "review.latencySeconds" of real time, on the main thread (the task
//   completes in the service's frame work; then() continuations run at the dispatcher's drain
//   that follows). Task error codes are ReviewError values; reviewErrorName() names them.
// - A ticket is used once: the launch that takes it uses it up, whatever its outcome; launching
//   it again fails with TicketUsed, launching a ticket this service never issued with
//   InvalidRequest.
// - Errors to simulate: "review.requestError" and "review.launchError" (error code names; empty
//   for none), or setRequestError()/setLaunchError() at run time, which take precedence.
// - Whether the store would actually display the review is not modelled: a successful launch
//   counts as shown (reviewsShown()).
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/async/task.h"
#include "platform/core/system.h"

namespace eng {

class Engine;

enum class ReviewError {
  NoError = 0,
  ServiceUnavailable = 1,
  NetworkError = 2,
  InvalidRequest = 3,
  TicketUsed = 4,
  InternalError = 5,
};
std::string_view reviewErrorName(ReviewError e);
std::optional<ReviewError> reviewErrorFromName(std::string_view name);

struct ReviewTicket {
  uint64_t id = 0;  // 0 is no ticket
  bool valid() const { return id != 0; }
  friend bool operator==(const ReviewTicket&, const ReviewTicket&) = default;
};

class ReviewService : public System {
 public:
  // Answers before the main-thread dispatcher drains.
  static constexpr int kOrder = -200;

  explicit ReviewService(Engine& e);

  Task<ReviewTicket> requestReviewFlow();
  Task<> launchReviewFlow(ReviewTicket ticket);

  // Run-time errors above the settings; nullopt goes back to the settings.
  void setRequestError(std::optional<ReviewError> e) { requestError_ = e; }
  void setLaunchError(std::optional<ReviewError> e) { launchError_ = e; }

  int reviewsShown() const { return shown_; }

  void beforeUpdate() override;
  int order() const override { return kOrder; }

 private:
  struct Pending {
    double due;
    std::function<void()> finish;
  };
  ReviewError errorFor(std::optional<ReviewError> runtime, std::string_view settingKey) const;
  void later(std::function<void()> finish);

  Engine& engine_;
  MainThreadPoster poster_;
  double now_ = 0;
  std::vector<Pending> pending_;
  uint64_t nextTicket_ = 1;
  std::set<uint64_t> issued_, used_;
  std::optional<ReviewError> requestError_, launchError_;
  int shown_ = 0;
};

}  // namespace eng
