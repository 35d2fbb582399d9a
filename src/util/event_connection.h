#pragma once
// A code listener's place in a GameEvent (util/game_event.h): dropping the connection, or reset(),
// removes the listener. Move-only. A connection may outlive its event; it then does nothing.
#include <cstdint>
#include <memory>
#include <utility>

using EventListenerId = std::uint64_t;  // 0 is never issued

namespace game_event_detail {

// The part of an event's listener list a connection reaches.
class ListenerRemover {
 public:
  virtual ~ListenerRemover() = default;
  virtual bool remove(EventListenerId id) = 0;
};

// Process-wide, so an id names one listener whatever event it was added to.
inline EventListenerId nextListenerId() {
  static EventListenerId next = 0;
  return ++next;
}

}  // namespace game_event_detail

class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(std::weak_ptr<game_event_detail::ListenerRemover> list, EventListenerId id)
      : list_(std::move(list)), id_(id) {}
  EventConnection(EventConnection&& o) noexcept
      : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
  EventConnection& operator=(EventConnection&& o) noexcept {
    if (this != &o) {
      reset();
      list_ = std::move(o.list_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { reset(); }

  // The listener hears nothing more.
  void reset() {
    if (auto l = list_.lock()) l->remove(id_);
    list_.reset();
    id_ = 0;
  }
  EventListenerId id() const { return id_; }
  // Still connected to an event that exists.
  explicit operator bool() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<game_event_detail::ListenerRemover> list_;
  EventListenerId id_ = 0;
};
