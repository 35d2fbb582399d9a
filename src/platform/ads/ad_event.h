#pragma once
// One handler slot of an ad event. The game sets or clears it on the main thread while the ad
// service may raise it on its worker thread, so the slot is guarded; the handler itself runs
// outside the guard and may set or clear the slot again.
#include <functional>
#include <mutex>
#include <utility>

namespace eng {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void set(Handler h) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(h);
  }
  void clear() { set(nullptr); }
  bool isSet() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
  }
  // Runs the handler as it is now; false when none is set.
  bool raise(Args... args) const {
    Handler h;
    {
      std::lock_guard lock(mutex_);
      h = handler_;
    }
    if (!h) return false;
    h(args...);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  Handler handler_;
};

}  // namespace eng
