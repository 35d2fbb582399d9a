/*
 * Drives the review service the way a game does: ask for a ticket, step the engine until the task
 * completes, then launch with that ticket. Tasks finish only as engine frames pass, so each test
 * steps the engine itself. Latency and forced errors come from the process-wide settings, which
 * the fixture resets around each test.
 */
#include "platform/review/review_service.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng {
namespace {

class ReviewTest : public ::testing::Test {
 protected:
  ReviewTest() { Settings::instance().reset(); }
  ~ReviewTest() override { Settings::instance().reset(); }

  template <class T>
  void waitFor(const Task<T>& t) {
    // At most 100 frames of 0.05 s, so a task that never completes fails the test after 5 s of
    // game time and does not hang it.
    for (int i = 0; i < 100 && !t.isCompleted(); ++i) e.step(0.05f);
    ASSERT_TRUE(t.isCompleted());
  }
  ReviewTicket ticket() {
    Task<ReviewTicket> t = review.requestReviewFlow();
    waitFor(t);
    EXPECT_TRUE(t.succeeded()) << t.error();
    return t.result();
  }

  Engine e;
  // Refers to a system inside the engine, so e has to be declared first.
  ReviewService& review = e.system<ReviewService>();
};

TEST_F(ReviewTest, ARequestAnswersAfterTheLatencyOnTheMainThread) {
  Settings::instance().set("review.latencySeconds", 0.3);
  Task<ReviewTicket> t = review.requestReviewFlow();
  std::thread::id continuedOn;
  t.then([&](const auto&) { continuedOn = std::this_thread::get_id(); });
  // Five frames of 0.05 s make 0.25 s, short of the 0.3 s latency; the sixth frame reaches it.
  e.advance(5, 0.05f);
  EXPECT_FALSE(t.isCompleted()) << "0.25 s in";
  e.step(0.05f);
  EXPECT_TRUE(t.succeeded());
  EXPECT_TRUE(t.result().valid());
  // One more frame lets the continuation run. Until then continuedOn is a default id, which equals
  // that of no running thread.
  e.step(0.05f);
  EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST_F(ReviewTest, ATicketIsUsedOnce) {
  const ReviewTicket first = ticket();
  Task<> launch = review.launchReviewFlow(first);
  waitFor(launch);
  EXPECT_TRUE(launch.succeeded()) << launch.error();
  EXPECT_EQ(review.reviewsShown(), 1);

  Task<> again = review.launchReviewFlow(first);
  waitFor(again);
  EXPECT_EQ(again.errorCode(), static_cast<int>(ReviewError::TicketUsed));
  EXPECT_EQ(again.error(), "TicketUsed");

  Task<> unknown = review.launchReviewFlow(ReviewTicket{});
  // An id that has not been issued is an InvalidRequest, unlike a spent ticket, which is
  // TicketUsed.
  Task<> forged = review.launchReviewFlow(ReviewTicket{first.id + 100});
  waitFor(forged);
  EXPECT_EQ(unknown.errorCode(), static_cast<int>(ReviewError::InvalidRequest));
  EXPECT_EQ(forged.errorCode(), static_cast<int>(ReviewError::InvalidRequest));
  // Refused launches do not count as shown reviews.
  EXPECT_EQ(review.reviewsShown(), 1);

  const ReviewTicket second = ticket();
  EXPECT_NE(second, first);
  Task<> fresh = review.launchReviewFlow(second);
  waitFor(fresh);
  EXPECT_TRUE(fresh.succeeded());
}

TEST_F(ReviewTest, ErrorCodesComeFromSettingsOrRunTime) {
  struct Case {
    const char* requestSetting;
    const char* launchSetting;
    // Empty leaves the choice to the setting. A value overrides it, and so does NoError: in the
    // fourth case it cancels the InternalError from the settings.
    std::optional<ReviewError> runtimeRequest;
    ReviewError request;  // what the request yields
    ReviewError launch;   // what a launch with a good ticket yields
  };
  const Case cases[] = {
      {"", "", std::nullopt, ReviewError::NoError, ReviewError::NoError},
      {"NetworkError", "", std::nullopt, ReviewError::NetworkError, ReviewError::NoError},
      {"", "ServiceUnavailable", std::nullopt, ReviewError::NoError,
       ReviewError::ServiceUnavailable},
      {"InternalError", "", ReviewError::NoError, ReviewError::NoError, ReviewError::NoError},
      {"", "", ReviewError::ServiceUnavailable, ReviewError::ServiceUnavailable,
       ReviewError::NoError},
      {"NoSuchCode", "", std::nullopt, ReviewError::NoError, ReviewError::NoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.requestSetting) + "/" + c.launchSetting);
    Settings::instance().set("review.requestError", c.requestSetting);
    Settings::instance().set("review.launchError", c.launchSetting);
    review.setRequestError(c.runtimeRequest);
    Task<ReviewTicket> req = review.requestReviewFlow();
    waitFor(req);
    EXPECT_EQ(req.errorCode(), static_cast<int>(c.request));
    if (c.request != ReviewError::NoError) {
      EXPECT_EQ(req.error(), reviewErrorName(c.request));
      EXPECT_FALSE(req.result().valid());
      // A failed request yields no valid ticket, so there is nothing to launch.
      continue;
    }
    Task<> launch = review.launchReviewFlow(req.result());
    waitFor(launch);
    EXPECT_EQ(launch.errorCode(), static_cast<int>(c.launch));
  }
  // An unknown name in the settings acts as no error, but it is logged.
  EXPECT_TRUE(Log::contains("\"NoSuchCode\" is not a review error code name", LogLevel::Error));
}

TEST(ReviewErrors, NamesRoundTrip) {
  // Codes 0 to 5 each need a name of their own, or the way back would give another code.
  for (int i = 0; i <= 5; ++i) {
    const auto e = static_cast<ReviewError>(i);
    EXPECT_EQ(reviewErrorFromName(reviewErrorName(e)), std::optional<ReviewError>(e));
  }
  EXPECT_FALSE(reviewErrorFromName("nope"));
}

}  // namespace
}  // namespace eng
