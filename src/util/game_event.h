#pragma once
// A game event with no argument or one: code listeners, and operations bound in scene data.
//
//   static inline IntEvent OnLevelStarted;                        // or a component's field
//   eng::Subscription s = OnLevelStarted.subscribe([](int level) { ... });
//   OnLevelStarted.addListener(*this, [this](int level) { ... });  // heard while *this lives
//   OnLevelStarted.invoke(3);
//
// Contract (main thread only):
// - invoke calls the code listeners in the order they were added, then the bindings in `calls`
//   in their order (a binding whose target is gone is logged as a warning). A listener removed
//   during a call is skipped if it has not run yet; one added during a call waits for the next.
//   A listener may destroy the event itself: the call then ends quietly.
// - A code listener is heard until its subscription is dropped (subscribe, the engine hub's
//   eng::Subscription) or until its owner component is destroyed (addListener), or until it is
//   removed. Listeners whose owner has gone are never called and are dropped at the next call.
//   There is no listener without an owner or a subscription, so an event that outlives engines
//   (a static one) never calls into a destroyed component.
// - A binding without "arg" for an operation that takes the event's argument type receives the
//   event's value; one with "arg" receives its own value; an argument-less operation receives
//   nothing. Each receiver gets a fresh copy of the value.
// - In scene data an event field is the list of its bindings:
//     "onScored": [{"target": "/Score", "op": "SetScore"}, {"target": "/Fx", "op": "Play"}]
//   checked at load as a button's are (docs/scene-format.md).
// - A copy carries the bindings but not the code listeners: a subscription names one event.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/listener_list.h"
#include "platform/core/log.h"
#include "platform/core/op_binding.h"
#include "platform/core/value_type.h"

// Ids from the engine's listener lists' counter, so an id names one listener anywhere.
using EventListenerId = eng::ListenerId;

template <class... A>
class GameEvent {
  static_assert(sizeof...(A) <= 1, "a game event carries at most one argument");

 public:
  using Listener = std::function<void(A...)>;

  // Operations bound in scene data.
  std::vector<eng::OpBinding> calls;

  GameEvent() = default;
  GameEvent(const GameEvent& o) : calls(o.calls) {}
  GameEvent& operator=(const GameEvent& o) {
    calls = o.calls;
    return *this;
  }

