#pragma once
// What a scene may name, for scene authors (`drive --types`): every registered component type
// with its configured fields, its operations callable by name and the read-only state scripts
// may read, and every record type those use, as JSON:
//
//   {"types": [{"name": "Rigidbody",
//               "fields": [{"name": "mass", "type": "float", "range": "above 0"}, ...,
//                          {"name": "constraints", "type": "enum RigidbodyConstraints",
//                           "values": [{"value": 0, "name": "None"}, ...], "flags": true}],
//               "ops": [{"name": "WakeUp", "arg": null}, ...],
//               "state": [{"name": "velocity", "type": "vector3"}, ...]}, ...],
//    "records": [{"name": "Keyframe", "fields": [...]}, ...]}
//
// A field's "range" and "values" appear only when its type declares them.
//
// One type or record a line. Types, records and operations are sorted by name; fields keep
// their declared order. An
// operation's "arg" is the type of its argument, null when it takes none; an argument that data
// cannot write (events hand it over) shows its C++ type.
#include <string>

namespace eng {

class TypeRegistry;

std::string typeListingJson(const TypeRegistry& registry);

}  // namespace eng
