#pragma once
// A strict reader of object streams. It trusts nothing in the bytes: every length, count and id
// is checked against what remains of the input and against the limits before anything is
// allocated for it; unknown record kinds, a missing header or message end, bytes after the end,
// duplicate ids, references to ids that never appear and nesting deeper than the limit are all
// refused with a FormatError naming the byte offset and the fault. What the objects must look
// like (class and member names) is for the caller to check against its own layout.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/nrbf/nrbf_document.h"

namespace eng::nrbf {

class FormatError : public std::runtime_error {
 public:
  FormatError(size_t offset, const std::string& what);
  size_t offset() const { return offset_; }

 private:
  size_t offset_;
};

struct ReadLimits {
  size_t maxObjects = 1u << 20;   // objects and arrays
  size_t maxValues = 1u << 21;    // member values and array elements, all objects together
  size_t maxMembers = 1024;       // members of one class
  size_t maxStringBytes = 16384;  // one name
  int maxDepth = 64;              // objects written inside other objects' records
};

class Reader {
 public:
  static Document read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

 private:
  class Parser;
};

}  // namespace eng::nrbf
