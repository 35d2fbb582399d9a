#pragma once
// Run-time descriptions of the value types that components expose as configured fields and take
// as operation arguments: how to read one from scene data, print it, copy it and re-point the
// references inside it when a template is copied.
//
// Supported: bool, int, float, double, std::string, Vec2/3/4, Quat, Color, enums with declared
// values (stored as their integer value), Ref<SceneObject>, Ref<C> for component types,
// std::vector and std::optional (none is null) of any of these, and records: plain structs with
// `static void describe(eng::RecordBuilder<R>&)`.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/data.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace eng {

class SceneObject;
class Component;
class TypeInfo;
class FieldList;

// Resolves what a value in scene data refers to. Implemented by the scene loader.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Object named by a reference string: "/A/B" from the scene root, "./X" or "../X" relative to
  // the object whose field is being read, "#Name" for a template.
  virtual SceneObject* resolveObject(const DataView& at, const std::string& ref) = 0;
};

// Maps objects and components of a template to those of its copy.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual SceneObject* mapObject(SceneObject* o) const = 0;
  virtual Component* mapComponent(Component* c) const = 0;
};

struct EnumInfo;

class ValueType {
 public:
  virtual ~ValueType() = default;
  virtual std::string name() const = 0;
  // The declared values, for an enumeration (null for anything else).
  virtual const EnumInfo* enumInfo() const { return nullptr; }
  virtual void read(const DataView& in, void* dst, LoadContext* ctx) const = 0;
  virtual std::string toText(const void* v) const = 0;  // JSON text
  virtual void copy(const void* src, void* dst) const = 0;
  virtual void remap(void* /*v*/, const RefRemap& /*m*/) const {}
  // For tools that list what data may hold (drive --types): a record's fields and a list's
  // element type; null for every other kind.
  virtual const FieldList* recordFields() const { return nullptr; }
  virtual const ValueType* elementType() const { return nullptr; }
};

// The two calls typed code makes on a value type, kept out of line: inlined into a typed caller,
// the compiler guesses at the value's dynamic type and warns about the guesses it got wrong.
void readValue(const ValueType& t, const DataView& in, void* dst, LoadContext* ctx);
std::string valueText(const ValueType& t, const void* v);

template <class T, class Enable = void>
struct ValueTraits;  // specialised below; no primary definition

template <class T>
concept HasValueTraits = requires {
  ValueTraits<T>::get();
};

template <class T>
const ValueType& valueType() {
  return ValueTraits<T>::get();
}

// ---- primitives (defined in value_type.cpp) --------------------------------------------------
const ValueType& boolType();
const ValueType& intType();
const ValueType& floatType();
const ValueType& doubleType();
const ValueType& stringType();
const ValueType& vec2Type();
const ValueType& vec3Type();
const ValueType& vec4Type();
const ValueType& quatType();
const ValueType& colorType();
const ValueType& objectRefType();

template <>
struct ValueTraits<bool> {
  static const ValueType& get() { return boolType(); }
};
template <>
struct ValueTraits<int> {
  static const ValueType& get() { return intType(); }
};
template <>
struct ValueTraits<float> {
  static const ValueType& get() { return floatType(); }
};
template <>
struct ValueTraits<double> {
  static const ValueType& get() { return doubleType(); }
};
template <>
struct ValueTraits<std::string> {
  static const ValueType& get() { return stringType(); }
};
template <>
struct ValueTraits<Vec2> {
  static const ValueType& get() { return vec2Type(); }
};
template <>
struct ValueTraits<Vec3> {
  static const ValueType& get() { return vec3Type(); }
};
template <>
struct ValueTraits<Vec4> {
  static const ValueType& get() { return vec4Type(); }
};
template <>
struct ValueTraits<Quat> {
  static const ValueType& get() { return quatType(); }
};
template <>
struct ValueTraits<Color> {
  static const ValueType& get() { return colorType(); }
};
template <>
struct ValueTraits<ObjectRef> {
  static const ValueType& get() { return objectRefType(); }
};

