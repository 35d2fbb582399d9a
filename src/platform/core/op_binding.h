#pragma once
// An operation bound by name in scene data (a button's click list, an animation or video event):
// a target object, optionally one component type on it, an operation and its argument, all
// checked when the scene loads. In scene data:
//   {"target": "/GameManager", "op": "SetRateUsValue", "arg": 3}
//   {"target": "../Panel", "component": "GameManager", "op": "Pause"}
// Without "component", every component of the target that has the operation receives it.
#include <string>
#include <typeinfo>

#include "platform/core/handle.h"
#include "platform/core/name.h"
#include "platform/core/type_registry.h"
#include "platform/core/value_type.h"

namespace eng {

struct OpBinding {
  ObjectRef target;
  std::string component;  // type name, or empty for all components with the operation
  Name op;
  BoundArg arg;
  // Calls the operation; false when the target is gone or nothing on it has the operation.
  bool invoke() const;
  // The same for an event that has an argument of its own (a video player's end passes the
  // player): a binding without a bound argument offers the event's argument to an operation
  // taking that type, and otherwise calls the argument-less operation.
  bool invoke(Arg eventArg) const;
};

// Reads and checks a binding: the target exists, the component type (if named) is on it, some
// component of it has the operation with an argument of the given kind, and the argument reads as
// the operation's parameter type. An operation whose parameter cannot be written in data (a
// component, say) may be bound without "arg": the event that invokes the binding supplies it.
// Defined with the scene loader.
const ValueType& opBindingType();

// The same for the bindings of an event that hands its receivers a value of type `eventArg` (an
// event carrying an int): a binding may then leave out "arg" for an operation taking that type,
// which receives the event's value when it is raised (OpBinding::invoke(Arg)). Everything else is
// checked as opBindingType() checks it.
const ValueType& eventBindingType(const std::type_info& eventArg);

template <>
struct ValueTraits<OpBinding> {
  static const ValueType& get() { return opBindingType(); }
};

}  // namespace eng
