#pragma once
// Component types, their configured fields, their read-only state and their operations callable
// by name.
//
// Each component type declares them in one static function next to its class:
//
//   void Door::describe(eng::TypeBuilder& t) {
//     t.field("openAngle", &Door::openAngle).range(0, 180)  // written from data as it is
//      .field("locked", &Door::locked_, &Door::setLocked)   // written through the setter
//      .state("isOpen", &Door::isOpen)                      // shown, never written from data
//      .rule("closeAngle", &Door::anglesFault)              // checked after data is written
//      .op("Open", &Door::Open)                             // void Open()
//      .op("SetSpeed", &Door::SetSpeed);                    // void SetSpeed(float)
//   }
//
// - A field with a setter is written through it from scene data, template overrides and
//   scripts, so a component whose field mirrors another system (a body's kinematic flag) keeps
//   that system in step. Template copies take the stored values as they are: a copy is not live
//   until its hooks run.
// - Ranges (range, atLeast, above, atMost) follow the field they limit; enumerations accept their
//   declared values only (see EnumInfo). Data outside them is refused at its path.
// - A rule returns a fault text (empty when the component is fine) about fields that depend on
//   each other; it runs after each component entry of scene data and each script write, and its
//   fault is reported at the named field.
// - State is a run-time value (a member or a const getter) that scripts read and scene data may
//   not write. Every type shows "enabled" and "isActiveAndEnabled" (TypeBuilder::componentState).
//
// Each subsystem folder registers its types in one list, once per registry:
//   if (!r.once("doors")) return;  r.add<Door>("Door");
// A derived type calls its base's describe first to inherit fields, state, rules and operations.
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

// A read-only value a component shows to scripts and tools.
struct StateInfo {
  std::string name;
  const ValueType* type = nullptr;
  std::function<std::string(const Component*)> toText;
};

// A check across fields; `field` names where its fault is reported.
struct RuleInfo {
  std::string field;
  std::function<std::string(const Component*)> check;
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
  const std::vector<StateInfo>& states() const { return states_; }
  const StateInfo* findState(std::string_view name) const;
  const std::vector<RuleInfo>& rules() const { return rules_; }
  // The first rule the component breaks: the field it names and its fault (null when none).
  const RuleInfo* brokenRule(const Component& c, std::string& fault) const;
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
  std::vector<StateInfo> states_;
  std::vector<RuleInfo> rules_;
  std::vector<OpInfo> ops_;  // sorted by name hash after registration
};

class TypeBuilder : public FieldModifiers<TypeBuilder> {
 public:
  explicit TypeBuilder(TypeInfo& t) : type_(t) {}

