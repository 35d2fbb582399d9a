#pragma once
// What scenario commands read, write and compare: "Component.field" on an object (with
// "Transform.position" and its kin for the transform), and JSON values compared with a
// tolerance on numbers.
#include <stdexcept>
#include <string>

namespace eng {

class SceneObject;
class DataView;
class LoadContext;

// A command that cannot be carried out (no such component, field or object).
class ScenarioFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value as compact JSON. `fieldPath` is "Component.field", optionally followed by ".member" or
// ".index" steps into the value ("Garage.vehicles.0.price").
std::string readField(SceneObject& o, const std::string& fieldPath);
// Sets "Component.field" from data; references in it resolve through `ctx`.
void writeField(SceneObject& o, const std::string& fieldPath, const DataView& value,
                LoadContext* ctx);

// True when `actual` matches `expected`: numbers within `tolerance` (absolute, or relative to
// the expected value when that is larger), strings and booleans exactly, lists and objects
// member by member. A rotation ({"quat": [x, y, z, w]}) also matches Euler angles [x, y, z] in
// degrees or another quaternion for the same rotation; a colour [r, g, b, a] matches [r, g, b]
// when a is 1.
bool sameValue(const std::string& actual, const std::string& expected, double tolerance);

}  // namespace eng
