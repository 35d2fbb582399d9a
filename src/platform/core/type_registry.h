#pragma once
// Component types, their configured fields and their operations callable by name.
//
// Each component type declares both in one static function next to its class:
//
//   void Door::describe(eng::TypeBuilder& t) {
//     t.field("openAngle", &Door::openAngle)
//      .op("Open", &Door::Open)            // void Open()
//      .op("SetSpeed", &Door::SetSpeed);   // void SetSpeed(float)
//   }
//
// and each subsystem folder registers its types in one list: registry.add<Door>("Door").
// A derived type calls its base's describe first to inherit fields and operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/value_type.h"

namespace eng {

// Defined in component.h; every component is made through it.
template <class T, class... Args>
std::unique_ptr<T> makeComponent(Args&&... args);

class Component;

// An argument passed to an operation called by name: a type-checked pointer to the caller's value,
// valid for the duration of the call. Operations taking T& may change it (a receiver can write an
// answer back into the record it was sent).
class Arg {
 public:
  Arg() = default;
  template <class T>
  static Arg of(T& v) {
    Arg a;
    a.type_ = &typeid(std::remove_cv_t<T>);
    a.ptr_ = const_cast<std::remove_cv_t<T>*>(&v);
    return a;
  }
  bool empty() const { return type_ == nullptr; }
  const std::type_info* type() const { return type_; }
  void* ptr() const { return ptr_; }

 private:
  friend class BoundArg;
  Arg(const std::type_info* t, void* p) : type_(t), ptr_(p) {}
  const std::type_info* type_ = nullptr;
  void* ptr_ = nullptr;
};

// An owned argument: what scene data binds to a button, or what a script passes.
class BoundArg {
 public:
  BoundArg() = default;
  template <class T>
  static BoundArg make(T v) {
    BoundArg b;
    b.holder_ = std::make_shared<T>(std::move(v));
    b.type_ = &typeid(T);
    return b;
  }
  // Reads a value of the given type from data (used by scene bindings and scripts).
  static BoundArg read(const ValueType& vt, const std::type_info& ti,
                       const std::function<std::shared_ptr<void>()>& makeDefault,
                       const DataView& in, LoadContext* ctx);
  Arg arg() const;
  bool empty() const { return type_ == nullptr; }

 private:
  std::shared_ptr<void> holder_;
  const std::type_info* type_ = nullptr;
};

struct OpInfo {
  Name name;
  const std::type_info* argType = nullptr;         // null: no argument
  const ValueType* argValueType = nullptr;         // set when the argument can come from data
  std::function<std::shared_ptr<void>()> makeArg;  // a default-constructed argument value
  std::function<void(Component*, void*)> call;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const std::type_info& cppType() const { return *cpp_; }
  std::unique_ptr<Component> create() const;
  bool creatable() const { return static_cast<bool>(factory_); }

  const FieldList& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  // The operation with this name taking this argument type (null for none). Integer compares only.
  const OpInfo* findOp(Name n, const std::type_info* arg) const;
  // Any operation with this name: the argument-less one first.
  const OpInfo* findAnyOp(Name n) const;
  bool hasOp(Name n) const { return findAnyOp(n) != nullptr; }

 private:
  friend class TypeBuilder;
  friend class TypeRegistry;
  std::string name_;
  const std::type_info* cpp_ = nullptr;
  std::function<std::unique_ptr<Component>()> factory_;
  FieldList fields_;
  std::vector<OpInfo> ops_;  // sorted by name hash after registration
};

class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : type_(t) {}

  template <class C, class M>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<Component, C>, "fields belong to component types");
    type_.fields_.add(FieldInfo{std::move(name), &valueType<M>(), [member](void* o) -> void* {
                                  return &(static_cast<C*>(static_cast<Component*>(o))->*member);
                                }});
    return *this;
  }

  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)()) {
    OpInfo o;
    o.name = Name(name);
    o.call = [fn](Component* c, void*) { (static_cast<C*>(c)->*fn)(); };
    add(std::move(o));
    return *this;
  }

  template <class C, class A>
  TypeBuilder& op(const char* name, void (C::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    OpInfo o;
    o.name = Name(name);
    o.argType = &typeid(V);
    if constexpr (HasValueTraits<V>) o.argValueType = &valueType<V>();
    if constexpr (std::is_default_constructible_v<V>)
      o.makeArg = [] { return std::static_pointer_cast<void>(std::make_shared<V>()); };
    o.call = [fn](Component* c, void* a) { (static_cast<C*>(c)->*fn)(*static_cast<V*>(a)); };
    add(std::move(o));
    return *this;
  }

  // Operations with a result (the result is dropped when called by name).
  template <class C, class R>
  TypeBuilder& op(const char* name, R (C::*fn)()) requires(!std::is_void_v<R>) {
    OpInfo o;
    o.name = Name(name);
    o.call = [fn](Component* c, void*) { (void)(static_cast<C*>(c)->*fn)(); };
    add(std::move(o));
    return *this;
  }

 private:
  void add(OpInfo o);
  TypeInfo& type_;
};

template <class T>
concept Describable = requires(TypeBuilder& b) {
  T::describe(b);
};

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  const TypeInfo& add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (const TypeInfo* existing = find(typeid(T)); existing && !isBare(*existing))
      return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name_ = std::move(name);
    info->cpp_ = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->factory_ = [] { return std::unique_ptr<Component>(makeComponent<T>()); };
    TypeBuilder b(*info);
    if constexpr (Describable<T>) T::describe(b);
    return insert(std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const std::type_info& t) const;
  // The registered type of a component, or a bare description for an unregistered one.
  const TypeInfo& infoFor(const std::type_info& t);
  std::vector<const TypeInfo*> all() const;

 private:
  // A description made for a component added before its type was registered.
  bool isBare(const TypeInfo& t) const { return bare_.count(&t) != 0; }
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::unordered_map<const TypeInfo*, bool> bare_;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace eng
