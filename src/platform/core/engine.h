#pragma once
// The engine: owns every scene object, runs the frame loop, and hands out the shared services.
//
// Frame order (step):
//   1. clocks advance (game delta = real delta, capped, times the time scale); events raised on
//      other threads since the last frame are delivered (events())
//   2. pending onStart calls
//   3. fixed steps while the accumulator holds one: onFixedUpdate, systems' fixedStep (physics
//      simulates and delivers trigger and collision events), sequences waiting for a fixed step
//   4. pending onStart calls, systems' beforeUpdate, onUpdate
//   5. delayed calls that are due, then sequences waiting for a frame, seconds or a condition
//   6. onLateUpdate
//   7. sequences waiting for the end of the frame
//   8. destruction of objects destroyed this frame, then a requested scene change, then
//      asynchronous loads that are due (each as in "Scene loads" below)
//   9. systems' endOfFrame
// Objects made during a phase take part from the next phase on; objects destroyed during a phase
// stay usable until step 8 (destroyed between frames, they go at step 8 of the next frame), but
// receive no more trigger or collision events.
//
// Scene loads (loadSceneNow, and steps 8 of a requested or asynchronous load): the new scene is
// built; the old scene's objects are destroyed (their sequences end); the new objects are
// activated (onCreate, then onEnable, for every object); a SceneLoaded event is raised; then
// sequences awaiting that asynchronous load resume. The new components' onStart runs at step 2
// of the next frame, so a SceneLoaded handler sees every object of the scene created but none
// started yet.
//
// Drawing: when step returns, the frame is finished and nothing changes until the next step. A
// front end reads the models then (transforms, renderers, cameras, UI); it calls step, then draws.
// Physics moves bodies in fixed steps: time().fixedAlpha() is how far the clock has gone into the
// next one, for a front end that interpolates between the last two fixed-step poses.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/async_load.h"
#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/scene_object.h"
#include "platform/core/system.h"
#include "platform/core/time.h"

namespace eng {

class SequenceScheduler;

struct Scene {
  std::string name;
  int buildIndex = -1;
  std::vector<SceneObject*> roots;
  bool persistent = false;  // the objects that survive scene changes
};

// Fills a scene from its data: implemented by the scene loader; the engine only sequences it.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Name of the scene at a build position, or empty when there is none.
  virtual std::string nameAt(int buildIndex) const = 0;
  virtual int buildIndexOf(const std::string& name) const = 0;
  // Builds the scene's objects under `scene` without running any hook; throws DataError.
  virtual void build(Engine& e, Scene& scene) = 0;
  // Makes the engine template of that name from the template's own data, or throws DataError
  // (a source without template data refuses every name).
  virtual SceneObject* loadTemplate(Engine& e, const std::string& name);
  // Whether the source holds template data of that name, without reading it (false by default).
  virtual bool hasTemplate(const std::string& name) const;
};

// Raised through events() once a loaded scene's objects exist and their onCreate and onEnable
// have run, before any of their onStart (see "Scene loads" above).
struct SceneLoaded {
  Scene* scene;
};

class Engine {
 public:
  // Components, scene data and copies use the component types of `types`.
  explicit Engine(TypeRegistry& types = TypeRegistry::global());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  TypeRegistry& types() const { return *types_; }

