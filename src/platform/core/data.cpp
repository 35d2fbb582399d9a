#include "platform/core/data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/core/json_text.h"
#include "platform/files/atomic_file.h"

namespace eng {

using Json = nlohmann::ordered_json;

struct DataView::Doc {
  Json root;
};

struct DataView::Place {
  // Mutable so the destructor can unlink a long chain without one nested call per step.
  mutable std::shared_ptr<const Place> parent;
  std::string key;  // a member name, or empty for a list position
  size_t index = 0;
  bool isIndex = false;

  ~Place() {
    std::shared_ptr<const Place> p = std::move(parent);
    while (p && p.use_count() == 1) p = std::move(p->parent);
  }
};

namespace {
// The length of the well-formed UTF-8 sequence starting at s[i], or 0 when there is none.
size_t utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}
}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char buf[8];
  for (size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u == 0x7f) {
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
      ++i;
    } else if (u < 0x80) {
      out += text[i++];
    } else if (const size_t n = utf8Length(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // A byte that is not UTF-8: shown by its value, so the message itself stays valid text.
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
      ++i;
    }
  }
  return out;
}

DataError::DataError(std::string file, std::string path, std::string fault)
    : std::runtime_error(printable(file) + ": " + (path.empty() ? "/" : printable(path)) + ": " +
                         printable(fault)),
      file_(printable(file)),
      path_(printable(path)),
      fault_(printable(fault)) {}

