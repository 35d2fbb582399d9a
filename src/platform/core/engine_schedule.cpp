// Activation of objects and components, the per-phase lists, and the frame loop.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/type_registry.h"
#include "platform/core/vector_util.h"

namespace eng {

namespace {
// A system hook may make another system (a main-thread job asking for a service it has not used
// yet). A pass walks the systems there were when it began, by index, so the list may grow under
// it; a newcomer is appended unsorted and joins from the next pass, which sorts first.
thread_local int systemPasses = 0;

bool byOrder(const System* a, const System* b) {
  return a->order() < b->order();
}

template <class F>
void eachSystem(std::vector<System*>& order, F&& hook) {
  if (!std::is_sorted(order.begin(), order.end(), byOrder))
    std::stable_sort(order.begin(), order.end(), byOrder);
  ++systemPasses;
  for (size_t i = 0, n = order.size(); i < n; ++i) hook(order[i]);
  --systemPasses;
}
}  // namespace

// ---- activation and scheduling ------------------------------------------------------------------

void Engine::componentAdded(Component* c) {
  SceneObject* o = c->object_;
  if (!o->scene_ || o->isTemplate_ || !o->activeInHierarchy_) return;
  c->created_ = true;
  c->onCreate();
  if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy_ && !c->live_) enableComponent(c);
}

void Engine::objectActivated(SceneObject* o) {
  const std::vector<Component*> comps = o->componentPtrs_;
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (!c->created_) {
      c->created_ = true;
      c->onCreate();
    }
    if (c->enabled_ && !c->live_ && !c->destroyed_ && o->activeInHierarchy_) enableComponent(c);
  }
}

void Engine::objectDeactivated(SceneObject* o) {
  const std::vector<Component*> comps = o->componentPtrs_;
  for (Component* c : comps) {
    if (c->live_) disableComponent(c, true);
    sequences_->stopAllOf(c);  // a disabled component's sequences end with its object too
  }
}

void Engine::enableComponent(Component* c) {
  c->live_ = true;
  schedule(c);
  c->onEnable();
  if (c->live_ && !c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    startQueue_.emplace_back(c);
  }
}

void Engine::disableComponent(Component* c, bool deactivating) {
  if (!c->live_) return;
  c->live_ = false;
  unschedule(c);
  c->onDisable();
  if (deactivating) sequences_->stopAllOf(c);
}

void Engine::flushHeldSchedules() {
  std::vector<Component*> held;
  held.swap(heldSchedules_);
  for (Component* c : held)
    if (c->live_) schedule(c);
  held.clear();
  if (heldSchedules_.empty()) heldSchedules_.swap(held);  // keep the capacity
}

void Engine::schedule(Component* c) {
  if (iterating_) {
    heldSchedules_.push_back(c);
    return;
  }
  if (!c->noUpdate_ && c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
  }
  if (!c->noFixed_ && c->fixedSlot_ < 0) {
    c->fixedSlot_ = static_cast<int>(fixedList_.size());
    fixedList_.push_back(c);
  }
  if (!c->noLate_ && c->lateSlot_ < 0) {
    c->lateSlot_ = static_cast<int>(lateList_.size());
    lateList_.push_back(c);
  }
}

void Engine::unschedule(Component* c) {
  unscheduleOne(c, &Component::updateSlot_);
  unscheduleOne(c, &Component::fixedSlot_);
  unscheduleOne(c, &Component::lateSlot_);
}

void Engine::unscheduleOne(Component* c, int Component::*slot) {
  int& s = c->*slot;
  if (s < 0) return;
  std::vector<Component*>& list = slot == &Component::updateSlot_  ? updateList_
                                  : slot == &Component::fixedSlot_ ? fixedList_
                                                                   : lateList_;
  list[static_cast<size_t>(s)] = nullptr;
  s = -1;
  listsDirty_ = true;
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (Component* c = list[r]) {
        c->*slot = static_cast<int>(w);
        list[w++] = c;
      }
    }
    list.resize(w);
  };
  compact(updateList_, &Component::updateSlot_);
  compact(fixedList_, &Component::fixedSlot_);
  compact(lateList_, &Component::lateSlot_);
}

