/*
 * Appends records to one byte buffer in the order of the calls, with numbers lowest byte first. A
 * stream starts with header() and ends with messageEnd(); nothing here checks that order, nor that
 * the announced number of members or elements follows. The list of described classes and the id
 * counter belong to the current stream.
 */
#include "platform/nrbf/nrbf_writer.h"

namespace eng::nrbf {

// All three are reset together: a class left in described_ would make the next stream refer to a
// description it does not contain.
void Writer::clear() {
  out_.clear();
  described_.clear();
  lastId_ = 0;
}

void Writer::i32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(u >> (8 * i)));
}

// The counterpart of the reader's length decoding: 200 is written as C8 01, that is 72 with the
// continuation bit and then 1. The loop tests at its end so that an empty string still gets its
// zero length byte.
void Writer::lpString(std::string_view s) {
  auto len = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = len & 0x7F;
    len >>= 7;
    if (len) b |= 0x80;
    u8(b);
  } while (len);
  out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::header(int32_t rootId) {
  record(RecordType::SerializedStreamHeader);
  i32(rootId);
  i32(-1);  // header id: plain object streams carry no headers
  i32(1);
  i32(0);
}

void Writer::library(int32_t id, std::string_view name) {
  record(RecordType::BinaryLibrary);
  i32(id);
  lpString(name);
}

void Writer::beginClass(int32_t id, const ClassInfo& c) {
  // The name alone decides whether a class is known. An object whose name matches must have the
  // same members as the first, because readers apply that first description to it.
  for (const auto& [name, first] : described_) {
    if (name == c.name) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(first);
      return;
    }
  }
  described_.emplace_back(c.name, id);
  record(c.system ? RecordType::SystemClassWithMembersAndTypes
                  : RecordType::ClassWithMembersAndTypes);
  i32(id);
  lpString(c.name);
  i32(static_cast<int32_t>(c.members.size()));
  for (const MemberInfo& m : c.members) lpString(m.name);
  for (const MemberInfo& m : c.members) u8(static_cast<uint8_t>(m.type));
  for (const MemberInfo& m : c.members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        u8(static_cast<uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        lpString(m.className);
        break;
      case BinaryType::Class:
        lpString(m.className);
        i32(m.libraryId);
        break;
      default:
        break;
    }
  }
  if (!c.system) i32(c.libraryId);
}

// No record kind is written, since the class description already tells the reader that an Int32
// stands here.
void Writer::int32(int32_t v) {
  i32(v);
}

void Writer::reference(int32_t id) {
  record(RecordType::MemberReference);
  i32(id);
}

void Writer::null() {
  record(RecordType::ObjectNull);
}

void Writer::classArray(int32_t id, uint32_t length, std::string_view elementClass,
                        int32_t libraryId) {
  record(RecordType::BinaryArray);
  i32(id);
  u8(static_cast<uint8_t>(BinaryArrayType::Single));
  i32(1);  // rank
  i32(static_cast<int32_t>(length));
  u8(static_cast<uint8_t>(BinaryType::Class));
  lpString(elementClass);
  i32(libraryId);
}

// Picks the shortest form for the run: one null takes 1 byte, 255 take 2, and 256 need the 5-byte
// form because the count no longer fits in a byte.
void Writer::nulls(uint32_t count) {
  if (count == 0) return;
  if (count == 1) {
    null();
  } else if (count < 256) {
    record(RecordType::ObjectNullMultiple256);
    u8(static_cast<uint8_t>(count));
  } else {
    record(RecordType::ObjectNullMultiple);
    i32(static_cast<int32_t>(count));
  }
}

void Writer::int32Array(int32_t id, std::span<const int32_t> values) {
  record(RecordType::ArraySinglePrimitive);
  i32(id);
  i32(static_cast<int32_t>(values.size()));
  u8(static_cast<uint8_t>(PrimitiveType::Int32));
  // Grows the buffer once and fills it by index, which spares a capacity check for each byte.
  const size_t at = out_.size();
  out_.resize(at + values.size() * 4);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto u = static_cast<uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) out_[at + i * 4 + b] = static_cast<uint8_t>(u >> (8 * b));
  }
}

void Writer::messageEnd() {
  record(RecordType::MessageEnd);
}

}  // namespace eng::nrbf