// ---- enums -------------------------------------------------------------------------------------
// Every enumeration used as a field or an argument declares its values once, with names, in a
// function found beside it by argument-dependent lookup (a friend function for an enumeration
// nested in a class):
//
//   enum class LightType { Directional = 0, Point = 1, Spot = 2 };
//   inline eng::EnumInfo describeEnum(LightType) {
//     static constexpr eng::EnumValue values[] = {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
//     return {"LightType", values};
//   }
//
// Data may then give only those values (or, for flags, combinations of their bits); tools list
// them by name.
struct EnumValue {
  const char* name;
  long long value;
};

struct EnumInfo {
  const char* name = "";  // the type's name
  std::span<const EnumValue> values;
  bool flags = false;  // the values are bits that combine

  bool allows(long long v) const;
  const char* nameOf(long long v) const;  // null when v is not a declared value
  std::string listText() const;           // "0 Directional, 1 Point, 2 Spot"
};

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E e) {
  { describeEnum(e) } -> std::convertible_to<EnumInfo>;
};

// Reads a declared enumeration's integer value from data; fails at `in` for any other value.
long long readEnumValue(const DataView& in, const EnumInfo& info);

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  struct Type final : ValueType {
    Type() : info(describeEnum(E{})) {}
    std::string name() const override { return std::string("enum ") + info.name; }
    const EnumInfo* enumInfo() const override { return &info; }
    void read(const DataView& in, void* dst, LoadContext*) const override {
      *static_cast<E*>(dst) = static_cast<E>(readEnumValue(in, info));
    }
    std::string toText(const void* v) const override {
      return std::to_string(static_cast<long long>(*static_cast<const E*>(v)));
    }
    void copy(const void* s, void* d) const override {
      *static_cast<E*>(d) = *static_cast<const E*>(s);
    }
    EnumInfo info;
  };
  static const ValueType& get() {
    static_assert(DeclaredEnum<E>,
                  "declare this enumeration's values: eng::EnumInfo describeEnum(E) beside it "
                  "(see eng::EnumInfo)");
    static Type t;
    return t;
  }
};

// ---- component references ---------------------------------------------------------------------
// Defined out of line in terms of SceneObject so this header need not include it.
Component* findComponentOn(SceneObject* o, bool (*matches)(Component*));
std::string componentRefText(Component* c);

template <class C>
struct ValueTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  struct Type final : ValueType {
    std::string name() const override { return "component reference"; }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      auto& r = *static_cast<Ref<C>*>(dst);
      if (in.isNull()) {
        r = nullptr;
        return;
      }
      if (!ctx) in.fail("references can only be set from scene data");
      SceneObject* o = ctx->resolveObject(in, in.asString());
      Component* c =
          findComponentOn(o, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
      if (!c) in.fail("\"" + in.asString() + "\" has no component of the referenced type");
      r = dynamic_cast<C*>(c);
    }
    std::string toText(const void* v) const override {
      return componentRefText(static_cast<const Ref<C>*>(v)->get());
    }
    void copy(const void* s, void* d) const override {
      *static_cast<Ref<C>*>(d) = *static_cast<const Ref<C>*>(s);
    }
    void remap(void* v, const RefRemap& m) const override {
      auto& r = *static_cast<Ref<C>*>(v);
      if (C* c = r.get()) r = dynamic_cast<C*>(m.mapComponent(c));
    }
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};

// ---- lists
// ---------------------------------------------------------------------------------------
template <class X>
struct ValueTraits<std::vector<X>, std::enable_if_t<HasValueTraits<X>>> {
  struct Type final : ValueType {
    std::string name() const override { return "list of " + valueType<X>().name(); }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      if (!in.isArray())
        in.fail("expected a list, found " + std::string(DataView::kindName(in.kind())));
      auto& v = *static_cast<std::vector<X>*>(dst);
      v.clear();
      v.resize(in.size());
      for (size_t i = 0; i < v.size(); ++i) valueType<X>().read(in.at(i), &v[i], ctx);
    }
    std::string toText(const void* p) const override {
      const auto& v = *static_cast<const std::vector<X>*>(p);
      std::string s = "[";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ",";
        s += valueType<X>().toText(&v[i]);
      }
      return s + "]";
    }
    void copy(const void* s, void* d) const override {
      const auto& src = *static_cast<const std::vector<X>*>(s);
      auto& dstv = *static_cast<std::vector<X>*>(d);
      dstv.clear();
      dstv.resize(src.size());
      for (size_t i = 0; i < src.size(); ++i) valueType<X>().copy(&src[i], &dstv[i]);
    }
    void remap(void* p, const RefRemap& m) const override {
      for (auto& x : *static_cast<std::vector<X>*>(p)) valueType<X>().remap(&x, m);
    }
    const ValueType* elementType() const override { return &valueType<X>(); }
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};

