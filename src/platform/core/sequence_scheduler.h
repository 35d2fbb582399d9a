#pragma once
// The engine's side of sequences and delayed calls. Internal to the engine layer.
#include <coroutine>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/name.h"
#include "platform/core/sequence.h"

namespace eng {

class Engine;
class Component;
struct OpInfo;

struct SequenceNode {
  std::coroutine_handle<> co;
  SequencePromiseBase* promise = nullptr;
  Component* owner = nullptr;  // the scheduler is told before the owner goes away
  uint64_t id = 0;
  SequenceNode* parent = nullptr;  // waiting on this one
  long suspendedFrame = 0;
  bool dead = false;     // stopped or finished: frame destroyed at the next sweep
  bool running = false;  // inside resume()
};

class SequenceScheduler {
 public:
  explicit SequenceScheduler(Engine& e) : engine_(e) {}
  ~SequenceScheduler();

  SequenceHandle start(Component* owner, std::coroutine_handle<> co, SequencePromiseBase& p,
                       SequenceNode* parent = nullptr);
  void stop(SequenceHandle h);
  void stopAllOf(const Component* owner);
  // Destroys the frames of the owner's stopped sequences now (their records go at the next
  // sweep), so no frame outlives the component whose `this` it holds.
  void dropFramesOf(const Component* owner);
  bool isRunning(SequenceHandle h) const;
  size_t liveCount() const;

  // Phases of the frame.
  void runFrameWaits();
  void runEndOfFrame();
  void runFixedStep();
  void sweep();  // frees finished and stopped sequences

  // Delayed calls.
  void invoke(Component* c, const OpInfo* op, Name name, double due, float repeat);
  void cancelInvoke(const Component* c, Name name, bool all);
  bool isInvoking(const Component* c, Name name) const;
  void runInvokes();

  // Resumes the sequences awaiting this asynchronous load, now that it has finished or failed.
  void loadFinished(const AsyncLoad* load);

  // Used by the awaiters (through detail::).
  void suspend(SequencePromiseBase& p, const wait::Wait& w);
  void suspendOnLoad(SequencePromiseBase& p, const AsyncLoad& load);
  bool startChild(SequencePromiseBase& parent, std::coroutine_handle<> child,
                  SequencePromiseBase& cp);

 private:
  void resume(SequenceNode* n);
  void finish(SequenceNode* n);
  void kill(SequenceNode* n);
  static void ended(SequenceNode* n, bool completed);
  bool due(const SequenceNode* n) const;
  void runKind(WaitKind a, WaitKind b, WaitKind c, WaitKind d);

  Engine& engine_;
  std::vector<std::unique_ptr<SequenceNode>> nodes_;
  uint64_t nextId_ = 1;

  struct Invocation {
    Ref<Component> target;
    const OpInfo* op;
    Name name;
    double due;
    float repeat;
    bool dead;
  };
  std::vector<Invocation> invokes_;
};

}  // namespace eng
