// The event hub: who hears a raise when handlers come and go during it, subscriptions that end
// with their owner, and events raised on other threads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event_hub.h"
#include "platform/core/log.h"

namespace {

struct Ping {
  int value = 0;
};
struct Other {};

class EventHubTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::clear(); }
  eng::EventHub hub;
  std::vector<std::string> heard;
};

// Ping 1 reaches a and b, 2 and 3 reach b alone, and 4 reaches no one. Other is never raised, yet
// its handler stays counted, since counts are kept per event type.
TEST_F(EventHubTest, HandlersHearTheirOwnTypeInSubscriptionOrderUntilReset) {
  auto a =
      hub.subscribe<Ping>([&](const Ping& p) { heard.push_back("a" + std::to_string(p.value)); });
  auto b =
      hub.subscribe<Ping>([&](const Ping& p) { heard.push_back("b" + std::to_string(p.value)); });
  auto o = hub.subscribe<Other>([&](const Other&) { heard.push_back("other"); });
  hub.raise(Ping{1});
  a.reset();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  hub.raise(Ping{2});
  {
    // The end of this scope destroys the moved subscription and with it the handler. The emptied b
    // must not keep it alive, or b4 would be heard.
    auto moved = std::move(b);  // the handler moves with the subscription, not twice
    hub.raise(Ping{3});
  }
  hub.raise(Ping{4});
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2", "b3"}));
  EXPECT_EQ(hub.subscriberCount<Ping>(), 0u);
  EXPECT_EQ(hub.subscriberCount<Other>(), 1u);
}

TEST_F(EventHubTest, ChangesDuringARaiseTakeEffectAsDocumented) {
  // first removes third (not called, and freed safely) and adds a late one (not called in this
  // raise, called by the next); second raises again (the nested raise runs to its end first).
  std::optional<eng::Subscription> third;
  // Declared outside the handler because a subscription ends with its object; a local one would be
  // gone when the handler returns.
  eng::Subscription late;
  bool nested = false;
  auto first = hub.subscribe<Ping>([&](const Ping& p) {
    heard.push_back("first" + std::to_string(p.value));
    // Only the first event changes the subscriptions, so the nested 9 and the later 2 merely
    // record who hears them.
    if (p.value == 1) {
      third.reset();
      late = hub.subscribe<Ping>(
          [&](const Ping& q) { heard.push_back("late" + std::to_string(q.value)); });
    }
  });
  auto second = hub.subscribe<Ping>([&](const Ping& p) {
    heard.push_back("second" + std::to_string(p.value));
    if (p.value == 1 && !nested) {
      nested = true;
      hub.raise(Ping{9});
    }
  });
  third = hub.subscribe<Ping>(
      [&](const Ping& p) { heard.push_back("third" + std::to_string(p.value)); });

  hub.raise(Ping{1});
  // The late handler joins while 1 is being raised and misses it, but it is already subscribed
  // when the nested 9 begins, so late9 appears and late1 does not.
  EXPECT_EQ(heard, (std::vector<std::string>{"first1", "second1", "first9", "second9", "late9"}));
  heard.clear();
  hub.raise(Ping{2});
  EXPECT_EQ(heard, (std::vector<std::string>{"first2", "second2", "late2"}));
}

TEST_F(EventHubTest, AHandlerThatEndsItsOwnSubscriptionFinishesSafely) {
  // Held by pointer so that the handler can destroy the subscription object itself, not just empty
  // it.
  auto self = std::make_unique<eng::Subscription>();
  int calls = 0;
  *self = hub.subscribe<Ping>([&, owner = std::make_shared<int>(7)](const Ping&) {
    ++calls;
    self.reset();  // destroys the subscription whose handler is running
    // owner lives in the handler's own closure, so this read is valid only if the hub keeps the
    // handler alive until it returns.
    EXPECT_EQ(*owner, 7);
  });
  hub.raise(Ping{});
  hub.raise(Ping{});
  EXPECT_EQ(calls, 1);
}

TEST_F(EventHubTest, ASubscriptionOutlivingItsHubDoesNothing) {
  eng::Subscription kept;
  {
    eng::EventHub shortLived;
    kept = shortLived.subscribe<Ping>([](const Ping&) {});
    EXPECT_TRUE(kept);
  }
  // The subscription notices that its hub is gone and tests false, although nobody reset it.
  EXPECT_FALSE(kept);
  kept.reset();  // no hub to leave: nothing happens
}

