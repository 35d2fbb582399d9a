/*
 * Scans a format text from left to right, copying the plain stretches and swapping in the text of
 * the members that placeholders name. Fields are read through an untyped pointer according to
 * their value type, while component state is taken as text and parsed back. Both paths meet in
 * numberText, which gets the number as a double and a flag that opens the whole-number formats for
 * ints. Inserted values are not scanned again, so braces inside a string member stay as they are.
 */
#include "util/string_extension_methods.h"

#include <cmath>
#include <string>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

// Types are told apart by the address of their descriptor, so this relies on each type having a
// single one.
bool isNumber(const eng::ValueType* t) {
  return t == &eng::intType() || t == &eng::floatType() || t == &eng::doubleType();
}

std::string numberText(std::string_view member, double n, bool whole, std::string_view format,
                       const FormatProvider& provider) {
  if (std::optional<std::string> s = formatNumber(n, whole, format, provider)) return *s;
  eng::Log::warning("ToString: the format \"" + std::string(format) + "\" of \"" +
                    std::string(member) + "\" is not understood; the plain number is shown");
  // plainNumber takes no format and so has no way to refuse, which makes it a sure fallback.
  return plainNumber(n, whole);
}

std::string fieldText(const eng::FieldInfo& f, const void* v, std::string_view format,
                      const FormatProvider& provider) {
  if (f.type == &eng::stringType()) return *static_cast<const std::string*>(v);
  if (!isNumber(f.type)) return eng::valueText(*f.type, v);
  // A double holds every 32-bit int and every float exactly, so one type serves all three kinds.
  double n = 0;
  if (f.type == &eng::intType())
    n = *static_cast<const int*>(v);
  else if (f.type == &eng::floatType())
    n = *static_cast<const float*>(v);
  else
    n = *static_cast<const double*>(v);
  return numberText(f.name, n, f.type == &eng::intType(), format, provider);
}

// State is shown to tools as the text scene data would hold; strings and numbers are read back
// from it.
std::string stateText(const eng::StateInfo& s, const eng::Component& c, std::string_view format,
                      const FormatProvider& provider) {
  const std::string text = s.toText(&c);
  if (s.type != &eng::stringType() && !isNumber(s.type)) return text;
  const eng::DataView v = eng::DataView::parse(text, s.name);
  if (s.type == &eng::stringType()) return v.isNull() ? std::string() : v.asString();
  // formatNumber then shows NaN whatever the format says, even for an int.
  const double n = v.isNull() ? std::nan("") : v.asNumber();  // null: not a finite number
  return numberText(s.name, n, s.type == &eng::intType(), format, provider);
}

}  // namespace

std::string StringExtensionMethods::Truncate(const std::string& value, int maxLength) {
  if (maxLength < 0) maxLength = 0;
  int seen = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    // Tested before counting, so the cut falls on the first byte of the character that is one too
    // many. "añb" with a limit of 2 is cut at byte 3, behind the two-byte ñ.
    if (seen == maxLength) return value.substr(0, i);
    ++seen;
  }
  return value;
}

std::string StringExtensionMethods::ToString(const eng::Component& anObject,
                                             std::string_view aFormat,
                                             const FormatProvider& formatProvider) {
  // Field accessors take the component itself as their owner.
  const eng::Component* owner = &anObject;
  return format(&anObject, anObject.type().fields(), owner, aFormat, formatProvider);
}

std::string StringExtensionMethods::format(const eng::Component* component,
                                           const eng::FieldList& fields, const void* owner,
                                           std::string_view aFormat,
                                           const FormatProvider& provider) {
  std::string out;
  size_t from = 0;  // the end of the last placeholder
  size_t at = 0;
  while ((at = aFormat.find('{', at)) != std::string_view::npos) {
    if (at + 1 < aFormat.size() && aFormat[at + 1] == '}') {
      // from stays where it is, so the two braces are copied later with the plain text around
      // them.
      ++at;  // "{}" holds no name: not a placeholder
      continue;
    }
    // The first "}" closes the placeholder and an inner "{" belongs to the name: "{a{b}" looks up
    // "a{b".
    const size_t close = aFormat.find('}', at + 1);
    if (close == std::string_view::npos) break;  // no later "{" can close either
    const std::string_view content = aFormat.substr(at + 1, close - at - 1);
    const size_t colon = content.find(':');
    // Without a colon the count is npos and the whole content is the name. "{hp:0.0}" splits into
    // "hp" and "0.0".
    const std::string_view name = content.substr(0, colon);
    const std::string_view fmt =
        colon == std::string_view::npos ? std::string_view() : content.substr(colon + 1);
    out.append(aFormat.substr(from, at - from));
    const eng::StateInfo* state = component ? component->type().findState(name) : nullptr;
    if (state)
      out += stateText(*state, *component, fmt, provider);
    else if (const eng::FieldInfo* f = fields.find(name))
      out += fieldText(*f, f->access(const_cast<void*>(owner)), fmt, provider);
    else
      out.append(aFormat.substr(at, close + 1 - at));
    from = at = close + 1;
  }
  // from still marks the end of the last placeholder, so text behind an unclosed "{" is kept as
  // well.
  out.append(aFormat.substr(from));
  return out;
}
