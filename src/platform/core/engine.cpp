#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/type_registry.h"
#include "platform/core/vector_util.h"
#include "platform/prefs/prefs_store.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine* Engine::current() {
  return g_current;
}

Engine::Engine() : sequences_(std::make_unique<SequenceScheduler>(*this)) {
  auto persistent = std::make_unique<Scene>();
  persistent->name = "DontDestroyOnLoad";
  persistent->persistent = true;
  persistent_ = persistent.get();
  auto active = std::make_unique<Scene>();
  active->name = "Untitled";
  active_ = active.get();
  scenes_.push_back(std::move(persistent));
  scenes_.push_back(std::move(active));
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Hooks run on shutdown too, so components can let go of process-wide services.
  for (Scene* s : {active_, persistent_}) {
    while (!s->roots.empty()) destroyTree(s->roots.back());
  }
  while (!templates_.empty()) destroyTree(templates_.back());
  for (auto& r : pendingDestroy_)
    if (SceneObject* o = r.get()) destroyTree(o);
  sequences_.reset();
  owned_.clear();
  prefs_.reset();
  systemOrder_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

// ---- objects ------------------------------------------------------------------------------------

SceneObject* Engine::newObject(std::string name) {
  auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject* raw = o.get();
  owned_.emplace(raw, std::move(o));
  return raw;
}

void Engine::addRoot(SceneObject* o, Scene* s) {
  o->scene_ = s;
  s->roots.push_back(o);
}

void Engine::removeRoot(SceneObject* o) {
  if (!o->scene_) return;
  auto& r = o->scene_->roots;
  eraseOne(r, o);
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  SceneObject* o = newObject(std::move(name));
  if (parent) {
    o->isTemplate_ = parent->isTemplate_;
    o->setParent(parent, false);
  } else {
    addRoot(o, active_);
    o->updateActiveInHierarchy(true);
  }
  return o;
}

SceneObject* Engine::createTemplate(std::string name) {
  SceneObject* o = newObject(std::move(name));
  o->isTemplate_ = true;
  templates_.push_back(o);
  return o;
}

SceneObject* Engine::findTemplate(std::string_view name) const {
  for (SceneObject* t : templates_)
    if (t->name() == name) return t;
  return nullptr;
}

namespace {
// Maps a template's objects and components to those of its copy.
class CopyMap final : public RefRemap {
 public:
  std::unordered_map<SceneObject*, SceneObject*> objects;
  std::unordered_map<Component*, Component*> components;
  SceneObject* mapObject(SceneObject* o) const override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* mapComponent(Component* c) const override {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};
}  // namespace

SceneObject* Engine::instantiate(SceneObject& original, SceneObject* parent) {
  CopyMap map;
  // 1. The copy's objects and components, built in no scene so no hook runs yet.
  std::vector<std::pair<SceneObject*, SceneObject*>> stack;
  SceneObject* root = newObject(original.name());
  stack.emplace_back(&original, root);
  while (!stack.empty()) {
    auto [src, dst] = stack.back();
    stack.pop_back();
    map.objects[src] = dst;
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    dst->transform_.setLocalPosition(src->transform_.localPosition());
    dst->transform_.setLocalRotation(src->transform_.localRotation());
    dst->transform_.setLocalScale(src->transform_.localScale());
    for (Component* c : src->componentPtrs_) {
      auto copy = c->type().create();
      if (!copy) {
        Log::error("instantiate: component type \"" + c->type().name() + "\" of \"" + src->name() +
                   "\" is not registered and was left out of the copy");
        continue;
      }
      Component* raw = copy.get();
      dst->attach(std::move(copy), c->type().cppType());
      raw->enabled_ = c->enabled_;
      map.components[c] = raw;
    }
    for (SceneObject* child : src->children_) {
      SceneObject* cc = newObject(child->name());
      cc->parent_ = dst;
      dst->children_.push_back(cc);
      stack.emplace_back(child, cc);
    }
  }
  // 2. Field values, then references re-pointed into the copy.
  for (auto& [src, dst] : map.components) {
    const FieldList& f = src->type().fields();
    f.copyAll(src, dst);
    f.remapAll(dst, map);
  }
  // 3. Placed and started.
  if (parent) {
    root->isTemplate_ = false;
    root->setParent(parent, false);
  } else {
    const Transform::Pose w = original.transform_.worldPose();
    root->transform_.setLocalPosition(w.position);
    root->transform_.setLocalRotation(w.rotation);
    root->transform_.setLocalScale(w.scale);
    addRoot(root, active_);
    std::vector<SceneObject*> all{root};
    while (!all.empty()) {
      SceneObject* o = all.back();
      all.pop_back();
      o->scene_ = active_;
      for (SceneObject* c : o->children_) all.push_back(c);
    }
    root->updateActiveInHierarchy(true);
  }
  return root;
}

SceneObject* Engine::instantiate(SceneObject& original, const Vec3& pos, const Quat& rot,
                                 SceneObject* parent) {
  SceneObject* o = instantiate(original, parent);
  o->transform().setPositionAndRotation(pos, rot);
  return o;
}

void Engine::destroy(SceneObject* o, float delay) {
  if (!o || o->destroying_) return;
  if (delay > 0) {
    delayedDestroy_.push_back({ObjectRef(o), time_.time() + delay});
    return;
  }
  if (o->pendingDestroy_) return;
  o->pendingDestroy_ = true;
  pendingDestroy_.emplace_back(o);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  pendingComponentDestroy_.emplace_back(c);
}

void Engine::destroyImmediate(SceneObject* o) {
  if (!o || o->destroying_) return;
  destroyTree(o);
}

void Engine::dontDestroyOnLoad(SceneObject* o) {
  if (!o || o->isTemplate_) return;
  SceneObject* r = o->root();
  if (r->scene_ == persistent_) return;
  removeRoot(r);
  addRoot(r, persistent_);
  std::vector<SceneObject*> all{r};
  while (!all.empty()) {
    SceneObject* x = all.back();
    all.pop_back();
    x->scene_ = persistent_;
    for (SceneObject* c : x->children_) all.push_back(c);
  }
}

void Engine::destroyTree(SceneObject* o) {
  // Hooks first, children before parents, while every object of the tree still exists.
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->destroying_ = true;
    order.push_back(x);
    for (SceneObject* c : x->children_) stack.push_back(c);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* x = *it;
    const std::vector<Component*> comps = x->componentPtrs_;
    for (Component* c : comps) {
      if (c->live_) disableComponent(c, true);
      sequences_->stopAllOf(c);
      sequences_->cancelInvoke(c, Name(), true);
    }
    for (Component* c : comps) {
      if (c->created_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->onDestroy();
      }
      c->destroyed_ = true;
      sequences_->stopAllOf(c);  // onDestroy may have started one
    }
  }
  // Then out of the tree, and freed.
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    eraseOne(sib, o);
    o->parent_ = nullptr;
  } else if (o->isTemplate_) {
    eraseOne(templates_, o);
  } else {
    removeRoot(o);
  }
  freeTree(o);
}

