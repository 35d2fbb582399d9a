/*
 * Builds the descriptions of component types and finds them by name or by C++ type. While a type
 * registers, a TypeBuilder fills its TypeInfo and refuses clashes with a RegistrationError; the
 * registry then takes ownership and indexes the result. A type met before its registration gets a
 * bare description, which a later registration fills in place so that pointers already handed out
 * stay good. Finding an operation relies on the list staying sorted by name hash.
 */
#include "platform/core/type_registry.h"

#include <algorithm>

#include "platform/core/component.h"

namespace eng {

// makeDefault must give a live value of the type that ti names, because vt writes straight into it
// through an untyped pointer.
BoundArg BoundArg::read(const ValueType& vt, const std::type_info& ti,
                        const std::function<std::shared_ptr<void>()>& makeDefault,
                        const DataView& in, LoadContext* ctx) {
  BoundArg b;
  b.holder_ = makeDefault();
  b.type_ = &ti;
  vt.read(in, b.holder_.get(), ctx);
  return b;
}

// The Arg only points at the held value, so it must not outlive the last BoundArg sharing that
// value. With nothing bound it is empty, and its null type matches operations without an argument
// in findOp().
Arg BoundArg::arg() const {
  return type_ ? Arg(type_, holder_.get()) : Arg();
}

std::unique_ptr<Component> TypeInfo::create() const {
  return factory_ ? factory_() : nullptr;
}

const StateInfo* TypeInfo::findState(std::string_view name) const {
  for (const StateInfo& st : states_)
    if (st.name == name) return &st;
  return nullptr;
}

const RuleInfo* TypeInfo::brokenRule(const Component& c, std::string& fault) const {
  for (const RuleInfo& r : rules_) {
    // Each check overwrites the fault, so it ends empty when all rules pass. With no rules it
    // stays as the caller passed it.
    fault = r.check(&c);
    if (!fault.empty()) return &r;
  }
  return nullptr;
}

const OpInfo* TypeInfo::findOp(Name n, const std::type_info* arg) const {
  auto it = std::lower_bound(ops_.begin(), ops_.end(), n.hash(),
                             [](const OpInfo& o, uint64_t h) { return o.name.hash() < h; });
  for (; it != ops_.end() && it->name.hash() == n.hash(); ++it) {
    // One name may have several operations with different argument types. Pointers are compared
    // first as the cheap case; the comparison by value covers one type having two type_info
    // objects, as can happen across shared libraries.
    if (it->argType == arg || (it->argType && arg && *it->argType == *arg)) return &*it;
  }
  return nullptr;
}

const OpInfo* TypeInfo::findAnyOp(Name n) const {
  auto it = std::lower_bound(ops_.begin(), ops_.end(), n.hash(),
                             [](const OpInfo& o, uint64_t h) { return o.name.hash() < h; });
  const OpInfo* best = nullptr;
  for (; it != ops_.end() && it->name.hash() == n.hash(); ++it) {
    if (!it->argType) return &*it;
    // Without an argument-less operation, the one registered first wins, since the stable sort in
    // add() keeps that order among equal hashes.
    if (!best) best = &*it;
  }
  return best;
}

void TypeBuilder::addField(FieldInfo f) {
  // The entry of a component in scene data uses these two itself.
  if (f.name == "type" || f.name == "enabled")
    throw RegistrationError(type_.name_ + ": a field may not be named \"" + f.name +
                            "\" (scene data uses that key for the component entry)");
  // addState() makes the same check the other way round, so the clash is caught whichever is
  // declared first.
  if (type_.findState(f.name))
    throw RegistrationError(type_.name_ + ": \"" + f.name +
                            "\" is declared as state and as a field");
  type_.fields_.add(std::move(f));
}

void TypeBuilder::componentState() {
  state("enabled", &Component::enabled).state("isActiveAndEnabled", &Component::isActiveAndEnabled);
}

void TypeBuilder::setLimits(const Limits& l) {
  if (type_.fields_.fields().empty())
    throw RegistrationError(type_.name_ + ": a range is declared before any field");
  applyLimits(type_.fields_.last(), l, type_.name_);
}

void TypeBuilder::addState(std::string name, const ValueType* type,
                           std::function<std::string(const Component*)> text) {
  if (type_.fields_.find(name))
    throw RegistrationError(type_.name_ + ": \"" + name + "\" is declared as a field and as state");
  for (StateInfo& st : type_.states_) {
    if (st.name == name) {  // a derived type re-declaring its base's state
      st = StateInfo{std::move(name), type, std::move(text)};
      return;
    }
  }
  type_.states_.push_back(StateInfo{std::move(name), type, std::move(text)});
}

void TypeBuilder::addRule(RuleInfo r) {
  type_.rules_.push_back(std::move(r));
}

void TypeBuilder::add(OpInfo o) {
  auto& ops = type_.ops_;
  // A derived type overriding an operation of its base replaces it.
  for (auto& existing : ops) {
    if (existing.name == o.name &&
        (existing.argType == o.argType ||
         (existing.argType && o.argType && *existing.argType == *o.argType))) {
      if (existing.name.text() != o.name.text())
        throw RegistrationError(type_.name_ + ": operations \"" +
                                std::string(existing.name.text()) + "\" and \"" +
                                std::string(o.name.text()) + "\" share a name hash");
      existing = std::move(o);
      return;
    }
  }
  ops.push_back(std::move(o));
  // Sorted again after each insertion, because findOp() and findAnyOp() search by halves on the
  // hash.
  std::stable_sort(ops.begin(), ops.end(),
                   [](const OpInfo& a, const OpInfo& b) { return a.name.hash() < b.name.hash(); });
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::checkNew(const std::string& name, const std::type_info& t) const {
  if (name.empty()) throw RegistrationError(cppTypeName(t) + " is registered without a name");
  if (const TypeInfo* byName = find(name)) {
    if (byName->cppType() == t)
      throw RegistrationError("component type \"" + name + "\" (" + cppTypeName(t) +
                              ") is registered twice");
    throw RegistrationError("component type name \"" + name + "\" is registered twice: for " +
                            cppTypeName(byName->cppType()) + " and for " + cppTypeName(t));
  }
  // A bare description does not count as a registration: it is let through here so that insert()
  // can fill it in.
  if (const TypeInfo* byType = find(t); byType && !isBare(*byType))
    throw RegistrationError(cppTypeName(t) + " is registered twice: as \"" + byType->name() +
                            "\" and as \"" + name + "\"");
}

bool TypeRegistry::once(std::string_view list) {
  for (const std::string& l : lists_)
    if (l == list) return false;
  lists_.emplace_back(list);
  return true;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  const TypeInfo* p = info.get();
  // Registering a type that was first met unregistered: the full description takes over, in
  // place, so components that already point at the bare one see the fields and operations too.
  if (auto it = byType_.find(std::type_index(p->cppType())); it != byType_.end()) {
    auto* bare = const_cast<TypeInfo*>(it->second);
    // erase() returns 1 only for a bare description, and also drops the mark, so checkNew()
    // refuses the next attempt to register this type.
    if (bare_.erase(bare)) {
      *bare = std::move(*info);
      // The name is read from the filled description, since the one that info owns has just been
      // moved from.
      byName_[bare->name()] = bare;
      return *bare;
    }
  }
  byName_[p->name()] = p;
  byType_[std::type_index(p->cppType())] = p;
  // Moving the unique_ptr does not move the TypeInfo itself, so the raw pointers stored in both
  // maps remain valid as the list grows.
  types_.push_back(std::move(info));
  return *p;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_info& t) const {
  auto it = byType_.find(std::type_index(t));
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::infoFor(const std::type_info& t) {
  if (const TypeInfo* found = find(t)) return *found;
  auto info = std::make_unique<TypeInfo>();
  info->name_ = cppTypeName(t);
  info->cpp_ = &t;
  TypeBuilder(*info).componentState();
  const TypeInfo* p = info.get();
  // Only the type index is filled. A bare description cannot be found by name, so its C++ type
  // name never blocks a registration under that name. It has no factory either, so create()
  // returns null for it.
  byType_[std::type_index(t)] = p;
  bare_[p] = true;
  types_.push_back(std::move(info));
  return *p;
}

// Bare descriptions are included, in the order in which the types were first met.
std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace eng
