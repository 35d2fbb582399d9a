#pragma once
// A scene object: a named node of the scene tree with a transform and components.
//
// Objects are made and destroyed through the Engine. Parent and children are kept consistent by
// the engine; nothing else owns an object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace eng {

// Defined in component.h; every component is made through it.
template <class T, class... Args>
std::unique_ptr<T> makeComponent(Args&&... args);

class Engine;
class Component;
class TypeInfo;
struct Scene;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs the enable and disable hooks of every component whose object changes
  // active-in-hierarchy, parents before children.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Re-parents; by default the world position and rotation are kept.
  void setParent(SceneObject* p, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int i);
  SceneObject* root();
  // Child by path relative to this object: "A/B".
  SceneObject* findChild(std::string_view path) const;
  // "/Root/Child" from the scene root.
  std::string path() const;
  bool isDescendantOf(const SceneObject* other) const;
  // On a root: a count that changes whenever a transform anywhere in its tree is set or the tree
  // is re-shaped, so memoised world poses of the tree can be checked cheaply.
  uint64_t treeVersion() const { return treeVersion_; }
  void bumpTreeVersion() { ++treeVersion_; }

  const std::vector<Component*>& components() const { return componentPtrs_; }
  template <class T>
  T* getComponent() const {
    for (Component* c : componentPtrs_)
      if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (Component* c : componentPtrs_)
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (SceneObject* c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = makeComponent<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), typeid(T));
    return raw;
  }
  // Adds a component of a registered type by its description (from any registry); null, with an
  // error in the log, for a type that cannot be created.
  Component* addComponent(const TypeInfo& type);

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  Handle handle() const { return handle_; }
  // Templates are kept out of the scene: never updated, never found, only copied.
  bool isTemplate() const { return isTemplate_; }
  bool isDestroying() const { return destroying_; }
  // Destroyed this frame (or earlier in it); still usable until the end of the frame, but it
  // receives no more trigger or collision events.
  bool isPendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Engine;
  friend class SceneLoader;
  SceneObject(Engine& e, std::string name);
  // The description comes from the engine's registry (a bare one for an unregistered type).
  void attach(std::unique_ptr<Component> c, const std::type_info& t);
  void attach(std::unique_ptr<Component> c, const TypeInfo& type);
  void updateActiveInHierarchy(bool parentActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : componentPtrs_)
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (SceneObject* ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a scene
  bool isTemplate_ = false;
  bool destroying_ = false;
  bool pendingDestroy_ = false;
  bool keepOnLoad_ = false;  // marked in scene data: joins the persistent objects when started
  uint64_t treeVersion_ = 0;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> componentPtrs_;
  Scene* scene_ = nullptr;
};

}  // namespace eng