void Engine::runStarts() {
  // A start may enable more components; they start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->pendingStart_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->onStart();
    }
  }
  startQueue_.clear();
}

// ---- frame loop
// -----------------------------------------------------------------------------------

void Engine::runFixedStep() {
  time_.inFixedStep_ = true;
  const size_t n = fixedList_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = fixedList_[i]) c->onFixedUpdate();
  eachSystem(systemOrder_, [&](System* s) { s->fixedStep(time_.fixedDelta_); });
  sequences_->runFixedStep();
  time_.inFixedStep_ = false;
}

void Engine::runUpdate() {
  // Components live in separate allocations; fetching a few ahead keeps the memory system busy
  // while the current one's update runs, as a plain loop would get for free.
  // Scheduling during the pass is held back (see schedule), so the list cannot move under us.
  constexpr size_t kAhead = 8;
  iterating_ = true;
  const size_t n = updateList_.size();
  Component* const* list = updateList_.data();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n)
      if (Component* ahead = list[i + kAhead]) __builtin_prefetch(ahead);
    if (Component* c = list[i]) c->onUpdate();
  }
  iterating_ = false;
  flushHeldSchedules();
}

void Engine::runLateUpdate() {
  const size_t n = lateList_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = lateList_[i]) c->onLateUpdate();
}

void Engine::step(float realDelta) {
  float dt = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0f, time_.maxDelta_) : 0.0f;
  ++time_.frameCount_;
  time_.unscaledDelta_ = dt;
  time_.unscaledTime_ += dt;
  time_.delta_ = dt * time_.timeScale_;
  time_.time_ += time_.delta_;
  time_.smoothDelta_ =
      time_.frameCount_ == 1 ? time_.delta_ : time_.smoothDelta_ * 0.8f + time_.delta_ * 0.2f;

  runStarts();
  time_.fixedAccumulator_ += time_.delta_;
  while (time_.fixedAccumulator_ + 1e-7 >= time_.fixedDelta_) {
    time_.fixedAccumulator_ -= time_.fixedDelta_;
    time_.fixedTime_ += time_.fixedDelta_;
    runFixedStep();
    runStarts();
  }
  if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;

  runStarts();
  eachSystem(systemOrder_, [](System* s) { s->beforeUpdate(); });
  runUpdate();
  sequences_->runInvokes();
  sequences_->runFrameWaits();
  runLateUpdate();
  sequences_->runEndOfFrame();
  flushDestroyed();

  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    performSceneLoad(name);
  }
  for (size_t i = 0; i < asyncLoads_.size();) {
    auto& [op, left] = asyncLoads_[i];
    if (--left > 0) {
      op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(asyncFrames_));
      ++i;
      continue;
    }
    auto done = op;
    asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
    try {
      loadSceneNow(done->sceneName);
      done->progress = 1;
    } catch (const DataError& e) {
      done->failed = true;
      done->error = e.what();
      Log::error(std::string("scene load failed: ") + e.what());
    }
    done->isDone = true;
  }

  eachSystem(systemOrder_, [](System* s) { s->endOfFrame(); });
  sequences_->sweep();
  compactLists();
}

void Engine::advanceSeconds(float seconds, float realDelta) {
  if (!(realDelta > 0)) return;
  const int frames = static_cast<int>(std::ceil(seconds / realDelta - 1e-4f));
  advance(frames, realDelta);
}

void Engine::addSystem(std::type_index t, std::unique_ptr<System> s) {
  System* raw = s.get();
  systems_.emplace(t, std::move(s));
  systemOrder_.push_back(raw);
  if (systemPasses == 0) std::stable_sort(systemOrder_.begin(), systemOrder_.end(), byOrder);
}

}  // namespace eng