void Engine::freeTree(SceneObject* o) {
  std::vector<SceneObject*> stack{o};
  std::vector<SceneObject*> all;
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    all.push_back(x);
    for (SceneObject* c : x->children_) stack.push_back(c);
  }
  for (SceneObject* x : all) {
    for (Component* c : x->componentPtrs_) {
      unschedule(c);
      std::erase(heldSchedules_, c);  // enabled during this update pass, gone before its end
      if (sequences_) sequences_->dropFramesOf(c);
    }
    auto it = owned_.find(x);
    if (it != owned_.end()) {
      it->second->componentPtrs_.clear();
      it->second->components_.clear();  // releases the components' handles
      owned_.erase(it);                 // releases the object's handle
    }
  }
}

void Engine::destroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->live_) disableComponent(c, true);
  sequences_->stopAllOf(c);
  sequences_->cancelInvoke(c, Name(), true);
  c->destroyed_ = true;
  if (c->created_) c->onDestroy();
  sequences_->dropFramesOf(c);
  unschedule(c);
  std::erase(heldSchedules_, c);
  SceneObject& o = *c->object_;
  o.componentPtrs_.erase(std::remove(o.componentPtrs_.begin(), o.componentPtrs_.end(), c),
                         o.componentPtrs_.end());
  auto& v = o.components_;
  v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
}

