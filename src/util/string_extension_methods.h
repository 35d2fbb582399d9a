#pragma once
// Text helpers: truncation, and named-placeholder formatting of components and records.
//
// ToString(anObject, aFormat) replaces each "{member}" or "{member:format}" of aFormat with the
// member's value: the text before a placeholder is kept, a placeholder is "{", one or more
// characters other than "}", then "}", and the content splits at its first ":" into the member's
// name (exact, case included) and the format. Members are what the type declares in its describe
// (a component's registered type, a record's own): a component's read-only state first, then
// the fields. A placeholder naming no member is kept as written, braces included.
//
// Values: a string as it is; numbers by the format (util/number_format.h), or in plain digits
// without one; anything else as the scene data would write it (true, [1,2,3], "/Path" for an
// object). A format a number does not understand leaves the plain digits and writes a warning
// to the log; a format on a value that is not a number is ignored.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/value_type.h"
#include "util/number_format.h"

struct StringExtensionMethods {
  // value unchanged when it is empty or has at most maxLength characters, else its first
  // maxLength characters. Characters are whole UTF-8 sequences, so a cut never splits one; a
  // negative maxLength counts as 0.
  static std::string Truncate(const std::string& value, int maxLength);

  static std::string ToString(const eng::Component& anObject, std::string_view aFormat,
                              const FormatProvider& formatProvider = {});
  template <class R>
  requires eng::IsRecord<R>
  static std::string ToString(const R& anObject, std::string_view aFormat,
                              const FormatProvider& formatProvider = {}) {
    return format(nullptr, *eng::valueType<R>().recordFields(), &anObject, aFormat, formatProvider);
  }

 private:
  // `component` (null for a record) is asked for its read-only state before the fields.
  static std::string format(const eng::Component* component, const eng::FieldList& fields,
                            const void* owner, std::string_view aFormat,
                            const FormatProvider& provider);
};
