#pragma once
// Run-time descriptions of the value types that components expose as configured fields and take
// as operation arguments: how to read one from scene data, print it, copy it and re-point the
// references inside it when a template is copied.
//
// Supported: bool, int, float, double, std::string, Vec2/3/4, Quat, Color, enums (stored as their
// integer value), Ref<SceneObject>, Ref<C> for component types, std::vector of any of these, and
// records: plain structs with `static void describe(eng::RecordBuilder<R>&)`.
#include <functional>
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

class ValueType {
 public:
  virtual ~ValueType() = default;
  virtual std::string name() const = 0;
  virtual void read(const DataView& in, void* dst, LoadContext* ctx) const = 0;
  virtual std::string toText(const void* v) const = 0;  // JSON text
  virtual void copy(const void* src, void* dst) const = 0;
  virtual void remap(void* /*v*/, const RefRemap& /*m*/) const {}
  // For tools that list what data may hold (drive --types): a record's fields and a list's
  // element type; null for every other kind.
  virtual const FieldList* recordFields() const { return nullptr; }
  virtual const ValueType* elementType() const { return nullptr; }
};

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
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  struct Type final : ValueType {
    std::string name() const override { return "enum"; }
    void read(const DataView& in, void* dst, LoadContext*) const override {
      *static_cast<E*>(dst) = static_cast<E>(in.asInt());
    }
    std::string toText(const void* v) const override {
      return std::to_string(static_cast<long long>(*static_cast<const E*>(v)));
    }
    void copy(const void* s, void* d) const override {
      *static_cast<E*>(d) = *static_cast<const E*>(s);
    }
  };
  static const ValueType& get() {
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

// ---- records
// ---------------------------------------------------------------------------------------
struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  // owner -> field. Code writing through it (other than FieldList and the loader, which do)
  // must call ChangeEpoch::bump() afterwards, so memoised values derived from fields go stale.
  std::function<void*(void*)> access;
};

// Fields of a record or component type, in declaration order.
class FieldList {
 public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* find(std::string_view name) const;
  void add(FieldInfo f);
  void readAll(const DataView& in, void* owner, LoadContext* ctx, std::string_view what) const;
  std::string toText(const void* owner) const;
  void copyAll(const void* src, void* dst) const;
  void remapAll(void* owner, const RefRemap& m) const;

 private:
  std::vector<FieldInfo> fields_;
};

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(FieldList& f) : fields_(f) {}
  template <class C, class M>
  RecordBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, R>);
    fields_.add(FieldInfo{std::move(name), &valueType<M>(),
                          [member](void* o) -> void* { return &(static_cast<R*>(o)->*member); }});
    return *this;
  }

 private:
  FieldList& fields_;
};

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
