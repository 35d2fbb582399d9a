/*
 * Turns the world into a list of key and value digests, then folds that list into one hash. hash()
 * passes the root lists to children(), which derives each object's key from its parent's; walk()
 * adds the object's own entries, has component() add those of its components, and goes down
 * through children() again. add() grows entries_ and sources_ together, so one index means the
 * same item in both. Sources hold raw pointers into the scenes and the saved keys, which nameOf()
 * and valueOf() follow.
 */
#include "platform/replay/world_hash.h"

#include <cstring>
#include <variant>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/core/value_type.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/digest.h"

namespace eng {

namespace {

// Fields of these kinds are digested from their bytes; everything else from its text.
enum FieldKind : uint8_t { kText, kBool, kInt, kFloat, kString, kVec3, kQuat, kColor };

// Compares addresses, so it relies on each type function returning the same object every time. A
// type not listed here counts as text, which also leaves its fields out of walks that are not
// full.
uint8_t kindOf(const ValueType* t) {
  if (t == &boolType()) return kBool;
  if (t == &intType()) return kInt;
  if (t == &floatType()) return kFloat;
  if (t == &stringType()) return kString;
  if (t == &vec3Type()) return kVec3;
  if (t == &quatType()) return kQuat;
  if (t == &colorType()) return kColor;
  return kText;
}

// Reads n floats in a row: a caller that passes the address of x relies on y and z following it
// directly. Quaternions and colours are copied into an array first, which fixes their order
// whatever their layout.
uint64_t floats(const float* f, int n) {
  Digest d;
  for (int i = 0; i < n; ++i) d.addFloat(f[i]);
  return d.value();
}

uint64_t fieldDigest(const FieldInfo& f, uint8_t kind, const Component& c) {
  // The cast only satisfies access(); the value is just read. The kind must come from this same
  // field's type, since it decides what the pointer is cast to.
  const void* v = f.access(const_cast<Component*>(&c));
  switch (kind) {
    case kBool:
      return Digest().add(*static_cast<const bool*>(v) ? 1 : 0).value();
    case kInt:
      return Digest().add(static_cast<uint32_t>(*static_cast<const int*>(v))).value();
    case kFloat:
      return floats(static_cast<const float*>(v), 1);
    case kString:
      return Digest::of(*static_cast<const std::string*>(v));
    case kVec3:
      return floats(&static_cast<const Vec3*>(v)->x, 3);
    case kQuat: {
      const Quat& q = *static_cast<const Quat*>(v);
      const float a[4] = {q.x, q.y, q.z, q.w};
      return floats(a, 4);
    }
    case kColor: {
      const Color& col = *static_cast<const Color*>(v);
      const float a[4] = {col.r, col.g, col.b, col.a};
      return floats(a, 4);
    }
    default:
      return Digest::of(f.type->toText(v));
  }
}

// These go onto the object's key in one step, while a component's field adds type, number and
// field name. Changing one of these texts changes the keys, so entries recorded before would no
// longer match.
const uint64_t kActive = Digest::of("active");
const uint64_t kPosition = Digest::of("Transform.localPosition");
const uint64_t kRotation = Digest::of("Transform.localRotation");
const uint64_t kScale = Digest::of("Transform.localScale");
const uint64_t kSavedKeys = Digest::of("saved keys");

}  // namespace

// Built when a type is first met, then reused. Its lists run parallel to the type's own fields and
// states, so component() uses one index for both. The reference stays good as other types are
// added, because unordered_map does not move its elements.
const WorldHasher::TypePlan& WorldHasher::plan(const TypeInfo& t) {
  auto [it, made] = plans_.try_emplace(&t);
  TypePlan& p = it->second;
  if (!made) return p;
  p.name = Digest::of(t.name());
  for (const FieldInfo& f : t.fields().fields()) {
    p.fields.push_back(Digest::of(f.name));
    p.fieldKind.push_back(kindOf(f.type));
  }
  for (size_t i = 0; i < t.states().size(); ++i) {
    const std::string& n = t.states()[i].name;
    p.states.push_back(Digest::of(n));
    // Remembered by number so that component() can ask the component directly instead of making
    // and digesting text.
    if (n == "enabled") p.enabledState = static_cast<int>(i);
    if (n == "isActiveAndEnabled") p.activeState = static_cast<int>(i);
  }
  return p;
}

void WorldHasher::add(uint64_t key, uint64_t value, Source s) {
  entries_.push_back(WorldEntry{key, value});
  sources_.push_back(std::move(s));
}

void WorldHasher::component(const Component& c, uint64_t objectKey, uint16_t nth,
                            const SceneObject& o) {
  const TypeInfo& t = c.type();
  const TypePlan& p = plan(t);
  const uint64_t key = Digest(objectKey).add(p.name).add(nth).value();
  const auto& fields = t.fields().fields();
  // Skipped fields add no entry, so a full and a partial walk of the same world can hash
  // differently: compare only walks made with the same setting. The source keeps the field's
  // number in its type, not the entry's.
  for (size_t i = 0; i < fields.size(); ++i)
    if (full_ || p.fieldKind[i] != kText)
      add(Digest(key).add(p.fields[i]).value(), fieldDigest(fields[i], p.fieldKind[i], c),
          Source{&o, &c, What::Field, static_cast<uint16_t>(i), nth, nullptr});
  const auto& states = t.states();
  for (size_t i = 0; i < states.size(); ++i) {
    uint64_t v;
    if (static_cast<int>(i) == p.enabledState)
      v = c.enabled() ? 1 : 0;
    else if (static_cast<int>(i) == p.activeState)
      v = c.isActiveAndEnabled() ? 1 : 0;
    else
      v = Digest::of(states[i].toText(&c));
    add(Digest(key).add(p.states[i]).value(), v,
        Source{&o, &c, What::State, static_cast<uint16_t>(i), nth, nullptr});
  }
}

void WorldHasher::walk(const SceneObject& o, uint64_t key) {
  add(Digest(key).add(kActive).value(), o.activeSelf() ? 1 : 0,
      Source{&o, nullptr, What::Active, 0, 0, nullptr});
  const Transform& t = o.transform();
  add(Digest(key).add(kPosition).value(), floats(&t.localPosition().x, 3),
      Source{&o, nullptr, What::Position, 0, 0, nullptr});
  const Quat& q = t.localRotation();
  const float r[4] = {q.x, q.y, q.z, q.w};
  add(Digest(key).add(kRotation).value(), floats(r, 4),
      Source{&o, nullptr, What::Rotation, 0, 0, nullptr});
  add(Digest(key).add(kScale).value(), floats(&t.localScale().x, 3),
      Source{&o, nullptr, What::Scale, 0, 0, nullptr});
  const auto& comps = o.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    uint16_t nth = 0;
    // Counts the earlier components of the same type: for types A, B, A the numbers are 0, 0, 1.
    for (size_t j = 0; j < i; ++j) nth += &comps[j]->type() == &comps[i]->type();
    component(*comps[i], key, nth, o);
  }
  children(o.children(), key);
}

