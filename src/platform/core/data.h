#pragma once
// A read-only view of one value in a data file (scene, template, scenario argument), carrying the
// path by which it was reached so that every fault can name its place. Keeps the JSON library out
// of the headers that components include.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A fault in data: the file, the path inside it and what is wrong.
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

  size_t size() const;  // arrays and objects
  DataView at(size_t i) const;
  bool has(std::string_view key) const;
  DataView member(std::string_view key) const;  // throws when absent
  std::vector<std::string> keys() const;        // in file order

  const std::string& path() const { return path_; }
  const std::string& file() const { return *file_; }
  [[noreturn]] void fail(const std::string& fault) const;
  std::string dump() const;  // the value as compact JSON text

  // Parses text; a syntax error is reported with line and column.
  static DataView parse(std::string text, std::string fileName);
  static DataView parseFile(const std::string& path);
  const void* raw() const { return json_; }

 private:
  struct Doc;
  DataView(std::shared_ptr<const Doc> doc, const void* json, std::string path,
           std::shared_ptr<const std::string> file)
      : doc_(std::move(doc)), json_(json), path_(std::move(path)), file_(std::move(file)) {}
  std::shared_ptr<const Doc> doc_;
  const void* json_ = nullptr;
  std::string path_;
  std::shared_ptr<const std::string> file_;
};

}  // namespace eng
