#include "platform/core/event_hub.h"

#include "platform/core/log.h"

namespace eng {

namespace detail {

void EventQueue::push(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!closed_) work_.push_back(std::move(work));
}

std::vector<std::function<void()>> EventQueue::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::function<void()>> out;
  out.swap(work_);
  return out;
}

void EventQueue::close() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    dropped.swap(work_);
  }
  // Destroyed outside the lock: a queued removal holds a channel, whose end may take a while.
}

void EventChannelBase::unsubscribe(const std::shared_ptr<EventChannelBase>& channel, uint64_t id) {
  if (std::this_thread::get_id() == channel->mainThread_) {
    channel->remove(id);
    return;
  }
  // Another thread must not touch the handler list: the main thread removes the handler before
  // it next delivers anything queued. Until then a raise on the main thread may still reach it.
  if (auto q = channel->queue_.lock()) q->push([channel, id] { channel->remove(id); });
}

}  // namespace detail

void Subscription::reset() {
  if (id_ == 0) return;
  const uint64_t id = std::exchange(id_, 0);
  if (auto ch = channel_.lock()) detail::EventChannelBase::unsubscribe(ch, id);
  channel_.reset();
}

EventHub::EventHub()
    : mainThread_(std::this_thread::get_id()), queue_(std::make_shared<detail::EventQueue>()) {}

EventHub::~EventHub() {
  queue_->close();
}

void EventHub::deliverQueued() {
  if (!onMainThread()) return;
  // Work queued while delivering (a handler that hands on to another thread) waits for next time.
  for (auto& work : queue_->take()) work();
}

void EventHub::refuseSubscribe() {
  // The log belongs to the main thread too.
  queue_->push([] {
    Log::error(
        "EventHub: subscribe was called off the main thread and refused; subscribe on the "
        "main thread, or raise an event there that does it");
  });
}

}  // namespace eng
