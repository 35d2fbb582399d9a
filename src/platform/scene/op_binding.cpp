#include "platform/core/op_binding.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace eng {

namespace {

bool matches(const Component* c, const std::string& typeName) {
  return typeName.empty() || c->type().name() == typeName;
}

// The operation a binding calls on its first receiver: it knows the argument's value type,
// which the binding itself does not keep.
const OpInfo* boundOp(const OpBinding& b) {
  SceneObject* t = b.target.get();
  if (!t) return nullptr;
  for (Component* c : t->components())
    if (matches(c, b.component))
      if (const OpInfo* op = c->type().findOp(b.op, b.arg.arg().type())) return op;
  return nullptr;
}

// A value type that "reads" by copying from a value of the real type: the only way to fill a
// BoundArg whose static type is not known here.
struct CopyFrom final : ValueType {
  CopyFrom(const ValueType& t, const void* s) : real(t), src(s) {}
  std::string name() const override { return real.name(); }
  void read(const DataView&, void* dst, LoadContext*) const override { real.copy(src, dst); }
  std::string toText(const void* v) const override { return real.toText(v); }
  void copy(const void* s, void* d) const override { real.copy(s, d); }
  const ValueType& real;
  const void* src;
};

std::optional<BoundArg> deepCopy(const BoundArg& b, const OpInfo* op) {
  if (b.empty() || !op || !op->argValueType || !op->makeArg) return std::nullopt;
  static const DataView none = DataView::parse("null", "");
  return BoundArg::read(CopyFrom(*op->argValueType, b.arg().ptr()), *op->argType, op->makeArg, none,
                        nullptr);
}

struct OpBindingType final : ValueType {
  explicit OpBindingType(const std::type_info* supplied = nullptr) : eventArg(supplied) {}
  std::string name() const override { return "operation binding"; }

  void read(const DataView& in, void* dst, LoadContext* ctx) const override {
    if (!in.isObject())
      in.fail("expected a binding as {\"target\": ..., \"op\": ...}, found " +
              std::string(DataView::kindName(in.kind())));
    for (const std::string& k : in.keys())
      if (k != "target" && k != "component" && k != "op" && k != "arg")
        in.member(k).fail("unknown key \"" + k + "\" of a binding");
    if (!ctx) in.fail("bindings can only be set from scene data");
    const DataView targetAt = in.member("target");
    SceneObject* target = ctx->resolveObject(targetAt, targetAt.asString());

    std::string component;
    if (in.has("component")) {
      const DataView at = in.member("component");
      component = at.asName();
      if (!target->engine().types().find(component))
        at.fail("unknown component type \"" + component + "\"");
      const auto& cs = target->components();
      if (std::none_of(cs.begin(), cs.end(), [&](Component* c) { return matches(c, component); }))
        at.fail("\"" + targetAt.asString() + "\" has no " + component + " component");
    }

    const DataView opAt = in.member("op");
    const Name op = Name::intern(opAt.asName());
    std::vector<const OpInfo*> withArg, withData;
    const OpInfo* noArg = nullptr;
    for (Component* c : target->components()) {
      if (!matches(c, component)) continue;
      for (const OpInfo& o : c->type().ops()) {
        if (o.name != op) continue;
        if (!o.argType) {
          if (!noArg) noArg = &o;
        } else {
          withArg.push_back(&o);
          if (o.argValueType && o.makeArg) withData.push_back(&o);
        }
      }
    }
    const std::string where =
        " on \"" + targetAt.asString() + "\"" + (component.empty() ? "" : " (" + component + ")");
    if (!noArg && withArg.empty())
      opAt.fail("unknown operation \"" + opAt.asString() + "\"" + where);

    auto& b = *static_cast<OpBinding*>(dst);
    BoundArg arg;
    if (in.has("arg")) {
      const DataView argAt = in.member("arg");
      if (withData.empty())
        argAt.fail("operation \"" + opAt.asString() + "\"" + where +
                   (withArg.empty() ? " takes no argument"
                                    : " takes an argument that cannot be written in data"));
      // Overloads are tried in declaration order: 3 binds to (int) before (float), 3.5 to (float).
      std::optional<DataError> first;
      bool bound = false;
      for (const OpInfo* o : withData) {
        try {
          arg = BoundArg::read(*o->argValueType, *o->argType, o->makeArg, argAt, ctx);
          bound = true;
          break;
        } catch (const DataError& e) {
          if (!first) first = e;
        }
      }
      if (!bound) throw *first;
    } else if (!noArg && withData.size() == withArg.size() &&
               std::none_of(withArg.begin(), withArg.end(), [&](const OpInfo* o) {
                 return eventArg && *o->argType == *eventArg;
               })) {
      // Every overload takes a value that data could give, so one is missing here. (An overload
      // taking what data cannot write, such as a component, is left to the invoking event.)
      opAt.fail("operation \"" + opAt.asString() + "\"" + where + " needs an argument (" +
                (withArg.front()->argValueType ? withArg.front()->argValueType->name()
                                               : std::string("not written in data")) +
                ")");
    }
    b.target = target;
    b.component = std::move(component);
    b.op = op;
    b.arg = std::move(arg);
  }