TEST_F(EventHubTest, OtherThreadsQueueRaisesForTheMainThreadAndCannotSubscribe) {
  auto s = hub.subscribe<Ping>([&](const Ping& p) { heard.push_back(std::to_string(p.value)); });
  bool refused = false;
  std::thread worker([&] {
    hub.raise(Ping{1});
    hub.raise(Ping{2});
    // A refused subscribe gives back an empty subscription and logs an error; it does not throw.
    eng::Subscription off = hub.subscribe<Ping>([&](const Ping&) { heard.push_back("off"); });
    refused = !off;
  });
  worker.join();
  EXPECT_TRUE(heard.empty()) << "nothing runs on the raising thread";
  EXPECT_TRUE(refused);
  // Queued events run here, on the calling thread, in the order they were raised.
  hub.deliverQueued();
  EXPECT_EQ(heard, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(eng::Log::contains("subscribe was called off the main thread", eng::LogLevel::Error));
  hub.deliverQueued();
  EXPECT_EQ(heard.size(), 2u) << "each queued event is delivered once";
}

TEST_F(EventHubTest, ASubscriptionDroppedOnAnotherThreadLeavesAtTheNextDelivery) {
  int calls = 0;
  auto s = std::make_unique<eng::Subscription>(hub.subscribe<Ping>([&](const Ping&) { ++calls; }));
  std::thread([&] { s.reset(); }).join();
  // A subscription dropped on another thread is only noted there. This delivery removes the
  // handler, so it has to come before the raise for the count to stay at 0.
  hub.deliverQueued();
  hub.raise(Ping{});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(hub.subscriberCount<Ping>(), 0u);
}

// A component holding its subscription as a member.
struct Listener : eng::Component {
  std::vector<int>* heard = nullptr;
  // The member ends the subscription when the component is destroyed, so the handler cannot be
  // called with a dangling this.
  eng::Subscription ping;

 protected:
  void onCreate() override {
    // heard is still null when this hook runs. The tests set it right after addComponent returns
    // and raise no Ping before that.
    ping = engine().events().subscribe<Ping>([this](const Ping& p) { heard->push_back(p.value); });
  }
};

TEST(EventHubComponents, ADestroyedComponentNeverHearsAgain) {
  eng::Engine e;
  std::vector<int> heard;
  eng::SceneObject* o = e.createObject("L");
  o->addComponent<Listener>()->heard = &heard;
  e.events().raise(Ping{1});
  e.destroy(o);
  // destroy marks the object and the step carries the removal out, so the second event comes after
  // it.
  e.step(0.02f);
  e.events().raise(Ping{2});
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_EQ(e.events().subscriberCount<Ping>(), 0u);
}

TEST(EventHubComponents, AComponentDestroyedAtOnceMidRaiseIsNotCalled) {
  eng::Engine e;
  std::vector<int> heard;
  eng::SceneObject* victim = e.createObject("Victim");
  // Subscribed first, it destroys the victim (whose handler comes later) at once.
  auto killer = e.events().subscribe<Ping>([&](const Ping&) { e.destroyImmediate(victim); });
  victim->addComponent<Listener>()->heard = &heard;
  e.events().raise(Ping{1});
  EXPECT_TRUE(heard.empty());
  // The one left is the killer; the victim's handler went with its component in the middle of the
  // raise.
  EXPECT_EQ(e.events().subscriberCount<Ping>(), 1u);
}

TEST(EventHubComponents, TheEngineDeliversOtherThreadsEventsAtTheStartOfTheFrame) {
  eng::Engine e;
  long frameHeard = -1;
  auto s = e.events().subscribe<Ping>([&](const Ping&) { frameHeard = e.time().frameCount(); });
  std::thread([&] { e.events().raise(Ping{}); }).join();
  EXPECT_EQ(frameHeard, -1);
  e.step(0.02f);
  // The frame counter has already moved to 1 when queued events are delivered, so handlers see the
  // number of the frame that is starting.
  EXPECT_EQ(frameHeard, 1);
}

}  // namespace
