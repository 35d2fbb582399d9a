/*
 * Reads, writes and compares the values of an object's components for scenario commands, with JSON
 * as the common form. readField and writeField both split a "Component.field" path, then go either
 * to the object's Transform, which has its own table of names, or to a component found by its type
 * name. Reading may go on into the value with further steps, while writing takes whole fields
 * only. sameValue compares two JSON texts within a tolerance. Paths that lead nowhere end in a
 * ScenarioFault.
 */
#include "platform/scenario/scenario_values.h"
#include "platform/core/change_epoch.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/data.h"
#include "platform/core/scene_object.h"
#include "platform/core/value_type.h"

namespace eng {

using Json = nlohmann::json;

namespace {

// "Body.shape.0" splits into component Body, field shape and the single step "0".
struct FieldPath {
  std::string component, field;
  std::vector<std::string> steps;
};

FieldPath split(const std::string& fieldPath) {
  FieldPath s;
  size_t start = 0;
  std::vector<std::string> parts;
  while (true) {
    const size_t dot = fieldPath.find('.', start);
    parts.push_back(fieldPath.substr(start, dot == std::string::npos ? dot : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Only the first two parts must be there and not empty; the steps are checked when readField
  // walks them.
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
    throw ScenarioFault("expected Component.field, found \"" + fieldPath + "\"");
  s.component = parts[0];
  s.field = parts[1];
  s.steps.assign(parts.begin() + 2, parts.end());
  return s;
}

// With several components of the same type, the first in the object's order is the one used.
Component* componentOf(SceneObject& o, const std::string& type) {
  for (Component* c : o.components())
    if (c->type().name() == type) return c;
  throw ScenarioFault("\"" + o.path() + "\" has no " + type + " component");
}

const FieldInfo& fieldOf(Component& c, const std::string& name) {
  if (const FieldInfo* f = c.type().fields().find(name)) return *f;
  // State can be read but not written, so it gets a message of its own instead of "no field".
  if (c.type().findState(name))
    throw ScenarioFault("\"" + name + "\" is read-only state of " + c.type().name() +
                        ": it can be shown and expected, not set");
  throw ScenarioFault(c.type().name() + " has no field \"" + name + "\"");
}

// A configured field or read-only state, as JSON text.
std::string valueText(Component& c, const std::string& name) {
  // A configured field wins over state of the same name.
  if (const FieldInfo* f = c.type().fields().find(name)) return f->toText(&c);
  if (const StateInfo* st = c.type().findState(name)) return st->toText(&c);
  throw ScenarioFault(c.type().name() + " has no field \"" + name + "\"");
}

// toText takes an address, so getters that return by value are bound to a const reference first.
// The temporary lasts to the end of the full expression, by which time the text has been made.
std::string transformText(const Transform& t, const std::string& f) {
  if (f == "position") return vec3Type().toText(&static_cast<const Vec3&>(t.position()));
  if (f == "localPosition") return vec3Type().toText(&t.localPosition());
  if (f == "localScale") return vec3Type().toText(&t.localScale());
  if (f == "lossyScale") return vec3Type().toText(&static_cast<const Vec3&>(t.lossyScale()));
  if (f == "rotation") return quatType().toText(&static_cast<const Quat&>(t.rotation()));
  if (f == "localRotation") return quatType().toText(&t.localRotation());
  if (f == "eulerAngles") return vec3Type().toText(&static_cast<const Vec3&>(t.eulerAngles()));
  if (f == "localEulerAngles")
    return vec3Type().toText(&static_cast<const Vec3&>(t.localEulerAngles()));
  throw ScenarioFault("Transform has no field \"" + f + "\"");
}

// Takes fewer names than transformText: lossyScale can be read but ends in the fault at the
// bottom. The value is read into a local and checked against its limits before any setter is
// called.
void writeTransform(Transform& t, const std::string& f, const DataView& in) {
  if (f == "rotation" || f == "localRotation") {
    Quat q;
    quatType().read(in, &q, nullptr);
    f == "rotation" ? t.setRotation(q) : t.setLocalRotation(q);
    return;
  }
  Vec3 v;
  if (f == "position" || f == "localPosition" || f == "localScale" || f == "eulerAngles" ||
      f == "localEulerAngles") {
    vec3Type().read(in, &v, nullptr);
    // Held to what scene data may give a transform.
    if (f == "position" || f == "localPosition")
      checkLimits({-kMaxTransformCoordinate, kMaxTransformCoordinate, false, false}, in, v);
    if (f == "localScale")
      checkLimits({-kMaxTransformScale, kMaxTransformScale, false, false}, in, v);
    if (f == "position") t.setPosition(v);
    if (f == "localPosition") t.setLocalPosition(v);
    if (f == "localScale") t.setLocalScale(v);
    if (f == "eulerAngles") t.setEulerAngles(v);
    if (f == "localEulerAngles") t.setLocalEulerAngles(v);
    return;
  }
  throw ScenarioFault("Transform has no field \"" + f + "\" that can be set");
}

// The tolerance is absolute while the expected value b lies within 1 of zero, and relative beyond
// that. With tol 0.001, an expected 0.5 allows 0.001 either way and an expected 200 allows 0.2. A
// NaN on either side is never near.
bool nearly(double a, double b, double tol) {
  return std::fabs(a - b) <= std::max(tol, tol * std::fabs(b));
}

bool isQuat(const Json& j) {
  return j.is_object() && j.size() == 1 && j.contains("quat") && j["quat"].is_array() &&
         j["quat"].size() == 4;
}
bool allNumbers(const Json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (const Json& x : j)
    if (!x.is_number()) return false;
  return true;
}

// `a` is the actual value and `e` the expected one, and they are not interchangeable: Euler
// angles, padding and the relative tolerance apply to `e`. The special shapes must be tried before
// the general array and object cases, which would turn them down for their size or type.
bool same(const Json& a, const Json& e, double tol) {
  if (isQuat(a) && (allNumbers(e, 3) || isQuat(e))) {
    // The JSON holds x, y, z, w, while the constructor takes w first, hence index 3 in front.
    Quat qa(a["quat"][3].get<float>(), a["quat"][0].get<float>(), a["quat"][1].get<float>(),
            a["quat"][2].get<float>());
    // Three expected numbers are read as Euler angles. An expected quaternion is normalised, so
    // [0, 0, 0, 2] matches an actual [0, 0, 0, 1].
    Quat qe = allNumbers(e, 3)
                  ? eulerToQuat(Vec3(e[0].get<float>(), e[1].get<float>(), e[2].get<float>()))
                  : glm::normalize(Quat(e["quat"][3].get<float>(), e["quat"][0].get<float>(),
                                        e["quat"][1].get<float>(), e["quat"][2].get<float>()));
    if (glm::dot(qa, qe) < 0) qe = -qe;  // q and -q turn alike
    for (int i = 0; i < 4; ++i)
      if (!nearly(qa[i], qe[i], tol)) return false;
    return true;
  }
  if (a.is_number() && e.is_number()) return nearly(a.get<double>(), e.get<double>(), tol);
  // Three expected numbers against four actual ones get a 1 as the fourth: [1, 0, 0] matches [1,
  // 0, 0, 1] but not [1, 0, 0, 0.5]. The second call has four on both sides, so it goes no deeper
  // here.
  if (allNumbers(a, 4) && allNumbers(e, 3)) {
    Json padded = e;
    padded.push_back(1.0);
    return same(a, padded, tol);
  }
  if (a.is_array() && e.is_array()) {
    if (a.size() != e.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], e[i], tol)) return false;
    return true;
  }
  if (a.is_object() && e.is_object()) {
    // Equal sizes, with each expected key found in the actual object, mean that neither side has a
    // key the other lacks.
    if (a.size() != e.size()) return false;
    for (auto it = e.begin(); it != e.end(); ++it)
      if (!a.contains(it.key()) || !same(a[it.key()], it.value(), tol)) return false;
    return true;
  }
  // Strings, booleans, null and values of different types must be exactly equal.
  return a == e;
}

}  // namespace

std::string readField(SceneObject& o, const std::string& fieldPath) {
  const FieldPath s = split(fieldPath);
  std::string text;
  if (s.component == "Transform") {
    text = transformText(o.transform(), s.field);
  } else {
    text = valueText(*componentOf(o, s.component), s.field);
  }
  // Without steps the text goes back just as the type wrote it; only a walked value is written out
  // anew by dump().
  if (s.steps.empty()) return text;
  Json j = Json::parse(text);
  std::string walked = s.component + "." + s.field;
  for (const std::string& step : s.steps) {
    walked += "." + step;
    // The part is copied before j is replaced, because it lives inside j. On [4, 5, 6] the step
    // "1" gives 5 and the step "3" is refused. The digits-only test keeps out "-1" and "1x", which
    // stoul would accept.
    if (j.is_object() && j.contains(step)) {
      j = Json(j[step]);
    } else if (j.is_array() && !step.empty() &&
               step.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(step) < j.size()) {
      j = Json(j[std::stoul(step)]);
    } else {
      throw ScenarioFault(walked + " does not exist (the value is " + j.dump() + ")");
    }
  }
  return j.dump();
}

void writeField(SceneObject& o, const std::string& fieldPath, const DataView& value,
                LoadContext* ctx) {
  const FieldPath s = split(fieldPath);
  if (!s.steps.empty()) throw ScenarioFault("only whole fields can be set: " + fieldPath);
  if (s.component == "Transform") return writeTransform(o.transform(), s.field, value);
  Component* c = componentOf(o, s.component);
  const FieldInfo& f = fieldOf(*c, s.field);
  // Writes straight into the component's memory, so the change epoch is moved on by hand right
  // after.
  f.read(value, static_cast<void*>(c), ctx);
  ChangeEpoch::bump();
  std::string fault;
  // The rule looks at the whole component, so it can be checked only once the new value is in
  // place.
  if (c->type().brokenRule(*c, fault)) value.fail(fault);
}

bool sameValue(const std::string& actual, const std::string& expected, double tolerance) {
  const Json a = Json::parse(actual, nullptr, false);
  const Json e = Json::parse(expected, nullptr, false);
  // When either text is not JSON, the two must match character for character and the tolerance
  // plays no part.
  if (a.is_discarded() || e.is_discarded()) return actual == expected;
  return same(a, e, tolerance);
}

}  // namespace eng