// ---- values that may be none ------------------------------------------------------------------
// None is JSON null, in data and in text; anything else is the value itself.
template <class X>
struct ValueTraits<std::optional<X>, std::enable_if_t<HasValueTraits<X>>> {
  struct Type final : ValueType {
    std::string name() const override { return valueType<X>().name() + " or null"; }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      auto& v = *static_cast<std::optional<X>*>(dst);
      if (in.isNull()) {
        v.reset();
        return;
      }
      X x{};
      valueType<X>().read(in, &x, ctx);
      v = std::move(x);
    }
    std::string toText(const void* p) const override {
      const auto& v = *static_cast<const std::optional<X>*>(p);
      return v ? valueType<X>().toText(&*v) : "null";
    }
    void copy(const void* s, void* d) const override {
      const auto& src = *static_cast<const std::optional<X>*>(s);
      auto& dst = *static_cast<std::optional<X>*>(d);
      if (!src) {
        dst.reset();
        return;
      }
      dst.emplace();
      valueType<X>().copy(&*src, &*dst);
    }
    void remap(void* p, const RefRemap& m) const override {
      if (auto& v = *static_cast<std::optional<X>*>(p)) valueType<X>().remap(&*v, m);
    }
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};

// ---- fields
// --------------------------------------------------------------------------------------- The
// numbers a field may hold, declared beside it (see FieldModifiers).
struct Limits {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  bool loOpen = false, hiOpen = false;  // the bound itself is excluded
  bool allows(double v) const;
  std::string text() const;  // "from 0 to 1", "at least 0", "above 0", "at most 1"
};

// Values a range can be declared on: numbers, and vectors of them (each component checked).
template <class M>
concept NumericValue =
    (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) || std::is_same_v<M, Vec2> ||
    std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4>;

// Fails at `in` (or its element) when a number of `v` is outside the limits.
// `shownAs` is the range a fault names, when it differs from the one checked (a float's).
void checkLimits(const Limits& l, const DataView& in, const double* numbers, size_t n,
                 const Limits* shownAs = nullptr);
template <NumericValue M>
void checkLimits(const Limits& given, const DataView& in, const M& v) {
  // A float field holds the float nearest what data wrote (0.01 is stored as 0.00999999978): it
  // is checked against its limits rounded the same way, so data may write a limit itself.
  Limits l = given;
  if constexpr (std::is_same_v<M, float> || !std::is_arithmetic_v<M>) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::fabs(l.lo) <= kMax) l.lo = static_cast<float>(l.lo);
    if (std::fabs(l.hi) <= kMax) l.hi = static_cast<float>(l.hi);
  }
  if constexpr (std::is_arithmetic_v<M>) {
    const double d = static_cast<double>(v);
    checkLimits(l, in, &d, 1, &given);
  } else {
    double d[4];
    for (int i = 0; i < M::length(); ++i) d[i] = static_cast<double>(v[i]);
    checkLimits(l, in, d, static_cast<size_t>(M::length()), &given);
  }
}

struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  // owner -> the member that stores the field. Code writing through it (other than FieldList
  // and the loader, which do) must call ChangeEpoch::bump() afterwards, so memoised values
  // derived from fields go stale.
  std::function<void*(void*)> access;
  std::optional<Limits> limits;  // declared range, for numeric fields
  bool numeric = false;          // a range may be declared
  bool hasSetter = false;        // writes from data go through the component's setter

  // Reads the value at `in` and writes it: the declared range is checked first, then the value
  // goes to the setter when there is one, else into the member. A value refused leaves the
  // field as it was. Records and lists start from the current value, so a record given in part
  // keeps its other members.
  void read(const DataView& in, void* owner, LoadContext* ctx) const {
    write(*this, in, owner, ctx);
  }
  std::string toText(const void* owner) const {
    return type->toText(access(const_cast<void*>(owner)));
  }

  std::function<void(const FieldInfo&, const DataView&, void*, LoadContext*)> write;
};