void Engine::flushDestroyed() {
  if (!delayedDestroy_.empty()) {
    const double now = time_.time();
    for (auto& d : delayedDestroy_)
      if (d.due <= now + 1e-6)
        if (SceneObject* o = d.object.get()) destroy(o);
    delayedDestroy_.erase(
        std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                       [now](const DelayedDestroy& d) { return d.due <= now + 1e-6 || !d.object; }),
        delayedDestroy_.end());
  }
  // onDestroy may destroy more: loop until quiet.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(pendingComponentDestroy_);
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(c);
    std::vector<ObjectRef> objs;
    objs.swap(pendingDestroy_);
    for (auto& r : objs)
      if (SceneObject* o = r.get())
        if (!o->destroying_) destroyTree(o);
  }
}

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
  for (System* s : systemOrder_) s->fixedStep(time_.fixedDelta_);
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
  inFrame_ = true;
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
  for (System* s : systemOrder_) s->beforeUpdate();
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

  for (System* s : systemOrder_) s->endOfFrame();
  sequences_->sweep();
  compactLists();
  inFrame_ = false;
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
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](System* a, System* b) { return a->order() < b->order(); });
}

PrefsStore& Engine::prefs() {
  if (!prefs_) prefs_ = std::make_unique<PrefsStore>(std::string());
  return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<PrefsStore> p) {
  prefs_ = std::move(p);
}

// ---- scenes
// ----------------------------------------------------------------------------------------

void Engine::setSceneSource(std::unique_ptr<SceneSource> s) {
  source_ = std::move(s);
}

void Engine::loadScene(const std::string& name) {
  pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
  const std::string name = source_ ? source_->nameAt(buildIndex) : std::string();
  if (name.empty()) {
    Log::error("loadScene: no scene at build position " + std::to_string(buildIndex));
    return;
  }
  loadScene(name);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName = name;
  asyncLoads_.emplace_back(op, asyncFrames_);
  return op;
}

void Engine::performSceneLoad(const std::string& name) {
  try {
    loadSceneNow(name);
  } catch (const DataError& e) {
    Log::error(std::string("scene load failed: ") + e.what());
  }
}

void Engine::loadSceneNow(const std::string& name) {
  if (!source_) throw DataError(name, "", "no scene source is set");
  const int index = source_->buildIndexOf(name);
  if (index < 0) throw DataError(name, "", "no scene of that name in the build list");
  // Build the new scene first: a broken one leaves the current scene untouched.
  auto next = std::make_unique<Scene>();
  next->name = name;
  next->buildIndex = index;
  source_->build(*this, *next);

  // Unload the current scene: everything but the persistent objects.
  Scene* old = active_;
  while (!old->roots.empty()) destroyTree(old->roots.back());
  flushDestroyed();

  Scene* raw = next.get();
  scenes_[1] = std::move(next);  // frees the old Scene record (its roots are gone)
  active_ = raw;
  startScene(raw);
}

void Engine::startScene(Scene* scene) {
  const std::vector<SceneObject*> roots = scene->roots;
  for (SceneObject* r : roots)
    if (r->scene_ == scene && r->parent_ == nullptr) r->updateActiveInHierarchy(true);
}

// ---- finding
// ---------------------------------------------------------------------------------------

namespace {
template <class Fn>
bool walk(SceneObject* o, bool includeInactive, const Fn& fn) {
  if (!includeInactive && !o->activeInHierarchy()) return false;
  if (o->isDestroying()) return false;
  if (fn(o)) return true;
  for (SceneObject* c : o->children())
    if (walk(c, includeInactive, fn)) return true;
  return false;
}
}  // namespace