void WorldHasher::children(const std::vector<SceneObject*>& list, uint64_t parentKey) {
  // Siblings that share a name are told apart by their number among them, in order.
  std::vector<uint64_t> names(list.size());
  for (size_t i = 0; i < list.size(); ++i) names[i] = Digest::of(list[i]->name());
  std::unordered_map<uint64_t, uint16_t> seen;
  // Both ways of counting give the same numbers (names a, b, a get 0, 0, 1), so the limit affects
  // cost and not keys.
  const bool many = list.size() > 16;
  for (size_t i = 0; i < list.size(); ++i) {
    uint16_t nth = 0;
    if (many) {
      nth = seen[names[i]]++;
    } else {
      for (size_t j = 0; j < i; ++j) nth += names[j] == names[i];
    }
    walk(*list[i], Digest(parentKey).add(names[i]).add(nth).value());
  }
}

uint64_t WorldHasher::hash(const Engine& e, const PrefsStore& prefs, bool full) {
  full_ = full;
  entries_.clear();
  sources_.clear();
  prefs_ = &prefs;
  // Different starting digests keep a persistent root and a scene root of the same name apart.
  children(e.persistentScene().roots, Digest::of("persistent"));
  children(e.activeScene().roots, Digest::of("scene"));
  for (const auto& [name, value] : prefs.values()) {
    Digest v;
    // The index of the held type goes in first, so an int 0 and a float 0 under one name do not
    // pass for the same value.
    v.add(value.index());
    if (const int32_t* i = std::get_if<int32_t>(&value)) v.add(static_cast<uint32_t>(*i));
    if (const float* f = std::get_if<float>(&value)) v.addFloat(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) v.add(*s);
    add(Digest(kSavedKeys).add(name).value(), v.value(),
        Source{nullptr, nullptr, What::SavedKey, 0, 0, &name});
  }
  Digest all;
  // Keys are folded in with the values, so renaming an object changes the hash even when no value
  // does.
  for (const WorldEntry& w : entries_) all.add(w.key).add(w.value);
  last_ = all.value();
  return last_;
}

std::string WorldHasher::nameOf(size_t i) const {
  if (i >= sources_.size()) return {};
  const Source& s = sources_[i];
  // Handled before the path is read, because a saved key's source has no object.
  if (s.what == What::SavedKey) return "saved key " + *s.key;
  std::string path = s.object->path();
  switch (s.what) {
    case What::Active:
      return path + " active";
    case What::Position:
      return path + " Transform.localPosition";
    case What::Rotation:
      return path + " Transform.localRotation";
    case What::Scale:
      return path + " Transform.localScale";
    default:
      break;
  }
  const TypeInfo& t = s.component->type();
  std::string comp = t.name();
  // The first of a type goes without a number; the second is written with [1].
  if (s.nth > 0) comp += "[" + std::to_string(s.nth) + "]";
  const std::string& field =
      s.what == What::Field ? t.fields().fields()[s.index].name : t.states()[s.index].name;
  return path + " " + comp + "." + field;
}

std::string WorldHasher::valueOf(size_t i) const {
  if (i >= sources_.size()) return {};
  const Source& s = sources_[i];
  switch (s.what) {
    case What::SavedKey: {
      if (!prefs_) return {};
      auto it = prefs_->values().find(*s.key);
      if (it == prefs_->values().end()) return "(none)";
      if (const int32_t* n = std::get_if<int32_t>(&it->second)) return std::to_string(*n);
      if (const float* f = std::get_if<float>(&it->second)) return floatType().toText(f);
      // Anything neither int nor float must be a string here; std::get throws otherwise.
      return stringType().toText(&std::get<std::string>(it->second));
    }
    case What::Active:
      return s.object->activeSelf() ? "true" : "false";
    case What::Position:
      return vec3Type().toText(&s.object->transform().localPosition());
    case What::Rotation:
      return quatType().toText(&s.object->transform().localRotation());
    case What::Scale:
      return vec3Type().toText(&s.object->transform().localScale());
    case What::Field:
      return s.component->type().fields().fields()[s.index].toText(s.component);
    case What::State:
      return s.component->type().states()[s.index].toText(s.component);
  }
  return {};
}

}  // namespace eng