// A field stored in a member: `get` maps the owner to the member, `assign` stores a value read
// from data (a setter, or a plain assignment).
template <class M, class Get, class Assign>
FieldInfo makeField(std::string name, Get get, Assign assign, bool hasSetter) {
  FieldInfo f;
  f.name = std::move(name);
  f.type = &valueType<M>();
  f.access = [get](void* o) -> void* { return get(o); };
  f.numeric = NumericValue<M>;
  f.hasSetter = hasSetter;
  f.write = [get, assign](const FieldInfo& self, const DataView& in, void* o, LoadContext* ctx) {
    M v = *get(o);
    readValue(valueType<M>(), in, &v, ctx);
    if constexpr (NumericValue<M>)
      if (self.limits) checkLimits(*self.limits, in, v);
    assign(o, std::move(v));
  };
  return f;
}

// Fields of a record or component type, in declaration order.
class FieldList {
 public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* find(std::string_view name) const;
  void add(FieldInfo f);
  // The field declared last, for the declarations that follow it (a range).
  FieldInfo& last() { return fields_.back(); }
  void readAll(const DataView& in, void* owner, LoadContext* ctx, std::string_view what) const;
  std::string toText(const void* owner) const;
  void copyAll(const void* src, void* dst) const;
  void remapAll(void* owner, const RefRemap& m) const;

 private:
  std::vector<FieldInfo> fields_;
};

// Declarations about the field declared last, shared by component and record descriptions:
//   t.field("mass", &Rigidbody::mass_, &Rigidbody::setMass).above(0)
// A range on a field that holds no number is a registration error.
template <class Builder>
class FieldModifiers {
 public:
  Builder& range(double lo, double hi) { return limit(Limits{lo, hi, false, false}); }
  Builder& atLeast(double lo) {
    return limit(Limits{lo, std::numeric_limits<double>::infinity(), false, false});
  }
  Builder& above(double lo) {
    return limit(Limits{lo, std::numeric_limits<double>::infinity(), true, false});
  }
  Builder& atMost(double hi) {
    return limit(Limits{-std::numeric_limits<double>::infinity(), hi, false, false});
  }

 private:
  Builder& limit(const Limits& l) {
    auto& self = static_cast<Builder&>(*this);
    self.setLimits(l);
    return self;
  }
};

// Thrown while types are registered: a description that cannot be right (a range on a text, a
// field named like an entry key, a type registered twice). Names the type.
class RegistrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Checks a range against the field it is declared on; throws RegistrationError.
void applyLimits(FieldInfo& f, const Limits& l, const std::string& owner);

template <class R>
class RecordBuilder : public FieldModifiers<RecordBuilder<R>> {
 public:
  explicit RecordBuilder(FieldList& f) : fields_(f) {}
  template <class C, class M>
  RecordBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, R>);
    auto get = [member](void* o) { return &(static_cast<R*>(o)->*member); };
    fields_.add(makeField<M>(
        std::move(name), get, [get](void* o, M&& v) { *get(o) = std::move(v); }, false));
    return *this;
  }
  void setLimits(const Limits& l) { applyLimits(fields_.last(), l, "record"); }

 private:
  FieldList& fields_;
};

// A C++ type's name as people write it ("eng::Rigidbody"), for messages and tools.
std::string cppTypeName(const std::type_info& t);
// A record type's name as data tools show it: its class name without namespaces.
std::string recordTypeName(const std::type_info& t);

template <class R>
concept IsRecord = requires(RecordBuilder<R>& b) {
  R::describe(b);
};

template <class R>
struct ValueTraits<R, std::enable_if_t<IsRecord<R>>> {
  struct Type final : ValueType {
    Type() : typeName(recordTypeName(typeid(R))) {
      RecordBuilder<R> b(fields);
      R::describe(b);
    }
    std::string name() const override { return typeName; }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      fields.readAll(in, dst, ctx, "record");
    }
    std::string toText(const void* v) const override { return fields.toText(v); }
    void copy(const void* s, void* d) const override {
      *static_cast<R*>(d) = R{};
      fields.copyAll(s, d);
    }
    void remap(void* v, const RefRemap& m) const override { fields.remapAll(v, m); }
    const FieldList* recordFields() const override { return &fields; }
    std::string typeName;
    FieldList fields;
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};

}  // namespace eng
