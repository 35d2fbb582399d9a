#include "platform/core/data.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

using Json = nlohmann::ordered_json;

struct DataView::Doc {
  Json root;
};

DataError::DataError(std::string file, std::string path, std::string fault)
    : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + fault),
      file_(std::move(file)),
      path_(std::move(path)),
      fault_(std::move(fault)) {}

namespace {
const Json& J(const void* p) {
  return *static_cast<const Json*>(p);
}
}  // namespace

DataView::Kind DataView::kind() const {
  const Json& j = J(json_);
  switch (j.type()) {
    case Json::value_t::boolean:
      return Kind::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return Kind::Int;
    case Json::value_t::number_float:
      return Kind::Float;
    case Json::value_t::string:
      return Kind::String;
    case Json::value_t::array:
      return Kind::Array;
    case Json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

std::string_view DataView::kindName(Kind k) {
  switch (k) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Int:
      return "an integer";
    case Kind::Float:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "a list";
    case Kind::Object:
      return "an object";
  }
  return "?";
}

void DataView::fail(const std::string& fault) const {
  throw DataError(*file_, path_, fault);
}

bool DataView::asBool() const {
  if (kind() != Kind::Bool) fail("expected true or false, found " + std::string(kindName(kind())));
  return J(json_).get<bool>();
}

int64_t DataView::asInt() const {
  const Json& j = J(json_);
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      fail("integer " + j.dump() + " is too large");
    return static_cast<int64_t>(j.get<uint64_t>());
  }
  if (kind() == Kind::Int) return j.get<int64_t>();
  if (kind() == Kind::Float) {
    const double d = j.get<double>();
    // Whole numbers within range only: converting anything else to an integer is undefined.
    constexpr double kLimit = 9.2233720368547748e18;  // 2^63
    if (std::isfinite(d) && d >= -kLimit && d < kLimit && d == std::trunc(d))
      return static_cast<int64_t>(d);
    fail("expected an integer, found " + j.dump());
  }
  fail("expected an integer, found " + std::string(kindName(kind())));
}

double DataView::asNumber() const {
  if (!isNumber()) fail("expected a number, found " + std::string(kindName(kind())));
  return J(json_).get<double>();
}

std::string DataView::asString() const {
  if (kind() != Kind::String) fail("expected a string, found " + std::string(kindName(kind())));
  return J(json_).get<std::string>();
}

size_t DataView::size() const {
  const Json& j = J(json_);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

DataView DataView::at(size_t i) const {
  const Json& j = J(json_);
  if (!j.is_array()) fail("expected a list, found " + std::string(kindName(kind())));
  if (i >= j.size()) fail("list has no element " + std::to_string(i));
  return DataView(doc_, &j[i], path_ + "/" + std::to_string(i), file_);
}

bool DataView::has(std::string_view key) const {
  const Json& j = J(json_);
  return j.is_object() && j.contains(key);
}

DataView DataView::member(std::string_view key) const {
  const Json& j = J(json_);
  if (!j.is_object()) fail("expected an object, found " + std::string(kindName(kind())));
  auto it = j.find(key);
  if (it == j.end()) fail("missing member \"" + std::string(key) + "\"");
  return DataView(doc_, &*it, path_ + "/" + std::string(key), file_);
}

std::vector<std::string> DataView::keys() const {
  std::vector<std::string> out;
  const Json& j = J(json_);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

std::string DataView::dump() const {
  return J(json_).dump();
}

DataView DataView::parse(std::string text, std::string fileName) {
  auto doc = std::make_shared<Doc>();
  auto file = std::make_shared<const std::string>(std::move(fileName));
  try {
    doc->root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t line = 1, col = 1;
    const size_t upto = std::min<size_t>(e.byte, text.size());
    for (size_t i = 0; i + 1 < upto; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string what = e.what();
    const auto pos = what.find("syntax error");
    throw DataError(*file, "line " + std::to_string(line) + ", column " + std::to_string(col),
                    pos == std::string::npos ? what : what.substr(pos));
  } catch (const Json::exception& e) {
    // Well-formed text the parser still cannot hold, such as a number beyond double range.
    std::string what = e.what();
    const auto pos = what.find("] ");
    throw DataError(*file, "", pos == std::string::npos ? what : what.substr(pos + 2));
  }
  const void* root = &doc->root;
  return DataView(std::move(doc), root, "", std::move(file));
}

DataView DataView::parseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path, "", "cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

}  // namespace eng
