#pragma once
// A list of code listeners with ids, as buttons, sliders, toggles and video players keep them.
//
// Listeners run in the order they were added. The list may change while it runs: a listener
// added during a call waits for the next one, a listener removed during a call is skipped if it
// has not run yet, and the list (or its owner) may even be destroyed by a listener; the call then
// ends quietly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = std::uint64_t;  // 0 is never issued

namespace detail {
// Process-wide, so an id names one listener whichever list it was copied into.
inline ListenerId nextListenerId() {
  static ListenerId next = 0;
  return ++next;
}
}  // namespace detail

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerList() = default;
  // A copy carries the same listeners (and ids) but a life of its own.
  ListenerList(const ListenerList& o) : entries_(o.entries_) {}
  ListenerList& operator=(const ListenerList& o) {
    entries_ = o.entries_;
    return *this;
  }

  // An empty function is not added (0 is returned).
  ListenerId add(Fn fn) {
    if (!fn) return 0;
    ListenerId id = detail::nextListenerId();
    entries_.push_back({id, std::make_shared<const Fn>(std::move(fn))});
    return id;
  }
  bool remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void clear() { entries_.clear(); }
  bool contains(ListenerId id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void invoke(Args... args) const {
    // The snapshot keeps each function alive while it runs, even if it removes itself; the
    // token tells whether this list still exists after each call.
    const std::vector<Entry> snapshot = entries_;
    std::weak_ptr<const int> alive = token_;
    for (const Entry& e : snapshot) {
      if (alive.expired()) return;
      if (!contains(e.id)) continue;
      (*e.fn)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<const Fn> fn;
  };
  std::vector<Entry> entries_;
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace eng