  std::string toText(const void* v) const override {
    const auto& b = *static_cast<const OpBinding*>(v);
    std::string s = "{\"target\":" + objectRefType().toText(&b.target);
    if (!b.component.empty()) s += ",\"component\":" + stringType().toText(&b.component);
    const std::string op = b.op.str();
    s += ",\"op\":" + stringType().toText(&op);
    if (!b.arg.empty()) {
      const OpInfo* info = boundOp(b);
      s += ",\"arg\":" + (info && info->argValueType ? info->argValueType->toText(b.arg.arg().ptr())
                                                     : std::string("null"));
    }
    return s + "}";
  }

  void copy(const void* s, void* d) const override {
    const auto& src = *static_cast<const OpBinding*>(s);
    auto& dstb = *static_cast<OpBinding*>(d);
    dstb.target = src.target;
    dstb.component = src.component;
    dstb.op = src.op;
    // The copy gets a value of its own when the type allows, so re-pointing the references in
    // it cannot reach back into the original.
    if (auto own = deepCopy(src.arg, boundOp(src)))
      dstb.arg = std::move(*own);
    else
      dstb.arg = src.arg;
  }

  void remap(void* v, const RefRemap& m) const override {
    auto& b = *static_cast<OpBinding*>(v);
    const OpInfo* info = boundOp(b);
    if (SceneObject* t = b.target.get()) b.target = m.mapObject(t);
    if (info && info->argValueType && !b.arg.empty())
      info->argValueType->remap(b.arg.arg().ptr(), m);
  }

  // The argument type the invoking event supplies, or null when it supplies none that data
  // could also write.
  const std::type_info* eventArg;
};

}  // namespace

const ValueType& opBindingType() {
  static OpBindingType t;
  return t;
}

const ValueType& eventBindingType(const std::type_info& eventArg) {
  // Main thread only, as scene loading is; entries are never removed, so references stay valid.
  static std::map<std::type_index, std::unique_ptr<OpBindingType>> types;
  std::unique_ptr<OpBindingType>& t = types[std::type_index(eventArg)];
  if (!t) t = std::make_unique<OpBindingType>(&eventArg);
  return *t;
}

bool OpBinding::invoke() const {
  return invoke(Arg());
}

bool OpBinding::invoke(Arg eventArg) const {
  SceneObject* t = target.get();
  if (!t || t->isDestroying()) return false;
  if (arg.empty() && !eventArg.empty()) {
    // The event's own argument, to whatever takes it; the rest hear the argument-less call.
    std::vector<std::pair<Ref<Component>, const OpInfo*>> receivers;
    for (Component* c : t->components()) {
      if (!matches(c, component)) continue;
      const OpInfo* info = c->type().findOp(op, eventArg.type());
      if (!info) info = c->type().findOp(op, nullptr);
      if (info) receivers.emplace_back(c, info);
    }
    bool called = false;
    for (const auto& [r, info] : receivers) {
      if (Component* c = r.get()) {
        info->call(c, info->argType ? eventArg.ptr() : nullptr);
        called = true;
      }
    }
    return called;
  }
  const std::type_info* argType = arg.arg().type();
  // Receivers are fixed before the first call: an operation may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (Component* c : t->components())
    if (matches(c, component) && c->type().findOp(op, argType)) receivers.emplace_back(c);
  bool called = false;
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    if (!c) continue;
    const OpInfo* info = c->type().findOp(op, argType);
    // Each call gets a fresh copy of the bound value: an operation taking T& must not change
    // what the next click passes.
    std::optional<BoundArg> fresh = deepCopy(arg, info);
    info->call(c, (fresh ? *fresh : arg).arg().ptr());
    called = true;
  }
  return called;
}

}  // namespace eng
