// The review ticket: prepared ahead, used once, asked for again by a launch that finds none;
// errors only logged.
#include "services/review_handler.h"

#include <gtest/gtest.h>

#include "platform/os/system_browser.h"
#include "platform/settings/settings.h"
#include "services_fixture.h"

namespace {

using services_testing::ServicesTest;

class ReviewTest : public ServicesTest {
 protected:
  ReviewTest() {
    // The handler gets one frame after it is added, so the tests start from one that is already
    // set up.
    h = e.createObject("Review")->addComponent<ReviewHandler>();
    frames(1);
  }
  eng::ReviewService& review = e.system<eng::ReviewService>();
  ReviewHandler* h = nullptr;
};

TEST_F(ReviewTest, ATicketIsUsedOnceAndTheNextLaunchAsksForANewOneInstead) {
  h->RequestFlowOperation();
  // The ticket comes some frames after the request. At 0.1 seconds a frame, this runs five frames.
  seconds(0.5);
  ASSERT_TRUE(h->_playReviewInfo.valid());
  // The launch clears the member, so a copy is kept to show later that the next ticket is a
  // different one.
  const eng::ReviewTicket first = h->_playReviewInfo;

  h->LaunchFlowOperation();
  EXPECT_FALSE(h->_playReviewInfo.valid()) << "taken by the launch";
  seconds(0.5);
  EXPECT_EQ(review.reviewsShown(), 1);
  EXPECT_TRUE(eng::Log::contains("review flow shown"));

  h->LaunchFlowOperation();  // the same scene rates again
  seconds(0.5);
  EXPECT_EQ(review.reviewsShown(), 1) << "no ticket: no review this time";
  ASSERT_TRUE(h->_playReviewInfo.valid()) << "one is prepared instead";
  EXPECT_NE(h->_playReviewInfo, first);
  EXPECT_FALSE(eng::Log::contains("TicketUsed"));
}

TEST_F(ReviewTest, TwoLaunchesInARowShowOneReviewAndNeverReuseTheTicket) {
  h->RequestFlowOperation();
  seconds(0.5);
  h->LaunchFlowOperation();
  // The first launch takes the ticket at once, without waiting for a frame, so this one finds none
  // and requests a new ticket. That is why one review is shown and a valid ticket is left at the
  // end.
  h->LaunchFlowOperation();
  seconds(1);
  EXPECT_EQ(review.reviewsShown(), 1);
  EXPECT_FALSE(eng::Log::contains("TicketUsed"));
  EXPECT_TRUE(h->_playReviewInfo.valid());
}

TEST_F(ReviewTest, ServiceErrorsAreOnlyLogged) {
  review.setRequestError(eng::ReviewError::NetworkError);
  h->RequestFlowOperation();
  seconds(0.5);
  EXPECT_FALSE(h->_playReviewInfo.valid());
  EXPECT_TRUE(eng::Log::contains("NetworkError", eng::LogLevel::Error));

  // The request error is cleared so that the second request yields a ticket; the failure that
  // follows then comes from the launch alone.
  review.setRequestError(std::nullopt);
  review.setLaunchError(eng::ReviewError::ServiceUnavailable);
  h->RequestFlowOperation();
  seconds(0.5);
  h->LaunchFlowOperation();
  seconds(0.5);
  // A failed launch does not count as a review shown, and its ticket is not put back for another
  // try.
  EXPECT_EQ(review.reviewsShown(), 0);
  EXPECT_FALSE(h->_playReviewInfo.valid()) << "the launch used the ticket up";
  EXPECT_TRUE(eng::Log::contains("ServiceUnavailable"));
}

TEST_F(ReviewTest, TheFirstHandlerStaysThroughSceneLoadsAndADuplicateGoes) {
  EXPECT_EQ(ReviewHandler::instance.get(), h);
  EXPECT_TRUE(h->object().scene()->persistent);
  auto* second = e.createObject("Review")->addComponent<ReviewHandler>();
  // The Ref reads as null once its component is destroyed, whereas the plain pointer second would
  // be left dangling after the next frame.
  const eng::Ref<ReviewHandler> gone(second);
  frames(1);
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_EQ(ReviewHandler::instance.get(), h);
}

}  // namespace

namespace {

// What scripts read instead of log lines: reviews shown, and store pages opened (only the
// game's own store page counts).
TEST_F(ReviewTest, ReviewsShownAndStorePagesOpenedAreState) {
  // Reads a state by its registered name and returns it as text, so the counts below are compared
  // as strings. The lookup's result is used at once, so the name must be one the type has.
  auto shown = [&](const char* state) { return h->type().findState(state)->toText(h); };
  EXPECT_EQ(shown("reviewsShown"), "0");
  EXPECT_EQ(shown("storePagesOpened"), "0");
  h->RequestFlowOperation();
  seconds(0.5);
  h->LaunchFlowOperation();
  seconds(0.5);
  EXPECT_EQ(shown("reviewsShown"), "1");

  eng::Settings& s = eng::Settings::instance();  // the fixture puts it back
  s.set("browser.recordOnly", true);
  eng::SystemBrowser& browser = e.system<eng::SystemBrowser>();
  browser.open(s.getString("urls.store"));
  // This address differs from the store setting, so three opens count as two.
  browser.open("https://example.org/news");
  browser.open(s.getString("urls.store"));
  EXPECT_EQ(shown("storePagesOpened"), "2");
}

}  // namespace
