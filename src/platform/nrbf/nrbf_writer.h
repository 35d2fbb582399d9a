#pragma once
// Writes object streams record by record. The caller decides the object graph and its order; the
// writer encodes records, describes each class in full the first time an object of it is written
// (later objects of the class refer to that first record) and hands out ids from one counter,
// objects and libraries alike, as the format's own serialiser does.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/nrbf_document.h"

namespace eng::nrbf {

class Writer {
 public:
  int32_t nextId() { return ++lastId_; }

  void header(int32_t rootId);
  void library(int32_t id, std::string_view name);
  // Starts an object of class `c`; its member values follow in declaration order: int32() for
  // Int32 members, reference() or null() for the others.
  void beginClass(int32_t id, const ClassInfo& c);
  void int32(int32_t v);
  void reference(int32_t id);
  void null();
  // A single-dimension array of class instances; `length` elements follow, each a reference()
  // or part of a nulls() run.
  void classArray(int32_t id, uint32_t length, std::string_view elementClass, int32_t libraryId);
  void nulls(uint32_t count);
  void int32Array(int32_t id, std::span<const int32_t> values);
  void messageEnd();

  const std::vector<uint8_t>& bytes() const { return out_; }
  // Starts again, keeping the buffer's capacity.
  void clear();

 private:
  void u8(uint8_t v) { out_.push_back(v); }
  void i32(int32_t v);
  void lpString(std::string_view s);
  void record(RecordType t) { u8(static_cast<uint8_t>(t)); }

  std::vector<uint8_t> out_;
  std::vector<std::pair<std::string, int32_t>> described_;  // class name -> its first object
  int32_t lastId_ = 0;
};

}  // namespace eng::nrbf
