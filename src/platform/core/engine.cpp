// The engine: its objects, templates and copies, and their destruction.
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
// Live engines, oldest first: the current one is the newest, whatever order they go in.
std::vector<Engine*>& liveEngines() {
  // A function-local static is built on first use, so an engine constructed during another file's
  // static initialisation still finds the list ready.
  static std::vector<Engine*> v;
  return v;
}
}  // namespace

// With engines A then B alive, B is current; if A goes first B stays current, and if B goes first
// A becomes current again. Null when none is alive.
Engine* Engine::current() {
  return liveEngines().empty() ? nullptr : liveEngines().back();
}

Engine::Engine(TypeRegistry& types)
    : types_(&types), sequences_(std::make_unique<SequenceScheduler>(*this)) {
  auto persistent = std::make_unique<Scene>();
  persistent->name = "DontDestroyOnLoad";
  persistent->persistent = true;
  persistent_ = persistent.get();
  auto active = std::make_unique<Scene>();
  active->name = "Untitled";
  active_ = active.get();
  scenes_.push_back(std::move(persistent));
  scenes_.push_back(std::move(active));
  liveEngines().push_back(this);
}

// Teardown order matters: destroyTree uses sequences_ without a null check, so the trees go before
// the scheduler. Taking roots from the back until the list is empty also catches roots that a hook
// adds to the scene being emptied.
Engine::~Engine() {
  // Hooks run on shutdown too, so components can let go of process-wide services.
  for (Scene* s : {active_, persistent_}) {
    while (!s->roots.empty()) destroyTree(s->roots.back());
  }
  while (!templates_.empty()) destroyTree(templates_.back());
  for (auto& r : pendingDestroy_)
    if (SceneObject* o = r.get()) destroyTree(o);
  // Whatever objects are still owned go before the systems, so component destructors run while the
  // systems exist. systemOrder_ holds raw pointers into systems_ and is emptied first.
  sequences_.reset();
  owned_.clear();
  systemOrder_.clear();
  systems_.clear();
  // Left until last so that hooks run by this destructor can still find the engine through
  // current().
  eraseOne(liveEngines(), this);
}

// ---- objects ------------------------------------------------------------------------------------

SceneObject* Engine::newObject(std::string name) {
  auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject* raw = o.get();
  // Keyed by its own address, so freeTree can get from a raw pointer to the owner. The caller
  // still has to place the object under a parent, in a scene or among the templates.
  owned_.emplace(raw, std::move(o));
  return raw;
}

// Sets the scene of this one object; a caller that moves a whole tree must also set scene_ on the
// descendants, as instantiate and dontDestroyOnLoad do.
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
    // Taken before the object joins the parent, so what is built under a template counts as
    // template too.
    o->isTemplate_ = parent->isTemplate_;
    o->setParent(parent, false);
  } else {
    addRoot(o, active_);
    o->updateActiveInHierarchy(true);
  }
  return o;
}

// The template gets no scene and is not activated here. Names are not checked for duplicates:
// findTemplate returns the earliest made.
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

SceneObject* SceneSource::loadTemplate(Engine&, const std::string&) {
  throw DataError("", "", "this scene source has no template data");
}

bool SceneSource::hasTemplate(const std::string&) const {
  return false;
}

bool Engine::hasTemplate(const std::string& name) const {
  return findTemplate(name) || (source_ && source_->hasTemplate(name));
}

SceneObject* Engine::instantiateTemplate(const std::string& name, SceneObject* parent) {
  SceneObject* t = findTemplate(name);
  if (!t) {
    std::string why = "no scene source is set";
    if (source_) {
      try {
        // A DataError becomes the reason in the log and a null result; an exception of another
        // type passes through to the caller.
        t = source_->loadTemplate(*this, name);
      } catch (const DataError& e) {
        why = e.what();
      }
    }
    if (!t) {
      Log::error("instantiateTemplate: no template \"" + name + "\": " + why);
      return nullptr;
    }
  }
  return instantiate(*t, parent);
}