SceneObject* Engine::find(std::string_view name) const {
  if (!name.empty() && name.front() == '/') return findPath(name);
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, false, [&](SceneObject* o) {
            if (o->name() == name) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

SceneObject* Engine::findIncludingInactive(std::string_view name) const {
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, true, [&](SceneObject* o) {
            if (o->name() == name) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

SceneObject* Engine::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (r->name() == rootName && !r->isDestroying())
        if (SceneObject* o = r->findChild(rest)) return o;
  return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, false, [&](SceneObject* o) {
            if (o->tag() == tag) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<SceneObject*> out;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      walk(r, includeInactive, [&](SceneObject* o) {
        if (o->tag() == tag) out.push_back(o);
        return false;
      });
  return out;
}

std::vector<SceneObject*> Engine::allObjects(bool includeInactive) const {
  std::vector<SceneObject*> out;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      walk(r, includeInactive, [&](SceneObject* o) {
        out.push_back(o);
        return false;
      });
  return out;
}

// ---- dispatch
// ----------------------------------------------------------------------------------------

namespace {
template <class Fn>
void eachLive(SceneObject& to, const Fn& fn) {
  // Index loop, re-reading the list: a handler may add components (destruction is deferred, so
  // none goes away), and copying the list would cost an allocation per event.
  // A handler may even destroy the object at once: the reference notices.
  const ObjectRef alive(&to);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || o->isDestroying() || o->isPendingDestroy() || i >= o->components().size()) return;
    Component* c = o->components()[i];
    if (c->isActiveAndEnabled()) fn(c);
  }
}
}  // namespace

// The hooks are protected; the engine is their only caller. These helpers reach them through a
// derived accessor so systems outside the core can deliver events.
struct HookAccess : Component {
  static void triggerEnter(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerEnter))(o); }
  static void triggerStay(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerStay))(o); }
  static void triggerExit(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerExit))(o); }
  static void collisionEnter(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionEnter))(o);
  }
  static void collisionStay(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionStay))(o);
  }
  static void collisionExit(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionExit))(o);
  }
};

void Engine::sendTriggerEnter(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) { HookAccess::triggerEnter(c, other); });
}
void Engine::sendTriggerStay(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) {
    if (!c->noTriggerStay_) HookAccess::triggerStay(c, other);
  });
}
void Engine::sendTriggerExit(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) { HookAccess::triggerExit(c, other); });
}
void Engine::sendCollisionEnter(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) { HookAccess::collisionEnter(c, col); });
}
void Engine::sendCollisionStay(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) {
    if (!c->noCollisionStay_) HookAccess::collisionStay(c, col);
  });
}
void Engine::sendCollisionExit(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) { HookAccess::collisionExit(c, col); });
}

namespace {
bool deliver(SceneObject& to, Name op, Arg arg) {
  bool received = false;
  // A receiver may add components, or destroy the object at once: re-check it each time.
  const ObjectRef alive(&to);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || o->isDestroying() || i >= o->components().size()) break;
    Component* c = o->components()[i];
    const OpInfo* info = c->type().findOp(op, arg.type());
    // A receiver that takes no argument still hears a message sent with one.
    if (!info && !arg.empty()) info = c->type().findOp(op, nullptr);
    if (!info) continue;
    received = true;
    info->call(c, info->argType ? arg.ptr() : nullptr);
  }
  return received;
}

bool deliverTree(SceneObject& x, Name op, Arg arg) {
  if (!x.activeInHierarchy()) return false;
  const ObjectRef alive(&x);
  bool received = deliver(x, op, arg);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || i >= o->children().size()) break;
    received |= deliverTree(*o->children()[i], op, arg);
  }
  return received;
}
}  // namespace

bool Engine::sendMessage(SceneObject& to, Name op, Arg arg, SendOptions o) {
  // Inactive objects hear no messages.
  const bool received = to.activeInHierarchy() && deliver(to, op, arg);
  if (!received && o == SendOptions::RequireReceiver)
    Log::error("SendMessage " + std::string(op.text()) + " has no receiver!");
  return received;
}

bool Engine::broadcastMessage(SceneObject& to, Name op, Arg arg, SendOptions o) {
  // Recursive rather than with a work list: messages are frequent and trees are shallow.
  const bool received = deliverTree(to, op, arg);
  if (!received && o == SendOptions::RequireReceiver)
    Log::error("BroadcastMessage " + std::string(op.text()) + " has no receiver!");
  return received;
}

}  // namespace eng
