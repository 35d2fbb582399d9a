#include "util/string_extension_methods.h"

#include <string>

#include "platform/core/log.h"

namespace {

bool isNumber(const eng::ValueType* t) {
  return t == &eng::intType() || t == &eng::floatType() || t == &eng::doubleType();
}

double numberAt(const eng::ValueType* t, const void* v) {
  if (t == &eng::intType()) return *static_cast<const int*>(v);
  if (t == &eng::floatType()) return *static_cast<const float*>(v);
  return *static_cast<const double*>(v);
}

std::string valueText(const eng::FieldInfo& f, const void* v, std::string_view format,
                      const FormatProvider& provider) {
  if (f.type == &eng::stringType()) return *static_cast<const std::string*>(v);
  if (!isNumber(f.type)) return f.type->toText(v);
  const bool whole = f.type == &eng::intType();
  const double n = numberAt(f.type, v);
  if (std::optional<std::string> s = formatNumber(n, whole, format, provider)) return *s;
  eng::Log::warning("ToString: the format \"" + std::string(format) + "\" of \"" + f.name +
                    "\" is not understood; the plain number is shown");
  return plainNumber(n, whole);
}

}  // namespace

std::string StringExtensionMethods::Truncate(const std::string& value, int maxLength) {
  if (maxLength < 0) maxLength = 0;
  int seen = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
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
  return format(anObject.type().fields(), owner, aFormat, formatProvider);
}

std::string StringExtensionMethods::format(const eng::FieldList& fields, const void* owner,
                                           std::string_view aFormat,
                                           const FormatProvider& provider) {
  std::string out;
  size_t from = 0;  // the end of the last placeholder
  size_t at = 0;
  while ((at = aFormat.find('{', at)) != std::string_view::npos) {
    if (at + 1 < aFormat.size() && aFormat[at + 1] == '}') {
      ++at;  // "{}" holds no name: not a placeholder
      continue;
    }
    const size_t close = aFormat.find('}', at + 1);
    if (close == std::string_view::npos) break;  // no later "{" can close either
    const std::string_view content = aFormat.substr(at + 1, close - at - 1);
    const size_t colon = content.find(':');
    const std::string_view name = content.substr(0, colon);
    const std::string_view fmt =
        colon == std::string_view::npos ? std::string_view() : content.substr(colon + 1);
    out.append(aFormat.substr(from, at - from));
    if (const eng::FieldInfo* f = fields.find(name))
      out += valueText(*f, f->access(const_cast<void*>(owner)), fmt, provider);
    else
      out.append(aFormat.substr(at, close + 1 - at));
    from = at = close + 1;
  }
  out.append(aFormat.substr(from));
  return out;
}
