#pragma once
// A decoded object stream: its class descriptions, its objects by id and their member values.
// Everything refers to objects by the stream's ids; references have been checked to resolve.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf_format.h"

namespace eng::nrbf {

struct MemberInfo {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
  std::string className;                          // SystemClass and Class members
  int32_t libraryId = 0;                          // Class members
};

struct ClassInfo {
  std::string name;
  bool system = false;    // a class of the platform's own library (no library record)
  int32_t libraryId = 0;  // user classes
  std::vector<MemberInfo> members;
};

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  int32_t ref = 0;  // Reference: the id of the object referred to
  union {
    int64_t integer = 0;  // Boolean, Byte, the integers; DateTime and TimeSpan ticks
    double real;          // Single and Double
  };

  bool isNull() const { return kind == Kind::Null; }
  bool isInt32() const { return kind == Kind::Primitive && primitive == PrimitiveType::Int32; }
};

struct Object {
  enum class Kind : uint8_t { Class, ObjectArray, PrimitiveArray };
  Kind kind = Kind::Class;
  int32_t id = 0;
  int32_t classIndex = -1;  // Class: index into Document::classes()
  // Arrays: what the elements are declared as.
  BinaryType elementType = BinaryType::Object;
  PrimitiveType elementPrimitive = PrimitiveType::None;
  std::string elementClass;
  int32_t elementLibraryId = 0;
  // Member values in declaration order, or array elements.
  uint32_t first = 0, count = 0;
};

class Document {
 public:
  int32_t rootId() const { return rootId_; }
  const Object* find(int32_t id) const;
  const std::vector<Object>& objects() const { return objects_; }
  const std::vector<ClassInfo>& classes() const { return classes_; }
  const ClassInfo& classOf(const Object& o) const { return classes_[o.classIndex]; }
  std::span<const Value> values(const Object& o) const {
    return {values_.data() + o.first, o.count};
  }
  // The library name behind an id; null when the stream declared none with it.
  const std::string* libraryName(int32_t id) const;
  // The value of a class object's member by name; null when the class has no such member.
  const Value* member(const Object& o, std::string_view name) const;

 private:
  friend class Reader;
  int32_t rootId_ = 0;
  std::vector<ClassInfo> classes_;
  std::vector<Object> objects_;
  std::vector<Value> values_;
  std::vector<std::pair<int32_t, uint32_t>> byId_;  // sorted (id, index into objects_)
  // Ids from one counter are dense: then an id indexes this table directly (kNoObject where
  // none has that id). Empty when the ids are too sparse for it.
  static constexpr uint32_t kNoObject = 0xFFFFFFFF;
  std::vector<uint32_t> dense_;
  std::vector<std::pair<int32_t, std::string>> libraries_;
};

}  // namespace eng::nrbf
