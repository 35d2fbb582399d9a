#include "platform/core/type_registry.h"

#include <cxxabi.h>
#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "platform/core/component.h"

namespace eng {

BoundArg BoundArg::read(const ValueType& vt, const std::type_info& ti,
                        const std::function<std::shared_ptr<void>()>& makeDefault,
                        const DataView& in, LoadContext* ctx) {
  BoundArg b;
  b.holder_ = makeDefault();
  b.type_ = &ti;
  vt.read(in, b.holder_.get(), ctx);
  return b;
}

Arg BoundArg::arg() const {
  return type_ ? Arg(type_, holder_.get()) : Arg();
}

std::unique_ptr<Component> TypeInfo::create() const {
  return factory_ ? factory_() : nullptr;
}

const OpInfo* TypeInfo::findOp(Name n, const std::type_info* arg) const {
  auto it = std::lower_bound(ops_.begin(), ops_.end(), n.hash(),
                             [](const OpInfo& o, uint64_t h) { return o.name.hash() < h; });
  for (; it != ops_.end() && it->name.hash() == n.hash(); ++it) {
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
    if (!best) best = &*it;
  }
  return best;
}

void TypeBuilder::add(OpInfo o) {
  auto& ops = type_.ops_;
  // A derived type overriding an operation of its base replaces it.
  for (auto& existing : ops) {
    if (existing.name == o.name &&
        (existing.argType == o.argType ||
         (existing.argType && o.argType && *existing.argType == *o.argType))) {
      assert(existing.name.text() == o.name.text() && "operation name hash collision");
      existing = std::move(o);
      return;
    }
  }
  ops.push_back(std::move(o));
  std::stable_sort(ops.begin(), ops.end(),
                   [](const OpInfo& a, const OpInfo& b) { return a.name.hash() < b.name.hash(); });
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry r;
  return r;
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  const TypeInfo* p = info.get();
  // Registering a type that was first met unregistered: the full description takes over, in
  // place, so components that already point at the bare one see the fields and operations too.
  if (auto it = byType_.find(std::type_index(p->cppType())); it != byType_.end()) {
    auto* bare = const_cast<TypeInfo*>(it->second);
    if (bare_.erase(bare)) {
      *bare = std::move(*info);
      byName_[bare->name()] = bare;
      return *bare;
    }
  }
  assert(!byName_.count(p->name()) && "two component types registered under one name");
  byName_[p->name()] = p;
  byType_[std::type_index(p->cppType())] = p;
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
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  info->name_ = status == 0 && demangled ? demangled : t.name();
  std::free(demangled);
  info->cpp_ = &t;
  const TypeInfo* p = info.get();
  byType_[std::type_index(t)] = p;
  bare_[p] = true;
  types_.push_back(std::move(info));
  return *p;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace eng
