#pragma once
// The engine: owns every scene object, runs the frame loop, and hands out the shared services.
//
// Frame order (step):
//   1. clocks advance (game delta = real delta, capped, times the time scale)
//   2. pending onStart calls
//   3. fixed steps while the accumulator holds one: onFixedUpdate, systems' fixedStep (physics
//      simulates and delivers trigger and collision events), sequences waiting for a fixed step
//   4. pending onStart calls, systems' beforeUpdate, onUpdate
//   5. delayed calls that are due, then sequences waiting for a frame, seconds or a condition
//   6. onLateUpdate
//   7. sequences waiting for the end of the frame
//   8. destruction of objects destroyed this frame, then a requested scene change
//   9. systems' endOfFrame
// Objects made during a phase take part from the next phase on; objects destroyed during a phase
// stay usable until step 8 (destroyed between frames, they go at step 8 of the next frame), but
// receive no more trigger or collision events.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/system.h"
#include "platform/core/time.h"

namespace eng {

class SequenceScheduler;
class PrefsStore;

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
};

struct AsyncLoad {
  std::string sceneName;
  bool isDone = false;
  float progress = 0;
  bool failed = false;
  std::string error;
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
  template <class S>
  S& system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    addSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  SequenceScheduler& sequences() { return *sequences_; }
  // The saved key-value store. Until one is set (the app opens the one in the data folder), a
  // store in memory only is used.
  PrefsStore& prefs();
  void setPrefs(std::unique_ptr<PrefsStore> p);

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
  void compactLists();

  Time time_;
  TypeRegistry* types_;
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] persistent, [1] active
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<SceneObject*> templates_;

  std::vector<Component*> updateList_, fixedList_, lateList_;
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

  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
};

}  // namespace eng
