#pragma once
// What a scene may name, for scene authors (`drive --types`): every registered component type
// with its configured fields and its operations callable by name, and every record type those
// use, as JSON:
//
//   {"types": [{"name": "Rigidbody", "fields": [{"name": "mass", "type": "float"}, ...],
//               "ops": [{"name": "WakeUp", "arg": null}, ...]}, ...],
//    "records": [{"name": "Keyframe", "fields": [...]}, ...]}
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
