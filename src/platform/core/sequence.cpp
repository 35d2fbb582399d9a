/*
 * Runs coroutines as sequences, each tracked by a node with its owner, its parent and a dead flag.
 * Resuming one runs it to its next wait, where the awaiter comes back through g_active to record
 * what it waits for; the phase runners, a finished load or a finished child then resume it.
 * Stopping only marks a node dead and frames are destroyed separately, so a sequence can stop
 * itself while running. Delayed operation calls live in a list of their own, worked off by
 * runInvokes.
 */
#include "platform/core/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace eng {

namespace {
// The scheduler whose sequence is being resumed; awaiters reach it through this.
SequenceScheduler* g_active = nullptr;

// Scopes nest: a sequence that starts another gets its own scheduler back when the inner one
// suspends.
struct ActiveScope {
  SequenceScheduler* prev;
  explicit ActiveScope(SequenceScheduler* s) : prev(g_active) { g_active = s; }
  ~ActiveScope() { g_active = prev; }
};
}  // namespace

namespace detail {
void suspendOn(SequencePromiseBase& p, const wait::Wait& w) {
  assert(g_active && "a sequence awaited outside the scheduler");
  g_active->suspend(p, w);
}
void suspendOnLoad(SequencePromiseBase& p, const AsyncLoad& load) {
  assert(g_active && "a sequence awaited outside the scheduler");
  g_active->suspendOnLoad(p, load);
}
bool startChild(SequencePromiseBase& parent, std::coroutine_handle<> child,
                SequencePromiseBase& cp) {
  assert(g_active && "a sequence awaited outside the scheduler");
  return g_active->startChild(parent, child, cp);
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
  for (auto& n : nodes_) {
    // Must come before destroy, because the state is reached through the promise, which lives
    // inside the coroutine frame.
    if (!n->dead) ended(n.get(), false);  // tasks held elsewhere learn that it is over
    if (n->co) n->co.destroy();
  }
}

void SequenceScheduler::ended(SequenceNode* n, bool completed) {
  if (SequenceStateBase* s = n->promise->state.get()) {
    // The first outcome stands: a sequence stopped from inside that then runs to its end stays
    // recorded as not completed.
    if (s->ended) return;
    s->ended = true;
    s->completed = completed;
  }
}

SequenceHandle SequenceScheduler::start(Component* owner, std::coroutine_handle<> co,
                                        SequencePromiseBase& p, SequenceNode* parent) {
  auto node = std::make_unique<SequenceNode>();
  node->co = co;
  node->promise = &p;
  node->owner = owner;
  node->id = nextId_++;
  node->parent = parent;
  p.node = node.get();
  // The running sequence may start others and make nodes_ reallocate. The node itself is
  // separately allocated, so this pointer stays good where a reference into the vector would not.
  SequenceNode* raw = node.get();
  nodes_.push_back(std::move(node));
  resume(raw);  // runs to its first wait, as a routine started from code expects
  return SequenceHandle{raw->id};
}

void SequenceScheduler::resume(SequenceNode* n) {
  if (n->dead) return;
  ActiveScope scope(this);
  n->running = true;
  n->co.resume();
  n->running = false;
  // Tested before dead, so a sequence that stops itself but still reaches its end goes through
  // finish, which can wake a waiting parent.
  if (n->promise->finished) {
    finish(n);
  } else if (n->dead) {
    // Stopped from inside itself: the frame is destroyed at the next sweep.
  } else {
    // due() compares against this frame number to hold frame and time waits back until a later
    // frame.
    n->suspendedFrame = engine_.time().frameCount();
  }
}

void SequenceScheduler::finish(SequenceNode* n) {
  // Set first, because killing a parent below walks back down to the child it awaits, and the flag
  // ends that walk here.
  n->dead = true;
  ended(n, !n->promise->error);
  if (n->promise->error) {
    try {
      std::rethrow_exception(n->promise->error);
    } catch (const std::exception& e) {
      Log::error(std::string("sequence ended by an error: ") + e.what());
    } catch (...) {
      Log::error("sequence ended by an unknown error");
    }
    // The waiting parent cannot continue without the child's result.
    for (SequenceNode* p = n->parent; p; p = p->parent) kill(p);
    return;
  }
  if (SequenceNode* p = n->parent) {
    n->parent = nullptr;
    // The parent continues at once, in the same frame, but only if it is alive and still waiting
    // for this very child.
    if (!p->dead && p->promise->kind == WaitKind::Child && p->promise->child == n) {
      p->promise->child = nullptr;
      resume(p);
    }
  }
}

// Marks without destroying, since the sequence may be the one executing now. The flag is set
// before the descent, which also keeps the recursion finite.
void SequenceScheduler::kill(SequenceNode* n) {
  if (n->dead) return;
  n->dead = true;
  ended(n, false);
  // A child being waited on goes with its parent.
  if (n->promise->kind == WaitKind::Child && n->promise->child) kill(n->promise->child);
}

void SequenceScheduler::suspendOnLoad(SequencePromiseBase& p, const AsyncLoad& load) {
  p.kind = WaitKind::Load;
  p.child = nullptr;
  p.awaitedLoad = &load;
}

void SequenceScheduler::loadFinished(const AsyncLoad* load) {
  // Index loop: a resumed sequence may start others (appended; they already ran to their wait).
  const size_t n = nodes_.size();
  for (size_t i = 0; i < n && i < nodes_.size(); ++i) {
    SequenceNode* node = nodes_[i].get();
    if (node->dead || node->running) continue;
    SequencePromiseBase& p = *node->promise;
    if (p.kind != WaitKind::Load || p.awaitedLoad != load) continue;
    // Cleared before resuming, because the sequence may await another load straight away and store
    // a new pointer here.
    p.awaitedLoad = nullptr;
    resume(node);
  }
}

// Deadlines are fixed when the wait begins: 1.5 seconds awaited at time 10 gives 11.5. Seconds
// follows the game clock and RealSeconds the unscaled one.
void SequenceScheduler::suspend(SequencePromiseBase& p, const wait::Wait& w) {
  p.kind = w.kind;
  p.child = nullptr;
  p.awaitedLoad = nullptr;
  switch (w.kind) {
    case WaitKind::Seconds:
      p.deadline = engine_.time().time() + w.seconds;
      break;
    case WaitKind::RealSeconds:
      p.deadline = engine_.time().unscaledTime() + w.seconds;
      break;
    case WaitKind::Until:
      p.condition = w.condition;
      break;
    default:
      break;
  }
}

// Returns true when the child finished at once and the parent may go straight on; false means the
// parent is now waiting, or was stopped by the child's error.
bool SequenceScheduler::startChild(SequencePromiseBase& parent, std::coroutine_handle<> child,
                                   SequencePromiseBase& cp) {
  SequenceNode* pn = parent.node;
  auto node = std::make_unique<SequenceNode>();
  node->co = child;
  node->promise = &cp;
  // Inheriting the owner lets stopAllOf and dropFramesOf reach the child as well.
  node->owner = pn ? pn->owner : nullptr;
  node->id = nextId_++;
  cp.node = node.get();
  SequenceNode* raw = node.get();
  nodes_.push_back(std::move(node));
  // Run the child now; if it finishes at once the parent does not wait at all.
  {
    ActiveScope scope(this);
    raw->running = true;
    raw->co.resume();
    raw->running = false;
  }
  if (raw->promise->finished) {
    raw->dead = true;
    if (raw->promise->error) {
      finish(raw);  // logs; the parent is stopped too
      // raw->parent is not set yet, so finish could not reach the parent by itself.
      if (pn) kill(pn);
      return false;
    }
    return true;
  }
  raw->suspendedFrame = engine_.time().frameCount();
  raw->parent = pn;
  parent.kind = WaitKind::Child;
  parent.child = raw;
  return false;
}

void SequenceScheduler::stop(SequenceHandle h) {
  for (auto& n : nodes_)
    if (n->id == h.id) {
      kill(n.get());
      return;
    }
}

void SequenceScheduler::stopAllOf(const Component* owner) {
  for (auto& n : nodes_)
    if (n->owner == owner) kill(n.get());
}

// Destroys the owner's suspended frames at once instead of at the next sweep. A running frame
// cannot be destroyed under itself, so it is only marked. The nodes stay in the list, and their
// promises went with the frames, so other code must test dead before it touches a promise.
void SequenceScheduler::dropFramesOf(const Component* owner) {
  for (auto& n : nodes_) {
    if (n->owner != owner) continue;
    kill(n.get());
    if (!n->running && n->co) {
      n->co.destroy();
      n->co = {};
    }
    // The pointer must not linger, or a later component at the same address would match this node.
    n->owner = nullptr;
  }
}

bool SequenceScheduler::isRunning(SequenceHandle h) const {
  for (const auto& n : nodes_)
    if (n->id == h.id) return !n->dead;
  return false;
}

size_t SequenceScheduler::liveCount() const {
  size_t k = 0;
  for (const auto& n : nodes_) k += !n->dead;
  return k;
}

// Clocks add up single-precision frame deltas: five frames of 0.02f fall a hair short of 0.1.
constexpr double kClockSlack = 1e-6;

bool SequenceScheduler::due(const SequenceNode* n) const {
  const SequencePromiseBase& p = *n->promise;
  // Nothing resumes in the frame it suspended in, except through its own phase's order.
  switch (p.kind) {
    case WaitKind::Frame:
      return engine_.time().frameCount() > n->suspendedFrame;
    case WaitKind::Seconds:
      return engine_.time().frameCount() > n->suspendedFrame &&
             engine_.time().time() + kClockSlack >= p.deadline;
    case WaitKind::RealSeconds:
      return engine_.time().frameCount() > n->suspendedFrame &&
             engine_.time().unscaledTime() + kClockSlack >= p.deadline;
    case WaitKind::Until:
      // The frame test comes first, so the condition is not called in the frame the wait began. An
      // empty condition counts as met.
      return engine_.time().frameCount() > n->suspendedFrame && (!p.condition || p.condition());
    // With no frame test, a sequence looping on fixed-step waits resumes on each runFixedStep
    // call, even several in one frame.
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
      return true;
    // These are woken directly by finish and loadFinished, not by polling.
    case WaitKind::Child:
    case WaitKind::Load:
      return false;
  }
  return false;
}

void SequenceScheduler::runKind(WaitKind a, WaitKind b, WaitKind c, WaitKind d) {
  // Index loop: resuming may start new sequences (appended; they already ran to their first wait).
  const size_t n = nodes_.size();
  for (size_t i = 0; i < n && i < nodes_.size(); ++i) {
    SequenceNode* node = nodes_[i].get();
    if (node->dead || node->running) continue;
    const WaitKind k = node->promise->kind;
    // A phase with fewer than four kinds repeats one to fill the parameters.
    if (k != a && k != b && k != c && k != d) continue;
    if (!due(node)) continue;
    resume(node);
  }
}

void SequenceScheduler::runFrameWaits() {
  runKind(WaitKind::Frame, WaitKind::Seconds, WaitKind::RealSeconds, WaitKind::Until);
}

void SequenceScheduler::runEndOfFrame() {
  runKind(WaitKind::EndOfFrame, WaitKind::EndOfFrame, WaitKind::EndOfFrame, WaitKind::EndOfFrame);
}

void SequenceScheduler::runFixedStep() {
  runKind(WaitKind::FixedStep, WaitKind::FixedStep, WaitKind::FixedStep, WaitKind::FixedStep);
}

void SequenceScheduler::sweep() {
  bool any = false;
  // A running node is left for a later sweep: its frame is still on the call stack, and resume
  // reads the node after control returns.
  for (auto& n : nodes_) any |= n->dead && !n->running;
  if (!any) return;
  // Destroy frames children-last is not needed: a frame never touches another frame on destroy.
  for (auto& n : nodes_) {
    if (n->dead && !n->running && n->co) {
      n->co.destroy();
      n->co = {};
    }
  }
  nodes_.erase(
      std::remove_if(nodes_.begin(), nodes_.end(),
                     [](const std::unique_ptr<SequenceNode>& n) { return n->dead && !n->running; }),
      nodes_.end());
}

void SequenceScheduler::invoke(Component* c, const OpInfo* op, Name name, double dueAt,
                               float repeat) {
  invokes_.push_back(Invocation{Ref<Component>(c), op, name, dueAt, repeat, false});
}

void SequenceScheduler::cancelInvoke(const Component* c, Name name, bool all) {
  // Only marked, because an operation called from runInvokes may cancel, and erasing here would
  // shift the indices of that loop.
  for (auto& inv : invokes_)
    if (inv.target.get() == c && (all || inv.name == name)) inv.dead = true;
}

bool SequenceScheduler::isInvoking(const Component* c, Name name) const {
  for (const auto& inv : invokes_)
    if (!inv.dead && inv.target.get() == c && inv.name == name) return true;
  return false;
}

void SequenceScheduler::runInvokes() {
  if (invokes_.empty()) return;
  const double now = engine_.time().time();
  // The count is fixed up front, so calls added by an operation wait for the next run even if
  // already due.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead) continue;
    Component* c = invokes_[i].target.get();
    if (!c) {
      invokes_[i].dead = true;
      continue;
    }
    if (now + kClockSlack < invokes_[i].due) continue;
    const OpInfo* op = invokes_[i].op;
    if (invokes_[i].repeat > 0) {
      // Steps from the due time, not from now, so lateness does not add up: due at 1.0 with repeat
      // 0.5 and run at 1.07, the next is 1.5. Each run makes at most one call per entry, so a long
      // delay is caught up over several runs.
      invokes_[i].due += invokes_[i].repeat;
    } else {
      invokes_[i].dead = true;
    }
    // The entry is rescheduled or retired before this call, so an operation that cancels its own
    // repeat is not overruled afterwards.
    op->call(c, nullptr);  // may add invocations: index access only from here on
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& v) { return v.dead; }),
      invokes_.end());
}

}  // namespace eng
