#pragma once
// Engine-wide services that take part in the frame loop (physics, UI input routing, ...).
// Made on first use by Engine::system<S>() when S has a constructor taking Engine& alone, or
// from arguments by Engine::addSystem<S>(args...). One of each type per engine.
namespace eng {

class Engine;

class System {
 public:
  virtual ~System() = default;
  // Once per fixed step, after the components' onFixedUpdate: simulate and deliver events.
  virtual void fixedStep(float /*dt*/) {}
  // Once per frame, before the components' onUpdate.
  virtual void beforeUpdate() {}
  // Once per frame, after everything else and after pending destruction.
  virtual void endOfFrame() {}
  // Ordering among systems: lower runs first.
  virtual int order() const { return 0; }
  // Whether work this system started runs on another thread and has not yet handed its answer
  // to the main thread (a web request in flight). A headless run waits for it between frames.
  virtual bool busyOffThread() const { return false; }
};

}  // namespace eng
