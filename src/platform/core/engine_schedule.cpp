// Activation of objects and components, the per-phase lists, and the frame loop.
#include "platform/core/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
  const ScratchCopy<Component*> comps(o->componentPtrs_);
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
  const ScratchCopy<Component*> comps(o->componentPtrs_);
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

namespace {
// The virtual call, for components whose type has no direct runner. Fetching a few ahead keeps
// the memory system busy while the current one's hook runs, as a plain loop would get for free.
struct VirtualHooks : Component {
  template <void (Component::*Hook)()>
  static void run(const std::vector<Component*>& l, size_t b, size_t e) {
    constexpr size_t kAhead = 8;
    for (size_t i = b; i < e; ++i) {
      if (i + kAhead < e)
        if (Component* ahead = l[i + kAhead]) __builtin_prefetch(ahead);
      if (Component* c = l[i]) (c->*Hook)();
    }
  }
  static void update(const std::vector<Component*>& l, size_t b, size_t e) {
    run<&VirtualHooks::onUpdate>(l, b, e);
  }
  static void fixed(const std::vector<Component*>& l, size_t b, size_t e) {
    run<&VirtualHooks::onFixedUpdate>(l, b, e);
  }
  static void late(const std::vector<Component*>& l, size_t b, size_t e) {
    run<&VirtualHooks::onLateUpdate>(l, b, e);
  }
};
constexpr HookRunner kVirtualUpdate = &VirtualHooks::update;
constexpr HookRunner kVirtualFixed = &VirtualHooks::fixed;
constexpr HookRunner kVirtualLate = &VirtualHooks::late;
}  // namespace

void Engine::schedule(Component* c) {
  if (iterating_) {
    heldSchedules_.push_back(c);
    return;
  }
  const HookRunners* direct = c->hookRunners();
  auto add = [c](PhaseList& list, int& slot, HookRunner r) {
    slot = static_cast<int>(list.items.size());
    list.add(c, r);
  };
  if (!c->noUpdate_ && c->updateSlot_ < 0)
    add(updateList_, c->updateSlot_, direct && direct->update ? direct->update : kVirtualUpdate);
  if (!c->noFixed_ && c->fixedSlot_ < 0)
    add(fixedList_, c->fixedSlot_, direct && direct->fixed ? direct->fixed : kVirtualFixed);
  if (!c->noLate_ && c->lateSlot_ < 0)
    add(lateList_, c->lateSlot_, direct && direct->late ? direct->late : kVirtualLate);
}

void Engine::PhaseList::add(Component* c, HookRunner r) {
  const auto at = static_cast<uint32_t>(items.size());
  items.push_back(c);
  if (!runs.empty() && runs.back().runner == r && runs.back().end == at)
    ++runs.back().end;
  else
    runs.push_back({at, at + 1, r});
}

void Engine::unschedule(Component* c) {
  unscheduleOne(c, &Component::updateSlot_);
  unscheduleOne(c, &Component::fixedSlot_);
  unscheduleOne(c, &Component::lateSlot_);
}

void Engine::unscheduleOne(Component* c, int Component::*slot) {
  int& s = c->*slot;
  if (s < 0) return;
  PhaseList& list = slot == &Component::updateSlot_  ? updateList_
                    : slot == &Component::fixedSlot_ ? fixedList_
                                                     : lateList_;
  list.items[static_cast<size_t>(s)] = nullptr;
  s = -1;
  listsDirty_ = true;
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Unscheduled components leave holes in their runs; the runs close up with them, and two that
  // meet with the same runner become one.
  auto compact = [](PhaseList& list, int Component::*slot) {
    uint32_t w = 0;
    size_t kept = 0;
    for (const PhaseRun run : list.runs) {
      const uint32_t from = w;
      for (uint32_t r = run.begin; r < run.end; ++r) {
        if (Component* c = list.items[r]) {
          c->*slot = static_cast<int>(w);
          list.items[w++] = c;
        }
      }
      if (w == from) continue;
      if (kept > 0 && list.runs[kept - 1].runner == run.runner)
        list.runs[kept - 1].end = w;
      else
        list.runs[kept++] = {from, w, run.runner};
    }
    list.items.resize(w);
    list.runs.resize(kept);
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

void Engine::runPhase(const PhaseList& list) {
  // Runs of one runner go in one call. Components scheduled during the pass (appended, which may
  // lengthen the last run) wait for the next one; the runs are re-read by index, as an append may
  // move them.
  const size_t n = list.items.size();
  for (size_t k = 0; k < list.runs.size(); ++k) {
    const PhaseRun run = list.runs[k];
    if (run.begin >= n) break;
    run.runner(list.items, run.begin, std::min<size_t>(run.end, n));
  }
}

void Engine::runFixedStep() {
  time_.inFixedStep_ = true;
  runPhase(fixedList_);
  eachSystem(systemOrder_, [&](System* s) { s->fixedStep(time_.fixedDelta_); });
  sequences_->runFixedStep();
  time_.inFixedStep_ = false;
}

void Engine::runUpdate() {
  // Scheduling during the pass is held back (see schedule), so the list cannot move under us.
  iterating_ = true;
  runPhase(updateList_);
  iterating_ = false;
  flushHeldSchedules();
}

void Engine::runLateUpdate() {
  runPhase(lateList_);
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

  events_.deliverQueued();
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
  finishAsyncLoads();

  eachSystem(systemOrder_, [](System* s) { s->endOfFrame(); });
  sequences_->sweep();
  compactLists();
}

void Engine::advanceSeconds(float seconds, float realDelta) {
  if (!(realDelta > 0)) return;
  const float frames = std::ceil(seconds / realDelta - 1e-4f);
  // Converting a count beyond an int (or NaN) would be undefined; no caller means that many.
  if (!(frames > 0)) return;
  advance(frames < 2147483520.0f ? static_cast<int>(frames) : INT32_MAX, realDelta);
}

void Engine::reportSystemTwice(const char* type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type, nullptr, nullptr, &status);
  Log::error(std::string("addSystem: the engine has a system of type ") +
             (status == 0 && readable ? readable : type) +
             " already; it is kept and the new one was not made");
  std::free(readable);
}

void Engine::addSystem(std::type_index t, std::unique_ptr<System> s) {
  System* raw = s.get();
  systems_.emplace(t, std::move(s));
  systemOrder_.push_back(raw);
  if (systemPasses == 0) std::stable_sort(systemOrder_.begin(), systemOrder_.end(), byOrder);
}

bool Engine::busyOffThread() const {
  for (const auto& [type, s] : systems_)
    if (s->busyOffThread()) return true;
  return false;
}

}  // namespace eng
