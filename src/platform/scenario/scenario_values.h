#pragma once
// What scenario commands read, write and compare: "Component.field" on an object (with
// "Transform.position" and its kin for the transform), and JSON values compared with a
// tolerance on numbers.
#include <stdexcept>
#include <string>

#include "platform/core/data.h"

namespace eng {

class SceneObject;
class LoadContext;

// A command that cannot be carried out (no such component, field or object). The message is
// kept printable: what a script names may hold any bytes.
class ScenarioFault : public std::runtime_error {
 public:
  explicit ScenarioFault(const std::string& what) : std::runtime_error(printable(what)) {}
};

// The value as compact JSON. `fieldPath` is "Component.field", optionally followed by ".member" or
// ".index" steps into the value ("Garage.vehicles.0.price"); the field may also be read-only
// state the component shows.
std::string readField(SceneObject& o, const std::string& fieldPath);
// Sets "Component.field" from data, as scene data would (range, setter, then the type's rules);
// references in it resolve through `ctx`. Read-only state is refused.
void writeField(SceneObject& o, const std::string& fieldPath, const DataView& value,
                LoadContext* ctx);

// True when `actual` matches `expected`: numbers within `tolerance` (absolute, or relative to
// the expected value when that is larger), strings and booleans exactly, lists and objects
// member by member. A rotation ({"quat": [x, y, z, w]}) also matches Euler angles [x, y, z] in
// degrees or another quaternion for the same rotation; a colour [r, g, b, a] matches [r, g, b]
// when a is 1.
bool sameValue(const std::string& actual, const std::string& expected, double tolerance);

}  // namespace eng
