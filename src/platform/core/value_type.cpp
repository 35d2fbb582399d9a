/*
 * Converts values between scene data, memory and text, and checks enumerations and numeric ranges.
 * Most built-in types are one static object wrapping a read and a text function; object references
 * have a class of their own, as they need a LoadContext to resolve and must be remapped. FieldList
 * reaches each member through its field's accessor and hands it to the field's type to be read,
 * printed, copied or remapped. Bad data is reported by fail() on the view concerned, and the code
 * after such a call counts on it not returning.
 */
#include "platform/core/value_type.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/change_epoch.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace eng {

std::string cppTypeName(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  // When demangling fails, the raw name from type_info is used instead.
  std::string name = status == 0 && demangled ? demangled : t.name();
  // The demangler allocates its result with malloc, so it is released with free, which accepts the
  // null of a failed call.
  std::free(demangled);
  return name;
}

std::string recordTypeName(const std::type_info& t) {
  const std::string name = cppTypeName(t);
  // Namespaces only, never a template's arguments: those hold no "::" at the outermost level
  // once the name is cut at its first '<'.
  const size_t open = name.find('<');
  // For "eng::Box<eng::Vec3>" the '<' is at 8, so the search backwards from there finds the "::"
  // at 3 and the result is "Box<eng::Vec3>". Without a '<' the search covers the whole name.
  const size_t colons = name.rfind("::", open);
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

namespace {

std::string numText(double v) {
  // JSON has no infinity or NaN, so both are written as null.
  if (!std::isfinite(v)) return "null";
  char buf[64];
  // Nine significant digits are enough for a float to read back as the same value; a double may
  // lose its last digits.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The pointers passed in must refer to a live T, as nothing here can check them. The name is kept
// as a bare pointer, so it has to be a literal or otherwise outlive the object.
template <class T, class ReadFn, class TextFn>
struct Simple final : ValueType {
  Simple(const char* n, ReadFn r, TextFn t) : name_(n), read_(r), text_(t) {}
  std::string name() const override { return name_; }
  void read(const DataView& in, void* dst, LoadContext*) const override {
    *static_cast<T*>(dst) = read_(in);
  }
  std::string toText(const void* v) const override { return text_(*static_cast<const T*>(v)); }
  void copy(const void* s, void* d) const override {
    *static_cast<T*>(d) = *static_cast<const T*>(s);
  }
  const char* name_;
  ReadFn read_;
  TextFn text_;
};

template <class T, class ReadFn, class TextFn>
const ValueType& makeSimple(const char* n, ReadFn r, TextFn t) {
  // There is one static for each combination of template arguments. Every lambda has its own type,
  // so each caller below gets its own object; two calls passing plain function pointers of the
  // same signature would share the first one's.
  static Simple<T, ReadFn, TextFn> type(n, r, t);
  return type;
}

// A float from data: a number a float cannot hold is refused, never turned into infinity.
float readFloat(const DataView& in) {
  const double d = in.asNumber();
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    in.fail("number " + numText(d) + " is too large for a float");
  return static_cast<float>(d);
}

std::vector<float> readFloats(const DataView& in, size_t n, const char* what) {
  if (!in.isArray() || in.size() != n)
    in.fail(std::string("expected ") + what + " as a list of " + std::to_string(n) + " numbers");
  std::vector<float> out(n);
  // Each number is read through its own element view, so a fault is reported at that element and
  // not at the whole list.
  for (size_t i = 0; i < n; ++i) out[i] = readFloat(in.at(i));
  return out;
}

// Expects n floats side by side in memory. The vector and colour callers pass the address of their
// first member and rely on the others following it directly.
std::string floatsText(const float* v, size_t n) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) {
    if (i) s += ",";
    s += numText(v[i]);
  }
  return s + "]";
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

void readValue(const ValueType& t, const DataView& in, void* dst, LoadContext* ctx) {
  t.read(in, dst, ctx);
}

std::string valueText(const ValueType& t, const void* v) {
  return t.toText(v);
}

const ValueType& boolType() {
  return makeSimple<bool>(
      "bool", [](const DataView& in) { return in.asBool(); },
      [](bool v) { return std::string(v ? "true" : "false"); });
}

const ValueType& intType() {
  return makeSimple<int>(
      "int",
      [](const DataView& in) {
        const int64_t v = in.asInt();
        // Compared while still 64 bits wide, so 2147483648 is refused instead of wrapping to a
        // negative int.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          in.fail("integer " + std::to_string(v) + " does not fit in 32 bits");
        return static_cast<int>(v);
      },
      [](int v) { return std::to_string(v); });
}

const ValueType& floatType() {
  return makeSimple<float>(
      "float", [](const DataView& in) { return readFloat(in); },
      [](float v) { return numText(v); });
}

const ValueType& doubleType() {
  return makeSimple<double>(
      "double", [](const DataView& in) { return in.asNumber(); },
      [](double v) { return numText(v); });
}

const ValueType& stringType() {
  // A null in the data reads as an empty string.
  return makeSimple<std::string>(
      "string", [](const DataView& in) { return in.isNull() ? std::string() : in.asString(); },
      [](const std::string& v) { return quoted(v); });
}

const ValueType& vec2Type() {
  return makeSimple<Vec2>(
      "vector2",
      [](const DataView& in) {
        auto f = readFloats(in, 2, "a 2D vector");
        return Vec2(f[0], f[1]);
      },
      [](const Vec2& v) { return floatsText(&v.x, 2); });
}

const ValueType& vec3Type() {
  return makeSimple<Vec3>(
      "vector3",
      [](const DataView& in) {
        auto f = readFloats(in, 3, "a 3D vector");
        return Vec3(f[0], f[1], f[2]);
      },
      [](const Vec3& v) { return floatsText(&v.x, 3); });
}

const ValueType& vec4Type() {
  return makeSimple<Vec4>(
      "vector4",
      [](const DataView& in) {
        auto f = readFloats(in, 4, "a 4D vector");
        return Vec4(f[0], f[1], f[2], f[3]);
      },
      [](const Vec4& v) { return floatsText(&v.x, 4); });
}

const ValueType& quatType() {
  // Rotations are written as Euler angles [x, y, z] in degrees, or as {"quat": [x, y, z, w]}.
  return makeSimple<Quat>(
      "rotation",
      [](const DataView& in) {
        if (in.isObject()) {
          auto f = readFloats(in.member("quat"), 4, "a quaternion");
          // The data puts w last while the constructor takes it first: [0, 0, 0, 1] becomes
          // Quat(1, 0, 0, 0), the identity.
          Quat q(f[3], f[0], f[1], f[2]);
          const float l = glm::length(q);
          // Written as a negation so that a NaN length is refused too. Other lengths are scaled to
          // one, so [0, 0, 0, 2] also gives the identity.
          if (!(l > 0)) in.fail("quaternion has zero length");
          return q / l;
        }
        auto f = readFloats(in, 3, "Euler angles");
        return eulerToQuat(Vec3(f[0], f[1], f[2]));
      },
      [](const Quat& q) {
        // Copied out by member, so the text has the order x, y, z, w that the reader expects,
        // however Quat stores them. Writing the quaternion form also avoids a conversion to Euler
        // angles and back.
        const float v[4] = {q.x, q.y, q.z, q.w};
        return "{\"quat\":" + floatsText(v, 4) + "}";
      });
}

const ValueType& colorType() {
  // Colours are [r, g, b] or [r, g, b, a], each 0 to 1.
  return makeSimple<Color>(
      "colour",
      [](const DataView& in) {
        if (!in.isArray() || (in.size() != 3 && in.size() != 4))
          in.fail("expected a colour as [r, g, b] or [r, g, b, a]");
        // Alpha starts at 1, so a colour given with three channels is opaque.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < in.size(); ++i) {
          const DataView at = in.at(i);
          ch[i] = readFloat(at);
          if (!(ch[i] >= 0 && ch[i] <= 1))
            at.fail("colour channel " + numText(ch[i]) + " is outside 0 to 1");
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
      },
      [](const Color& c) { return floatsText(&c.r, 4); });
}

namespace {
struct ObjectRefType final : ValueType {
  std::string name() const override { return "object reference"; }
  void read(const DataView& in, void* dst, LoadContext* ctx) const override {
    auto& r = *static_cast<ObjectRef*>(dst);
    // Tested before the context, so a reference can be cleared even where none can be resolved.
    if (in.isNull()) {
      r = nullptr;
      return;
    }
    if (!ctx) in.fail("references can only be set from scene data");
    r = ctx->resolveObject(in, in.asString());
  }
  std::string toText(const void* v) const override {
    SceneObject* o = static_cast<const ObjectRef*>(v)->get();
    return o ? quoted(o->path()) : "null";
  }
  void copy(const void* s, void* d) const override {
    *static_cast<ObjectRef*>(d) = *static_cast<const ObjectRef*>(s);
  }
  void remap(void* v, const RefRemap& m) const override {
    auto& r = *static_cast<ObjectRef*>(v);
    // An empty reference stays empty and is not passed to the map.
    if (SceneObject* o = r.get()) r = m.mapObject(o);
  }
};
}  // namespace

const ValueType& objectRefType() {
  static ObjectRefType t;
  return t;
}

// With several matches, the first in the object's component order is returned.
Component* findComponentOn(SceneObject* o, bool (*matches)(Component*)) {
  if (!o) return nullptr;
  for (Component* c : o->components())
    if (matches(c)) return c;
  return nullptr;
}

std::string componentRefText(Component* c) {
  if (!c) return "null";
  return quoted(c->object().path() + ":" + c->type().name());
}

// ---- enumerations ------------------------------------------------------------------------------

bool EnumInfo::allows(long long v) const {
  if (!flags) return nameOf(v) != nullptr;
  long long bits = 0;
  // Flags may be any mix of the declared bits. With values 1, 2 and 4 the mask is 7: 5 passes and
  // 8 does not. Zero passes even when no value is declared for it.
  for (const EnumValue& e : values) bits |= e.value;
  return (v & ~bits) == 0 && v >= 0;
}

const char* EnumInfo::nameOf(long long v) const {
  for (const EnumValue& e : values)
    if (e.value == v) return e.name;
  return nullptr;
}

std::string EnumInfo::listText() const {
  std::string s;
  for (const EnumValue& e : values) {
    if (!s.empty()) s += ", ";
    s += std::to_string(e.value) + " " + e.name;
  }
  return s;
}

long long readEnumValue(const DataView& in, const EnumInfo& info) {
  const int64_t v = in.asInt();
  if (!info.allows(v))
    in.fail(std::string(info.flags ? "flags " : "value ") + std::to_string(v) + " is not " +
            (info.flags ? "a combination of " : "one of ") + info.name + "'s values (" +
            info.listText() + ")");
  return v;
}

// ---- limits ---------------------------------------------------------------------------------

bool Limits::allows(double v) const {
  if (std::isnan(v)) return false;
  // An open bound excludes the bound itself: above 0 refuses 0 but takes 0.001.
  if (loOpen ? !(v > lo) : !(v >= lo)) return false;
  if (hiOpen ? !(v < hi) : !(v <= hi)) return false;
  return true;
}

std::string Limits::text() const {
  const bool hasLo = std::isfinite(lo), hasHi = std::isfinite(hi);
  // An infinite bound means no limit on that side and is left out of the text. Closed bounds of 0
  // and 1 give "from 0 to 1"; with the lower one open it is "above 0 and at most 1".
  if (hasLo && hasHi && !loOpen && !hiOpen) return "from " + numText(lo) + " to " + numText(hi);
  std::string s;
  if (hasLo) s += (loOpen ? "above " : "at least ") + numText(lo);
  if (hasHi)
    s += (s.empty() ? "" : " and ") + std::string(hiOpen ? "below " : "at most ") + numText(hi);
  return s.empty() ? "any number" : s;
}

// The test uses l alone; shownAs only replaces the range named in the message.
void checkLimits(const Limits& l, const DataView& in, const double* numbers, size_t n,
                 const Limits* shownAs) {
  for (size_t i = 0; i < n; ++i) {
    if (l.allows(numbers[i])) continue;
    // For a vector the fault is placed on the offending element. When the data is not a list, or
    // has fewer elements than there are numbers, the whole value is named.
    const DataView at = in.isArray() && i < in.size() ? in.at(i) : in;
    // A whole number (an int field's, say) is shown whole: 2147483647, not 2.14748365e+09.
    const double v = numbers[i];
    // Below 9.0e15 a double holds whole numbers exactly and the cast to long long cannot overflow.
    // Infinity and NaN fail the first test, so they are not cast.
    const std::string shown = std::fabs(v) < 9.0e15 && v == std::trunc(v)
                                  ? std::to_string(static_cast<long long>(v))
                                  : numText(v);
    at.fail(shown + " is out of range: it must be " + (shownAs ? *shownAs : l).text());
  }
}

void applyLimits(FieldInfo& f, const Limits& l, const std::string& owner) {
  if (!f.numeric)
    throw RegistrationError(owner + "." + f.name + ": a range is declared on a " + f.type->name() +
                            " field; only numbers and vectors take one");
  // Equal bounds are accepted; if both are closed, they allow exactly one value.
  if (l.lo > l.hi)
    throw RegistrationError(owner + "." + f.name + ": the range " + l.text() + " is empty");
  f.limits = l;
}

// ---- field lists ----------------------------------------------------------------------------

const FieldInfo* FieldList::find(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

void FieldList::add(FieldInfo f) {
  // A derived type may re-declare a base field; the later declaration wins.
  for (auto& existing : fields_) {
    if (existing.name == f.name) {
      // Replaced in place, so the field keeps its position in the order toText() writes.
      existing = std::move(f);
      return;
    }
  }
  fields_.push_back(std::move(f));
}

// The data's keys drive the loop, so fields it does not mention keep their values. Writing happens
// key by key: when a later key fails, the earlier fields have already been changed. For a list
// built by TypeBuilder, owner must be a Component* converted to void*, because its accessors cast
// it back to exactly that.
void FieldList::readAll(const DataView& in, void* owner, LoadContext* ctx,
                        std::string_view what) const {
  if (!in.isObject()) in.fail("expected " + std::string(what) + " fields as an object");
  for (const std::string& key : in.keys()) {
    const FieldInfo* f = find(key);
    if (!f) in.member(key).fail("unknown field \"" + key + "\" of " + std::string(what));
    f->read(in.member(key), owner, ctx);
  }
  ChangeEpoch::bump();
}

std::string FieldList::toText(const void* owner) const {
  std::string s = "{";
  bool first = true;
  for (const auto& f : fields_) {
    if (!first) s += ",";
    first = false;
    // The cast is there only because the accessor takes a non-const pointer; toText() gets the
    // member as const.
    s += quoted(f.name) + ":" + f.type->toText(f.access(const_cast<void*>(owner)));
  }
  return s + "}";
}

void FieldList::copyAll(const void* src, void* dst) const {
  // Copies between the stored members directly, so setters do not run. Both objects must be of the
  // type this list describes.
  for (const auto& f : fields_) f.type->copy(f.access(const_cast<void*>(src)), f.access(dst));
  ChangeEpoch::bump();
}

void FieldList::remapAll(void* owner, const RefRemap& m) const {
  for (const auto& f : fields_) f.type->remap(f.access(owner), m);
}

}  // namespace eng