  // Heard until the subscription is dropped. An empty function is not added.
  [[nodiscard]] eng::Subscription subscribe(Listener fn) {
    const EventListenerId id = list_->add(nullptr, std::move(fn));
    return id ? eng::Subscription(list_, id) : eng::Subscription();
  }
  // Heard while `owner` exists. The id can remove it earlier; 0 for an empty function.
  EventListenerId addListener(const eng::Component& owner, Listener fn) {
    return list_->add(const_cast<eng::Component*>(&owner), std::move(fn));
  }
  bool removeListener(EventListenerId id) { return list_->erase(id); }
  // Every code listener; the bindings stay.
  void removeAllListeners() { list_->clear(); }
  // Code listeners that can still be called.
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& e : list_->entries) n += e->callable();
    return n;
  }

  void invoke(A... args) {
    // Held, so a listener that destroys this event cannot free the list under the loop; the
    // token tells whether the event itself still exists after each call.
    const std::shared_ptr<List> list = list_;
    const std::weak_ptr<const char> alive = alive_;
    {
      typename List::Raising raising(*list);
      // Those added during this call are past `n`; those removed are marked and skipped.
      const std::size_t n = list->entries.size();
      for (std::size_t i = 0; i < n && i < list->entries.size(); ++i) {
        Entry& e = *list->entries[i];
        if (!e.callable()) continue;
        e.fn(args...);
        if (alive.expired()) return;
      }
    }
    if (calls.empty()) return;
    // Copied: an operation may rebind the event, or destroy what holds it.
    const std::vector<eng::OpBinding> bound = calls;
    for (const eng::OpBinding& b : bound) {
      bool received = false;
      if constexpr (sizeof...(A) == 0) {
        received = b.invoke();
      } else {
        auto fresh = std::get<0>(std::forward_as_tuple(args...));
        received = b.invoke(eng::Arg::of(fresh));
      }
      if (!received) eng::Log::warning("event binding \"" + b.op.str() + "\" found no receiver");
    }
  }

 private:
  struct Entry {
    EventListenerId id;
    eng::Ref<eng::Component> owner;
    bool owned;
    Listener fn;
    bool removed = false;
    bool callable() const { return !removed && (!owned || owner.get() != nullptr); }
  };
  // A channel of the engine's hub in kind, so eng::Subscription can leave it. Entries are held
  // by pointer: a listener that adds more must not move the one running.
  struct List final : eng::detail::EventChannelBase {
    List() : EventChannelBase(std::this_thread::get_id(), {}) {}
    std::vector<std::unique_ptr<Entry>> entries;
    int depth = 0;  // calls under way

    // Marks a call under way; the last to end drops what was removed or lost its owner.
    struct Raising {
      explicit Raising(List& l) : list(l) { ++list.depth; }
      ~Raising() {
        if (--list.depth == 0)
          std::erase_if(list.entries, [](const auto& e) { return !e->callable(); });
      }
      Raising(const Raising&) = delete;
      Raising& operator=(const Raising&) = delete;
      List& list;
    };

    EventListenerId add(eng::Component* owner, Listener fn) {
      if (!fn) return 0;
      const EventListenerId id = eng::detail::nextListenerId();
      entries.push_back(std::make_unique<Entry>(
          Entry{id, eng::Ref<eng::Component>(owner), owner != nullptr, std::move(fn)}));
      return id;
    }
    bool erase(EventListenerId id) {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id != id || (*it)->removed) continue;
        // While a call runs it may be inside this listener: marked now, dropped after.
        if (depth > 0)
          (*it)->removed = true;
        else
          entries.erase(it);
        return true;
      }
      return false;
    }
    void clear() {
      if (depth == 0) {
        entries.clear();
        return;
      }
      for (auto& e : entries) e->removed = true;
    }
    void remove(uint64_t id) override { erase(id); }
  };
  std::shared_ptr<List> list_ = std::make_shared<List>();
  std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

namespace eng {

template <class... A>
struct ValueTraits<GameEvent<A...>> {
  struct Type final : ValueType {
    static const ValueType& binding() {
      if constexpr (sizeof...(A) == 0)
        return opBindingType();
      else
        return eventBindingType(typeid(std::tuple_element_t<0, std::tuple<A...>>));
    }
    std::string name() const override { return "event"; }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      if (!in.isArray())
        in.fail("expected an event as a list of bindings, found " +
                std::string(DataView::kindName(in.kind())));
      auto& calls = static_cast<GameEvent<A...>*>(dst)->calls;
      std::vector<OpBinding> read(in.size());
      for (size_t i = 0; i < read.size(); ++i) binding().read(in.at(i), &read[i], ctx);
      calls = std::move(read);
    }
    std::string toText(const void* v) const override {
      const auto& calls = static_cast<const GameEvent<A...>*>(v)->calls;
      std::string s = "[";
      for (size_t i = 0; i < calls.size(); ++i) s += (i ? "," : "") + binding().toText(&calls[i]);
      return s + "]";
    }
    void copy(const void* s, void* d) const override {
      const auto& from = static_cast<const GameEvent<A...>*>(s)->calls;
      auto& to = static_cast<GameEvent<A...>*>(d)->calls;
      to.assign(from.size(), OpBinding{});
      for (size_t i = 0; i < from.size(); ++i) binding().copy(&from[i], &to[i]);
    }
    void remap(void* v, const RefRemap& m) const override {
      for (OpBinding& b : static_cast<GameEvent<A...>*>(v)->calls) binding().remap(&b, m);
    }
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};

}  // namespace eng