namespace {
// Maps a template's objects and components to those of its copy.
class CopyMap final : public RefRemap {
 public:
  std::unordered_map<SceneObject*, SceneObject*> objects;
  std::unordered_map<Component*, Component*> components;
  // A pointer that is not in the map comes back unchanged, so a reference to something outside the
  // copied tree still points at the same object.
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

// Works in three passes, because a field may refer to an object or component that the walk reaches
// later: the map must be complete before references are re-pointed, and references must be right
// before activation runs hooks.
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
      // Linked by hand, which keeps the children in the original's order even though the stack
      // then visits the last child first.
      cc->parent_ = dst;
      dst->children_.push_back(cc);
      stack.emplace_back(child, cc);
    }
  }
  // 2. Field values, then references re-pointed into the copy.
  for (auto& [src, dst] : map.components) {
    const FieldList& f = src->type().fields();
    // After copyAll the copy's references still point into the original; remapAll then moves them
    // to the copy.
    f.copyAll(src, dst);
    f.remapAll(dst, map);
  }
  // 3. Placed and started.
  if (parent) {
    root->isTemplate_ = false;
    root->setParent(parent, false);
  } else {
    // A root has no parent to add to its pose, so it takes the original's world pose. An original
    // at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) yields a copy at (6,0,0).
    const Transform::Pose w = original.transform_.worldPose();
    root->transform_.setLocalPosition(w.position);
    root->transform_.setLocalRotation(w.rotation);
    root->transform_.setLocalScale(w.scale);
    addRoot(root, active_);
    // addRoot set the scene on the root alone; the descendants need it too before activation.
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
  // Applied after the copy has been started, so hooks run by instantiate see the earlier
  // placement, not pos and rot.
  o->transform().setPositionAndRotation(pos, rot);
  return o;
}

void Engine::destroy(SceneObject* o, float delay) {
  if (!o || o->destroying_) return;
  // A delayed request leaves pendingDestroy_ unset, so a plain destroy can still take the object
  // sooner. At time 10 a delay of 2.5 is stored as due at 12.5.
  if (delay > 0) {
    delayedDestroy_.push_back({ObjectRef(o), time_.time() + delay});
    return;
  }
  if (o->pendingDestroy_) return;
  o->pendingDestroy_ = true;
  pendingDestroy_.emplace_back(o);
}

// Queueing a component twice is harmless: the queue holds handles, and destroyComponentNow returns
// at once for one already destroyed.
void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  pendingComponentDestroy_.emplace_back(c);
}

// Skips the queue: the object and its children are freed on return, so pointers to them must not
// be used afterwards.
void Engine::destroyImmediate(SceneObject* o) {
  if (!o || o->destroying_) return;
  destroyTree(o);
}

// Persistence belongs to whole trees: called on a child, this moves its root and everything under
// it. Templates are left alone.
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
    // Set on the whole tree before the first hook, so a hook that calls destroy or
    // destroyImmediate on one of these objects gets an early return.
    x->destroying_ = true;
    order.push_back(x);
    for (SceneObject* c : x->children_) stack.push_back(c);
  }
  // Parents enter the list before their children, so walking it backwards puts children first. For
  // A with children B and C, and D under B, the list is A, C, B, D and the hooks run D, B, C, A.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* x = *it;
    // A copy, because hooks may change the object's component list during the loops.
    const std::vector<Component*> comps = x->componentPtrs_;
    for (Component* c : comps) {
      if (c->live_) disableComponent(c, true);
      sequences_->stopAllOf(c);
      sequences_->cancelInvoke(c, Name(), true);
    }
    for (Component* c : comps) {
      // A component whose onCreate has not run gets no onDestroy. The flag is set before the call
      // so that a destroy from inside the hook is ignored.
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

// Gathers the tree first, since erasing an object also frees the child list needed to reach the
// rest. Raw pointers to its components leave the schedules before the memory goes.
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
      // The raw list is emptied before the owning one, so it holds no dangling pointers while
      // component destructors run.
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
  // Fetched while c is alive; the erase from components_ below frees c.
  SceneObject& o = *c->object_;
  o.componentPtrs_.erase(std::remove(o.componentPtrs_.begin(), o.componentPtrs_.end(), c),
                         o.componentPtrs_.end());
  auto& v = o.components_;
  v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
}

// Due delayed requests join the ordinary queue first, so they are carried out in this same flush.
// The 1e-6 margin absorbs rounding: due at 12.5, an object goes at 12.4999995 instead of waiting
// another frame.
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
    // Swapped into a local list so that hooks can queue more without disturbing this loop; the
    // outer loop picks those up in its next round.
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

}  // namespace eng