  // A configured field stored in a member and written as it is.
  template <class C, class M>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<Component, C>, "fields belong to component types");
    auto get = [member](void* o) { return &(self<C>(o)->*member); };
    addField(makeField<M>(
        std::move(name), get, [get](void* o, M&& v) { *get(o) = std::move(v); }, false));
    return *this;
  }
  // A configured field stored in a member and written from data through a setter taking M.
  template <class C, class M, class R, class S>
  TypeBuilder& field(std::string name, M C::*member, R (C::*setter)(S)) {
    static_assert(std::is_base_of_v<Component, C>, "fields belong to component types");
    static_assert(std::is_same_v<std::remove_cvref_t<S>, M>, "the setter takes the field's type");
    auto get = [member](void* o) { return &(self<C>(o)->*member); };
    addField(makeField<M>(
        std::move(name), get, [setter](void* o, M&& v) { (self<C>(o)->*setter)(std::move(v)); },
        true));
    return *this;
  }
  // A configured field kept in a part the component holds by value (a plain member object that
  // owns one concern of the component): the data names it on the component, the part keeps it.
  //   t.field("lowFuelPanel", &GameManager::fuel, &FuelWatch::lowFuelPanel)
  template <class C, class P, class M>
  TypeBuilder& field(std::string name, P C::*part,
                     M P::*member) requires(!std::is_function_v<M> && !std::is_function_v<P>) {
    static_assert(std::is_base_of_v<Component, C>, "fields belong to component types");
    auto get = [part, member](void* o) { return &((self<C>(o)->*part).*member); };
    addField(makeField<M>(
        std::move(name), get, [get](void* o, M&& v) { *get(o) = std::move(v); }, false));
    return *this;
  }
  void setLimits(const Limits& l);
  // What every component shows: "enabled" (its own switch) and "isActiveAndEnabled" (enabled,
  // created, and its object active in the hierarchy: it takes part in the frame). Every type
  // starts with them.
  void componentState();

  // Read-only state: a member, a member of a part the component holds, or a const getter.
  template <class C, class M>
  TypeBuilder& state(std::string name, M C::*member) requires(!std::is_function_v<M>) {
    addState(std::move(name), &valueType<M>(), [member](const Component* c) {
      return valueText(valueType<M>(), &(static_cast<const C*>(c)->*member));
    });
    return *this;
  }
  template <class C, class P, class M>
  TypeBuilder& state(std::string name, P C::*part,
                     M P::*member) requires(!std::is_function_v<M> && !std::is_function_v<P>) {
    addState(std::move(name), &valueType<M>(), [part, member](const Component* c) {
      return valueText(valueType<M>(), &((static_cast<const C*>(c)->*part).*member));
    });
    return *this;
  }
  template <class C, class R>
  TypeBuilder& state(std::string name, R (C::*getter)() const) {
    using V = std::remove_cvref_t<R>;
    addState(std::move(name), &valueType<V>(), [getter](const Component* c) {
      const V v = (static_cast<const C*>(c)->*getter)();
      return valueText(valueType<V>(), &v);
    });
    return *this;
  }

  // A check across fields, reported at `field`: returns the fault, or empty when all is well.
  template <class C>
  TypeBuilder& rule(std::string field, std::string (C::*check)() const) {
    addRule(RuleInfo{std::move(field),
                     [check](const Component* c) { return (static_cast<const C*>(c)->*check)(); }});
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
  template <class C>
  static C* self(void* o) {
    return static_cast<C*>(static_cast<Component*>(o));
  }
  void addField(FieldInfo f);
  void addState(std::string name, const ValueType* type,
                std::function<std::string(const Component*)> text);
  void addRule(RuleInfo r);
  void add(OpInfo o);
  TypeInfo& type_;
};

template <class T>
concept Describable = requires(TypeBuilder& b) {
  T::describe(b);
};

// One set of component types. The engine, the scene loader and scene objects use the registry
// the engine was made with (the global one unless another is given).
//
// Registering twice is an error (RegistrationError, in every build): a name already taken, by
// this type or another, or a type already registered, under this name or another. Registration
// lists guard themselves with once(), so calling a list again is harmless.
class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  const TypeInfo& add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    checkNew(name, typeid(T));
    auto info = std::make_unique<TypeInfo>();
    info->name_ = std::move(name);
    info->cpp_ = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->factory_ = [] { return std::unique_ptr<Component>(makeComponent<T>()); };
    TypeBuilder b(*info);
    b.componentState();
    if constexpr (Describable<T>) T::describe(b);
    return insert(std::move(info));
  }

  // True the first time it is asked with this list's name on this registry.
  bool once(std::string_view list);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(const std::type_info& t) const;
  // The registered type of a component, or a bare description for an unregistered one.
  const TypeInfo& infoFor(const std::type_info& t);
  std::vector<const TypeInfo*> all() const;

 private:
  // A description made for a component added before its type was registered.
  bool isBare(const TypeInfo& t) const { return bare_.count(&t) != 0; }
  void checkNew(const std::string& name, const std::type_info& t) const;
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::unordered_map<const TypeInfo*, bool> bare_;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::vector<std::string> lists_;
};

}  // namespace eng