namespace {
const Json& J(const void* p) {
  return *static_cast<const Json*>(p);
}

// Builds the document from the parser's events, keeping track of where it is so that a value
// the parser refuses (a number beyond double range) is reported at its path. Members are added
// without the ordered map's linear search, so an object with many members parses in linear time;
// a member given twice keeps its first place and its last value, as the library's own reader does.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() { return add(Json(nullptr)); }
  bool boolean(bool b) { return add(Json(b)); }
  bool number_integer(Json::number_integer_t v) { return add(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(Json(v)); }
  bool number_float(Json::number_float_t v, const std::string&) { return add(Json(v)); }
  bool string(std::string& s) { return add(Json(std::move(s))); }
  bool binary(Json::binary_t& b) { return add(Json(std::move(b))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(std::string& k) {
    levels_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return close(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    failed_ = true;
    position_ = position;
    outOfRange_ = ex.id >= 400 && ex.id < 500;
    message_ = ex.what();
    return false;
  }

  bool failed() const { return failed_; }
  size_t position() const { return position_; }
  bool outOfRange() const { return outOfRange_; }
  const std::string& message() const { return message_; }
  // Where the value being read when the parser stopped was going.
  std::string currentPath() const {
    std::string p;
    for (const Level& l : levels_) p += l.step;
    if (!levels_.empty()) p += nextStep(levels_.back());
    return p;
  }

 private:
  struct Level {
    Json* value;
    std::string step;  // the path step from the enclosing level to this one
    std::string key;   // objects: the member being read
    std::unordered_map<std::string, size_t> index;  // objects with many members: name -> place
  };
  using Members = std::vector<std::pair<const std::string, Json>>;
  static constexpr size_t kIndexFrom = 16;

  static std::string nextStep(const Level& l) {
    return "/" + (l.value->is_array() ? std::to_string(l.value->size()) : l.key);
  }

  Json* add(Json v) {
    if (levels_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& l = levels_.back();
    if (l.value->is_array()) {
      l.value->push_back(std::move(v));
      return &l.value->back();
    }
    Members& members = l.value->get_ref<Json::object_t&>();
    if (members.size() >= kIndexFrom && l.index.empty())
      for (size_t i = 0; i < members.size(); ++i) l.index.emplace(members[i].first, i);
    size_t at = members.size();
    if (!l.index.empty()) {
      if (auto it = l.index.find(l.key); it != l.index.end()) at = it->second;
    } else {
      for (size_t i = 0; i < members.size(); ++i)
        if (members[i].first == l.key) at = i;
    }
    if (at < members.size()) {
      members[at].second = std::move(v);
      return &members[at].second;
    }
    if (!l.index.empty()) l.index.emplace(l.key, members.size());
    if (members.size() == members.capacity()) grow(members);
    members.emplace_back(l.key, std::move(v));
    return &members.back().second;
  }

  // A member's name is const, so the vector would copy its members to grow: every value below
  // them, level by level, recursing once a level. They are moved instead, names copied alone.
  static void grow(Members& members) {
    Members bigger;
    bigger.reserve(std::max<size_t>(4, members.size() * 2));
    for (auto& m : members) bigger.emplace_back(m.first, std::move(m.second));
    members.swap(bigger);
  }

  bool open(Json container) {
    std::string step = levels_.empty() ? std::string() : nextStep(levels_.back());
    Json* slot = add(std::move(container));
    levels_.push_back(Level{slot, std::move(step), {}, {}});
    return true;
  }

  bool close() {
    levels_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Level> levels_;
  bool failed_ = false;
  bool outOfRange_ = false;
  size_t position_ = 0;
  std::string message_;
};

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

std::string DataView::path() const {
  std::vector<const Place*> steps;
  for (const Place* p = place_.get(); p; p = p->parent.get()) steps.push_back(p);
  std::string out;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    out += '/';
    out += (*it)->isIndex ? std::to_string((*it)->index) : (*it)->key;
  }
  return out;
}

void DataView::fail(const std::string& fault) const {
  throw DataError(*file_, path(), fault);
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
  auto step = std::make_shared<Place>();
  step->parent = place_;
  step->index = i;
  step->isIndex = true;
  return DataView(doc_, &j[i], std::move(step), file_);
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
  auto step = std::make_shared<Place>();
  step->parent = place_;
  step->key = std::string(key);
  return DataView(doc_, &*it, std::move(step), file_);
}

std::vector<std::string> DataView::keys() const {
  std::vector<std::string> out;
  const Json& j = J(json_);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

std::string DataView::dump() const {
  // Bytes that are not UTF-8 are shown replaced rather than refused: this text is for messages.
  return J(json_).dump(-1, ' ', false, Json::error_handler_t::replace);
}

DataView DataView::parse(std::string text, std::string fileName) {
  auto doc = std::make_shared<Doc>();
  auto file = std::make_shared<const std::string>(std::move(fileName));
  // Before the parser: it would stop at a NUL byte and drop what follows unseen, build values
  // of any depth for copies and writers that recurse once a level, and hold a huge string twice
  // before anyone could refuse it.
  if (const auto f = checkJsonText(text, {kMaxNesting, kMaxStringBytes})) {
    const TextPlaces places(text);
    throw DataError(*file,
                    "line " + std::to_string(places.line(f->offset)) + ", column " +
                        std::to_string(places.column(f->offset)),
                    f->fault);
  }
  DocumentBuilder builder(doc->root);
  Json::sax_parse(text, &builder);
  if (builder.failed()) {
    std::string what = builder.message();
    if (builder.outOfRange()) {
      // Well-formed text the parser still cannot hold, such as a number beyond double range.
      const auto pos = what.find("] ");
      throw DataError(*file, builder.currentPath(),
                      pos == std::string::npos ? what : what.substr(pos + 2));
    }
    // Turn the byte offset into a line and column a person can find.
    size_t line = 1, col = 1;
    const size_t upto = std::min<size_t>(builder.position(), text.size());
    for (size_t i = 0; i + 1 < upto; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    const auto pos = what.find("syntax error");
    throw DataError(*file, "line " + std::to_string(line) + ", column " + std::to_string(col),
                    pos == std::string::npos ? what : what.substr(pos));
  }
  const void* root = &doc->root;
  return DataView(std::move(doc), root, nullptr, std::move(file));
}

DataView DataView::parseFile(const std::string& path) {
  std::string error;
  std::optional<std::string> text = readTextFile(path, kMaxFileBytes, &error);
  if (!text) throw DataError(path, "", error.empty() ? "cannot open the file" : error);
  return parse(std::move(*text), path);
}

std::string DataView::asName() const {
  std::string s = asString();
  if (s.size() > kMaxNameBytes)
    fail("a name of " + std::to_string(s.size()) + " bytes, longer than the " +
         std::to_string(kMaxNameBytes) + " a name may have");
  return s;
}

}  // namespace eng
