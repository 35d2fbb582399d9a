/*
 * Keeps the scene tree consistent while objects are switched on or off, moved, looked up by path
 * and given components. Each object caches whether it is active in the hierarchy; setActive and
 * setParent both end in updateActiveInHierarchy, which tells the engine about a change and carries
 * it down the subtree. The engine holds the list of parentless objects, so a move updates either
 * that list or a parent's child list. Components are owned in one vector and mirrored as raw
 * pointers in another, and the engine hears of each one once it is fully linked.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/change_epoch.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/vector_util.h"

namespace eng {

SceneObject::SceneObject(Engine& e, std::string name) : engine_(&e), name_(std::move(name)) {
  handle_ = HandleTable::acquire(this);
}

SceneObject::~SceneObject() {
  // A zero generation means there is no handle to give back.
  if (handle_.generation) HandleTable::release(handle_);
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // Outside a scene, or on a template, only the flag is recorded and no hooks run.
  if (!scene_ || isTemplate_) return;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  updateActiveInHierarchy(parentActive);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here: switching on a parent does not reach below a child
  // whose own flag is off.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    engine_->objectActivated(this);
  } else {
    engine_->objectDeactivated(this);
  }
  // Copy: a hook may re-parent or add children while we walk.
  const ScratchCopy<SceneObject*> kids(children_);
  // A copied child that a hook has moved elsewhere is skipped by the parent test, and the member
  // is passed instead of `now` because a hook may have toggled this object meanwhile.
  for (SceneObject* c : kids)
    if (c->parent_ == this) c->updateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* p, bool keepWorld) {
  if (p == parent_ || p == this) return;
  // Accepting a descendant would close a loop, and the walks up parent_ in root() and path() would
  // never end.
  if (p && p->isDescendantOf(this)) {
    Log::error("setParent: \"" + p->name() + "\" is a descendant of \"" + name_ +
               "\"; the object was not moved");
    return;
  }
  // World values must be read before the links change, since they depend on the old parent.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    eraseOne(sib, this);
  } else if (scene_) {
    engine_->removeRoot(this);
  }
  root()->bumpTreeVersion();  // the tree it leaves
  parent_ = p;
  root()->bumpTreeVersion();  // the tree it joins
  ChangeEpoch::bump();        // a tree's membership changed
  if (p) {
    p->children_.push_back(this);
    if (p->scene_ != scene_) {
      // Moving under an object of another scene (or the persistent set) moves the subtree there.
      std::vector<SceneObject*> stack{this};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = p->scene_;
        for (SceneObject* c : o->children_) stack.push_back(c);
      }
    }
  } else if (scene_) {
    engine_->addRoot(this, scene_);
  }
  // With the new parent in place, the world scale is divided by the parent's: world 6 under parent
  // 2 becomes local 3. A zero parent axis gives local 0 instead of dividing by zero.
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec3 ps = p ? p->transform_.lossyScale() : Vec3(1);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    transform_.setLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // Hooks run last, so they see the finished move; an object without a parent counts as having an
  // active one.
  if (scene_ && !isTemplate_) updateActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

int SceneObject::siblingIndex() const {
  const std::vector<SceneObject*>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (scene_)
    list = &scene_->roots;
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void SceneObject::setSiblingIndex(int i) {
  std::vector<SceneObject*>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (scene_)
    list = &scene_->roots;
  if (!list) return;
  // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A. Values out
  // of range are clamped to the ends.
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  const int n = static_cast<int>(list->size());
  i = std::clamp(i, 0, n);
  list->insert(list->begin() + i, this);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      if (!cur) return nullptr;
      continue;
    }
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  std::vector<const std::string*> names;
  for (const SceneObject* o = this; o; o = o->parent_) names.push_back(&o->name_);
  std::string p;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    p.push_back('/');
    p.append(**it);
  }
  // A template's leading slash is replaced: "/Crate/Lid" becomes "#Crate/Lid".
  if (isTemplate_) p[0] = '#';
  return p;
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  auto c = type.create();
  if (!c) {
    Log::error("addComponent: type \"" + type.name() + "\" cannot be created");
    return nullptr;
  }
  Component* raw = c.get();
  attach(std::move(c), type);
  return raw;
}

void SceneObject::attach(std::unique_ptr<Component> c, const std::type_info& t) {
  attach(std::move(c), engine_->types().infoFor(t));
}

void SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  Component* raw = c.get();
  raw->object_ = this;
  // Only the address is kept, so the description must outlive the component.
  raw->type_ = &type;
  raw->handle_ = HandleTable::acquire(raw);
  components_.push_back(std::move(c));
  componentPtrs_.push_back(raw);
  engine_->componentAdded(raw);
}

}  // namespace eng
