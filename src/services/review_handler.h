#pragma once
// The store's in-app review: a ticket is prepared ahead (during loading and when a gameplay scene
// starts) and used when the player gives a star rating.
//
// A persistent service (util/persistent_singleton.h: the first instance is `instance`, a later
// copy removes itself); the review client is taken
// when it first updates. A ticket is used once: a launch takes it, and a launch that finds none
// requests one instead (no review this time). Errors are only logged; the player sees nothing.
//
// Read-only state: ticketHeld; reviewsShown (review flows launched and shown, the review
// service's count) and storePagesOpened (times the game's store page, the "urls.store" setting,
// was opened in the browser: the rate dialog's choice), this run's. Operations:
// RequestFlowOperation, LaunchFlowOperation.
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/review/review_service.h"
#include "util/persistent_singleton.h"

class ReviewHandler : public PersistentSingleton<ReviewHandler> {
 public:
  static void describe(eng::TypeBuilder& t);

  // The prepared ticket; none (id 0) when there is none.
  eng::ReviewTicket _playReviewInfo;

  bool ticketHeld() const { return _playReviewInfo.valid(); }
  int reviewsShown() const;
  int storePagesOpened() const;

  void RequestFlowOperation();
  void LaunchFlowOperation();

 protected:
  void onStart() override;

 private:
  eng::ReviewService& client();
  eng::TimedSequence<> RequestFlow();
  eng::TimedSequence<> LaunchFlow(eng::ReviewTicket ticket);

  eng::ReviewService* client_ = nullptr;
};
