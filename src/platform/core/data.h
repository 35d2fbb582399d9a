#pragma once
// A read-only view of one value in a data file (scene, template, scenario argument), carrying the
// path by which it was reached so that every fault can name its place. Keeps the JSON library out
// of the headers that components include.
//
// Views are cheap to make at any depth: a view holds a link to its parent's place, and the path
// text is only spelled out when a fault names it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Text fit for a message: control characters (a NUL included) are written as \u00XX escapes, so
// a message is never cut short or garbled by what the data held.
std::string printable(std::string_view text);

// A fault in data: the file, the path inside it and what is wrong. All three are kept printable.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string path, std::string fault);
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& fault() const { return fault_; }

 private:
  std::string file_, path_, fault_;
};

class DataView {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  // What a data text may hold, checked before it is parsed (a NUL byte anywhere is refused too).
  // Arrays and objects nest at most this deep: room for objects nested as deep as a scene allows
  // (1,000 levels, two each: the object and its children) with their fields.
  static constexpr int kMaxNesting = 2100;
  // A string or member name, as written: far beyond any text a component shows.
  static constexpr size_t kMaxStringBytes = 65536;
  // A data file is read no further than this.
  static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
  // Names (objects, tags, templates, component types, operations, scenes) are held per object
  // and interned: they are kept short.
  static constexpr size_t kMaxNameBytes = 256;

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }
  static std::string_view kindName(Kind k);

  // Typed reads; each throws a DataError naming the path when the value has another kind.
  bool asBool() const;
  int64_t asInt() const;  // also accepts a float with no fractional part
  double asNumber() const;
  std::string asString() const;
  std::string asName() const;  // a string of at most kMaxNameBytes

  size_t size() const;  // arrays and objects
  DataView at(size_t i) const;
  bool has(std::string_view key) const;
  DataView member(std::string_view key) const;  // throws when absent
  std::vector<std::string> keys() const;        // in file order

  // "/objects/3/components/0/mass"; empty for the document itself.
  std::string path() const;
  const std::string& file() const { return *file_; }
  [[noreturn]] void fail(const std::string& fault) const;
  std::string dump() const;  // the value as compact JSON text

  // Parses text; a syntax error, a NUL byte, nesting past kMaxNesting and a string past
  // kMaxStringBytes are reported with line and column, a number beyond the range of a double at
  // its path. parseFile reads at most kMaxFileBytes.
  static DataView parse(std::string text, std::string fileName);
  static DataView parseFile(const std::string& path);
  const void* raw() const { return json_; }

 private:
  struct Doc;
  struct Place;  // one step of a path: a member name or a list position, and the step before
  DataView(std::shared_ptr<const Doc> doc, const void* json, std::shared_ptr<const Place> place,
           std::shared_ptr<const std::string> file)
      : doc_(std::move(doc)), json_(json), place_(std::move(place)), file_(std::move(file)) {}
  std::shared_ptr<const Doc> doc_;
  const void* json_ = nullptr;
  std::shared_ptr<const Place> place_;  // null for the document itself
  std::shared_ptr<const std::string> file_;
};

}  // namespace eng