  // ---- objects ----
  // A new active object at the scene root (or under parent), in the active scene.
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  // A deep copy of an object or template: children, components and field values; references
  // inside the copy point into the copy. The copy's hooks run at once.
  SceneObject* instantiate(SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* instantiate(SceneObject& original, const Vec3& pos, const Quat& rot,
                           SceneObject* parent = nullptr);
  // Destroyed at the end of this frame, or after `delay` game seconds.
  void destroy(SceneObject* o, float delay = 0);
  void destroy(Component* c);
  // At once, hooks included. Not from inside another object's hooks unless it is safe there.
  void destroyImmediate(SceneObject* o);
  void dontDestroyOnLoad(SceneObject* o);

  // A template: kept out of every scene, never updated; copied with instantiate.
  SceneObject* createTemplate(std::string name);
  SceneObject* findTemplate(std::string_view name) const;
  // A copy of the template of that name, made as instantiate does. A template the engine does not
  // hold yet is read through the scene source first (the scene folder's templates/<Name>.json)
  // and kept, so its file is read once. None, with an error in the log, when there is no such
  // template or its data is broken.
  SceneObject* instantiateTemplate(const std::string& name, SceneObject* parent = nullptr);
  // Whether instantiateTemplate can find that template: the engine holds it, or the scene source
  // has its data. Nothing is read or logged, so a caller can ask about a template that may not
  // exist (yet).
  bool hasTemplate(const std::string& name) const;

  // Search the loaded scenes (persistent objects included), roots in order, depth first.
  SceneObject* find(std::string_view name) const;  // active only
  SceneObject* findIncludingInactive(std::string_view name) const;
  // "/A/B" from a scene root; finds inactive objects too (scripts and tools address them).
  SceneObject* findPath(std::string_view path) const;
  SceneObject* findWithTag(std::string_view tag) const;  // active only
  std::vector<SceneObject*> findAllWithTag(std::string_view tag,
                                           bool includeInactive = false) const;
  std::vector<SceneObject*> allObjects(bool includeInactive = true) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (SceneObject* o : allObjects(includeInactive))
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* o : allObjects(includeInactive))
      for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }

  // ---- scenes ----
  void setSceneSource(std::unique_ptr<SceneSource> s);
  SceneSource* sceneSource() const { return source_.get(); }
  Scene& activeScene() { return *active_; }
  // Loads at the end of this frame (asked between frames: at the end of the next one): every
  // object of the current scene that is not persistent is destroyed, then the new scene is built
  // and started.
  // A scene that fails to build leaves the current scene as it was; the error is logged.
  void loadScene(const std::string& name);
  void loadScene(int buildIndex);
  // Finishes at step 8 after asyncLoadFrames frames. Poll the record, or co_await it in a
  // sequence (see async_load.h); a sequence of the scene being unloaded ends with it, so the one
  // awaiting a load belongs to an object that survives the change (dontDestroyOnLoad).
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  // By build position; a position with no scene gives a load that is done and failed.
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  // Loads now; throws DataError when the scene data is broken (nothing of it remains).
  void loadSceneNow(const std::string& name);
  // Frames an asynchronous load takes before it activates (a setting; default 2).
  void setAsyncLoadFrames(int n) { asyncFrames_ = n < 1 ? 1 : n; }

  // ---- frame loop ----
  void step(float realDelta);
  void advance(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i) step(realDelta);
  }
  // Runs whole frames of `realDelta` until `seconds` of real time have passed.
  void advanceSeconds(float seconds, float realDelta);

  // ---- services ----
  // The engine's S, made on first use with S(Engine&).
  template <class S>
  S& system() {
    static_assert(std::is_constructible_v<S, Engine&>,
                  "this system takes constructor arguments: make it with addSystem<S>(...) and "
                  "reach it with findSystem<S>()");
    if (S* s = findSystem<S>()) return *s;
    return addSystem<S>();
  }
  // Makes the engine's S from arguments: S(Engine&, args...) when it takes the engine first,
  // else S(args...). An engine holds one of each type: when it has an S already, that one is
  // kept and returned, and an error is logged.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, S>);
    if (S* existing = findSystem<S>()) {
      reportSystemTwice(typeid(S).name());
      return *existing;
    }
    std::unique_ptr<S> s;
    if constexpr (std::is_constructible_v<S, Engine&, Args&&...>)
      s = std::make_unique<S>(*this, std::forward<Args>(args)...);
    else
      s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    addSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  // Whether some system has work on another thread whose answer has not reached the main
  // thread yet (System::busyOffThread).
  bool busyOffThread() const;
  SequenceScheduler& sequences() { return *sequences_; }
  // Game-wide typed events (event_hub.h); the engine raises SceneLoaded here. The hub's main
  // thread is the one that made the engine.
  EventHub& events() { return events_; }

  // ---- dispatch used by systems (physics delivers events through these) ----
  static void sendTriggerEnter(SceneObject& to, Collider& other);
  static void sendTriggerStay(SceneObject& to, Collider& other);
  static void sendTriggerExit(SceneObject& to, Collider& other);
  static void sendCollisionEnter(SceneObject& to, const Collision& c);
  static void sendCollisionStay(SceneObject& to, const Collision& c);
  static void sendCollisionExit(SceneObject& to, const Collision& c);

  // Named messages; true when some component received it.
  static bool sendMessage(SceneObject& to, Name op, Arg arg, SendOptions o);
  static bool broadcastMessage(SceneObject& to, Name op, Arg arg, SendOptions o);

  // The engine that is running: the newest one still alive.
  static Engine* current();

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneLoader;

  SceneObject* newObject(std::string name);
  void addRoot(SceneObject* o, Scene* s);
  void removeRoot(SceneObject* o);
  void objectActivated(SceneObject* o);
  void objectDeactivated(SceneObject* o);
  void activateHierarchy(SceneObject* o);
  void enableComponent(Component* c);
  void disableComponent(Component* c, bool deactivating);
  void componentAdded(Component* c);
  void schedule(Component* c);
  void unschedule(Component* c);
  void flushHeldSchedules();
  void unscheduleOne(Component* c, int Component::*slot);
  // One phase's scheduled components, and the runs of consecutive ones that share a runner (see
  // component.h, makeComponent), kept as they are scheduled so a pass never looks for them.
  struct PhaseRun {
    uint32_t begin, end;
    HookRunner runner;
  };
  struct PhaseList {
    std::vector<Component*> items;
    std::vector<PhaseRun> runs;
    void add(Component* c, HookRunner r);
  };
  void runPhase(const PhaseList& list);
  void runStarts();
  void runFixedStep();
  void runUpdate();
  void runLateUpdate();
  void flushDestroyed();
  void destroyTree(SceneObject* o);
  void destroyComponentNow(Component* c);
  void freeTree(SceneObject* o);
  void performSceneLoad(const std::string& name);
  void buildAndStart(const std::string& name, Scene* scene);
  void startScene(Scene* scene);
  void addSystem(std::type_index t, std::unique_ptr<System> s);
  static void reportSystemTwice(const char* type);
  void finishAsyncLoads();
  void compactLists();

  Time time_;
  TypeRegistry* types_;
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] persistent, [1] active
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<SceneObject*> templates_;

  PhaseList updateList_, fixedList_, lateList_;
  std::vector<Ref<Component>> startQueue_;
  bool listsDirty_ = false;
  bool iterating_ = false;
  std::vector<Component*> heldSchedules_;  // enabled during the update pass

  std::vector<ObjectRef> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct DelayedDestroy {
    ObjectRef object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;

  std::unique_ptr<SceneSource> source_;
  std::string pendingScene_;
  std::vector<std::pair<std::shared_ptr<AsyncLoad>, int>> asyncLoads_;
  int asyncFrames_ = 2;

  EventHub events_;
  std::unique_ptr<SequenceScheduler> sequences_;
  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
};

}  // namespace eng
