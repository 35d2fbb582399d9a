#pragma once
// Typed events between parts that do not know each other: any copyable struct is an event type.
//
//   struct CoinsChanged { int total; };
//   eng::Subscription coins_ = engine().events().subscribe<CoinsChanged>(
//       [this](const CoinsChanged& e) { shown = e.total; });
//   engine().events().raise(CoinsChanged{120});
//
// Contract:
// - subscribe<E> returns a Subscription; its handler hears every E raised until the subscription
//   is destroyed or reset. Kept as a component member it goes with the component, so a destroyed
//   component never hears again. A subscription may outlive its hub; it then does nothing.
// - raise on the main thread (the one that made the hub) calls the handlers at once, in the order
//   they subscribed. A handler unsubscribed during a raise is not called after that, even later in
//   the same raise; one subscribed during a raise is first called by the next raise. A handler may
//   raise again: the inner raise runs to its end before the outer one goes on.
// - raise on any other thread copies the event into a queue and returns; deliverQueued(), on the
//   main thread, raises the queued events in the order they came (the engine calls it at the start
//   of every frame, see engine.h). Nothing else of the hub may be used from another thread, except
//   that a subscription dropped there is removed at the next deliverQueued.
// - subscribe on another thread is refused: the subscription is empty, and an error is logged
//   on the main thread at the next delivery.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace detail {

// Work handed from other threads to the main thread.
class EventQueue {
 public:
  void push(std::function<void()> work);
  std::vector<std::function<void()>> take();
  void close();  // the hub is gone: drop what waits and refuse more

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> work_;
  bool closed_ = false;
};

class EventChannelBase {
 public:
  EventChannelBase(std::thread::id mainThread, std::weak_ptr<EventQueue> queue)
      : mainThread_(mainThread), queue_(std::move(queue)) {}
  virtual ~EventChannelBase() = default;
  // Removes the handler now on the main thread; from another thread, at the next delivery.
  static void unsubscribe(const std::shared_ptr<EventChannelBase>& channel, uint64_t id);

 protected:
  virtual void remove(uint64_t id) = 0;
  const std::thread::id mainThread_;
  const std::weak_ptr<EventQueue> queue_;
};

template <class E>
class EventChannel final : public EventChannelBase {
 public:
  using EventChannelBase::EventChannelBase;

  uint64_t add(std::function<void(const E&)> fn) {
    const uint64_t id = nextId_++;
    // Entries are held by pointer: a handler that subscribes more must not move the one running.
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), true}));
    return id;
  }

  void raise(const E& e) {
    ++depth_;
    // Those added during this raise are past `n`; those removed are marked and skipped.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* entry = entries_[i].get();
      if (entry->live) entry->fn(e);
    }
    if (--depth_ == 0 && dirty_) compact();
  }

  size_t count() const {
    size_t k = 0;
    for (const auto& e : entries_) k += e->live;
    return k;
  }

 private:
  struct Entry {
    uint64_t id;
    std::function<void(const E&)> fn;
    bool live;
  };

  void remove(uint64_t id) override {
    // Ids only grow, so the list is sorted by them.
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    if (it == entries_.end() || (*it)->id != id) return;
    if (depth_ > 0) {
      (*it)->live = false;  // the running raise may still be inside this handler
      dirty_ = true;
    } else {
      entries_.erase(it);
    }
  }
  void compact() {
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace detail

// A handler's place in a hub; removing it is leaving. Move-only.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventChannelBase> channel, uint64_t id)
      : channel_(std::move(channel)), id_(id) {}
  Subscription(Subscription&& o) noexcept
      : channel_(std::move(o.channel_)), id_(std::exchange(o.id_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      channel_ = std::move(o.channel_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // The handler hears nothing more.
  void reset();
  // Subscribed to a hub that still exists.
  explicit operator bool() const { return id_ != 0 && !channel_.expired(); }

 private:
  std::weak_ptr<detail::EventChannelBase> channel_;
  uint64_t id_ = 0;
};

class EventHub {
 public:
  EventHub();
  ~EventHub();
  EventHub(const EventHub&) = delete;
  EventHub& operator=(const EventHub&) = delete;

  template <class E>
  [[nodiscard]] Subscription subscribe(std::function<void(const E&)> fn) {
    if (!onMainThread()) {
      refuseSubscribe();
      return {};
    }
    std::shared_ptr<detail::EventChannelBase>& ch = channel<E>();
    const uint64_t id = static_cast<detail::EventChannel<E>&>(*ch).add(std::move(fn));
    return Subscription(ch, id);
  }

  template <class E>
  void raise(const E& e) {
    if (!onMainThread()) {
      queue_->push([this, copy = e] { raise(copy); });
      return;
    }
    auto it = channels_.find(std::type_index(typeid(E)));
    if (it == channels_.end()) return;
    // Held while raising: nothing a handler does can free the channel under us.
    std::shared_ptr<detail::EventChannelBase> keep = it->second;
    static_cast<detail::EventChannel<E>&>(*keep).raise(e);
  }

  // Raises what other threads raised, in their order; main thread only.
  void deliverQueued();

  // Handlers of E currently subscribed.
  template <class E>
  size_t subscriberCount() const {
    auto it = channels_.find(std::type_index(typeid(E)));
    return it == channels_.end() ? 0 : static_cast<detail::EventChannel<E>&>(*it->second).count();
  }

  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  template <class E>
  std::shared_ptr<detail::EventChannelBase>& channel() {
    auto& slot = channels_[std::type_index(typeid(E))];
    if (!slot) slot = std::make_shared<detail::EventChannel<E>>(mainThread_, queue_);
    return slot;
  }
  void refuseSubscribe();

  std::thread::id mainThread_;
  std::shared_ptr<detail::EventQueue> queue_;
  std::unordered_map<std::type_index, std::shared_ptr<detail::EventChannelBase>> channels_;
};

}  // namespace eng
