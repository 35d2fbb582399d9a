/*
 * Turns a byte stream into a Document in one forward pass, then serves lookups on the result.
 * Reader::read hands an empty Document to a Parser, whose run() checks the header, loops over the
 * top-level records and ends in finish(). Objects nest by recursion: objectRecord() reads an
 * object, its slots are read by slot(), and slot() calls objectRecord() again for an object
 * written in place. All of them share one cursor, pos_, which moves forward only. References may
 * point ahead, so they are collected on the way and resolved in finish(), which also builds the id
 * lookup that Document::find needs.
 */
#include "platform/nrbf/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace eng::nrbf {

// The offset goes both into the text, as in "at byte 12: ...", and into its own field, so a caller
// can use it without parsing the message.
FormatError::FormatError(size_t offset, const std::string& what)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + what), offset_(offset) {}

// Uses whichever index finish() built: the direct table when it is filled, otherwise a binary
// search. The returned pointer leads into objects_ and lasts only as long as the document keeps
// that storage.
const Object* Document::find(int32_t id) const {
  if (!dense_.empty()) {
    // Ids are signed, so zero and negative ones must be turned away before the cast to an unsigned
    // index.
    if (id <= 0 || static_cast<size_t>(id) >= dense_.size()) return nullptr;
    const uint32_t i = dense_[static_cast<size_t>(id)];
    return i == kNoObject ? nullptr : &objects_[i];
  }
  // Pairs order by id first and index second, so pairing the id with index 0 finds the first entry
  // with that id, whatever its index. This needs byId_ sorted, which finish() does when it leaves
  // dense_ empty.
  auto it = std::lower_bound(byId_.begin(), byId_.end(), std::pair<int32_t, uint32_t>(id, 0));
  if (it == byId_.end() || it->first != id) return nullptr;
  return &objects_[it->second];
}

// A linear search gives a single answer because the parser refuses a library id declared twice.
const std::string* Document::libraryName(int32_t id) const {
  for (const auto& [libId, name] : libraries_)
    if (libId == id) return &name;
  return nullptr;
}

// Position i in the class's member list is also position i in the object's value range, since
// classObject() reserves one value per member in declaration order. Should two members share a
// name, the first is returned. Arrays have no members and give null.
const Value* Document::member(const Object& o, std::string_view name) const {
  if (o.kind != Object::Kind::Class) return nullptr;
  const ClassInfo& c = classOf(o);
  for (size_t i = 0; i < c.members.size(); ++i)
    if (c.members[i].name == name) return &values_[o.first + i];
  return nullptr;
}

namespace {
bool isFixedSizeValue(PrimitiveType t) {
  return primitiveSize(t) > 0;
}
}  // namespace

// One pass over the bytes. Object values are laid out in one flat list: an object's range is
// reserved before its members are read, so objects written inside it append after the range.
class Reader::Parser {
 public:
  // The lists are references to the document's own vectors, so parsing fills the document directly
  // and nothing is copied at the end. The document and the limits must both outlive the parser.
  Parser(std::span<const uint8_t> in, const ReadLimits& limits, Document& doc)
      : in_(in),
        lim_(limits),
        doc_(doc),
        classes_(doc.classes_),
        objects_(doc.objects_),
        values_(doc.values_),
        byId_(doc.byId_),
        libraries_(doc.libraries_) {}

  // Returns the root id after the whole stream has been read and checked; any failure leaves by
  // exception. Reaching the end of the bytes does not end the loop: without a message end record,
  // the next recordType() call fails.
  int32_t run() {
    if (in_.empty()) fail(0, "the stream is empty");
    if (static_cast<RecordType>(in_[0]) != RecordType::SerializedStreamHeader)
      fail(0, "not an object stream: it does not start with a header record");
    ++pos_;
    // The header is four 32-bit fields after the kind byte: root id, header id, major and minor
    // version. They must be read in this order, as each read moves the cursor.
    const int32_t root = i32("the header");
    (void)i32("the header");  // header id: unused by plain object streams
    const int32_t major = i32("the header"), minor = i32("the header");
    if (major != 1 || minor != 0)
      fail(1, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    if (root == 0) fail(1, "the header names no root object");
    // Every object record takes at least nine bytes and every value one: reserving that much
    // up front spares the regrowth of the lists while reading.
    objects_.reserve(std::min(lim_.maxObjects, in_.size() / 9));
    byId_.reserve(objects_.capacity());
    values_.reserve(std::min(lim_.maxValues, in_.size() / 4));
    for (;;) {
      const size_t at = pos_;
      const RecordType t = recordType();
      if (t == RecordType::MessageEnd) break;
      if (t == RecordType::BinaryLibrary) {
        library(at);
      } else if (isObjectRecord(t)) {
        objectRecord(t, at);
      } else {
        fail(at, "a " + std::string(recordTypeName(t)) + " record cannot stand at the top level");
      }
    }
    if (pos_ != in_.size())
      fail(pos_, std::to_string(in_.size() - pos_) + " bytes follow the message end");
    // Runs last because it needs the full list of objects, references and libraries.
    finish(root);
    return root;
  }

 private:
  [[noreturn]] void fail(size_t at, const std::string& why) const { throw FormatError(at, why); }
  size_t remaining() const { return in_.size() - pos_; }
  // Compares against what is left instead of adding n to pos_, so a huge n cannot wrap round. pos_
  // never passes the end of the input, which keeps remaining() from underflowing.
  void need(size_t n, const char* what) const {
    if (remaining() < n) fail(pos_, std::string("the stream ends inside ") + what);
  }
  uint8_t u8(const char* what) {
    need(1, what);
    return in_[pos_++];
  }
  // Builds the number byte by byte, lowest first, so the result does not depend on the host's byte
  // order: the bytes 01 02 give 1 + 2 * 256 = 513.
  uint64_t le(int bytes, const char* what) {
    need(static_cast<size_t>(bytes), what);
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(bytes);
    return v;
  }
  int32_t i32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(le(4, what))); }

  // A count that the rest of the stream must be able to hold, at `minBytes` each.
  uint32_t count(const char* what, size_t minBytes, size_t limit) {
    const size_t at = pos_;
    const int32_t n = i32(what);
    if (n < 0) fail(at, std::string("negative count in ") + what);
    if (static_cast<size_t>(n) > limit)
      fail(at, std::string(what) + " has " + std::to_string(n) + " entries, more than the " +
                   std::to_string(limit) + " allowed");
    // Dividing the remainder avoids an overflowing product. With 11 bytes left and 2 bytes per
    // entry, 5 entries pass and 6 are refused. Callers pass minBytes 0 where entries may take less
    // than a byte each, as in a run of nulls, and then only the limit applies.
    if (minBytes > 0 && static_cast<size_t>(n) > remaining() / minBytes)
      fail(at, std::string(what) + " claims " + std::to_string(n) +
                   " entries, more than the rest of the stream holds");
    return static_cast<uint32_t>(n);
  }

  // Reads a length in groups of seven bits, lowest group first, where the top bit of a byte says
  // that another follows, and then that many bytes. The bytes AC 02 give 44 + (2 << 7) = 300. The
  // string's bytes are kept as they are, with no check of their encoding.
  std::string lpString(const char* what) {
    const size_t at = pos_;
    uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = u8(what);
      // The fifth byte starts at bit 28, so only its low three bits fit in a non-negative 32-bit
      // length. The mask also covers the continuation bit, which ends the loop at five bytes and
      // keeps the shift below 32.
      if (shift == 28 && (b & 0xF8) != 0) fail(at, std::string("bad string length in ") + what);
      len |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (len > lim_.maxStringBytes)
      fail(at, std::string("a name of ") + std::to_string(len) + " bytes in " + what +
                   ", more than the " + std::to_string(lim_.maxStringBytes) + " allowed");
    need(len, what);
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), len);
    pos_ += len;
    return s;
  }

  // Checks the upper bound only; whether a kind is allowed at this point is for the caller to
  // decide.
  RecordType recordType() {
    const size_t at = pos_;
    const uint8_t b = u8("a record");
    if (b > static_cast<uint8_t>(RecordType::ArraySingleString))
      fail(at, "unknown record kind " + std::to_string(b));
    return static_cast<RecordType>(b);
  }

  // The kinds that objectRecord() can read, and its switch must stay in step with this one. Class
  // records without member types and string records are left out, so both run() and slot() refuse
  // them.
  static bool isObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
        return true;
      default:
        return false;
    }
  }

  // Called from run() and from slot(), since library records may stand between top-level records
  // or just before a value.
  void library(size_t at) {
    const int32_t id = i32("a library record");
    if (id == 0) fail(at, "library id 0");
    std::string name = lpString("a library record");
    for (const auto& l : libraries_)
      if (l.first == id) fail(at, "library id " + std::to_string(id) + " declared twice");
    libraries_.emplace_back(id, std::move(name));
  }

  // Lets through only types with a known size. primitive() and primitiveArray() rely on this: a
  // size of zero would read nothing in the first and divide by zero in the second.
  PrimitiveType primitiveType(const char* what) {
    const size_t at = pos_;
    const auto t = static_cast<PrimitiveType>(u8(what));
    if (!isFixedSizeValue(t))
      fail(at, "primitive type " + std::to_string(static_cast<int>(t)) + " in " + what +
                   " is not supported");
    return t;
  }

  // Widens each type to the 64-bit field of Value. The signed types are cast to their own width
  // first so that the sign extends: the byte FF becomes -1 as SByte but 255 as Byte. A UInt64
  // above the signed range shows as a negative integer with the same bits, and a Boolean keeps its
  // raw byte.
  Value primitive(PrimitiveType t, const char* what) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = t;
    const int size = primitiveSize(t);
    const uint64_t raw = le(size, what);
    switch (t) {
      case PrimitiveType::Single: {
        const auto bits = static_cast<uint32_t>(raw);
        float f;
        static_assert(sizeof f == sizeof bits);
        std::memcpy(&f, &bits, sizeof f);
        v.real = f;
        break;
      }
      case PrimitiveType::Double:
        std::memcpy(&v.real, &raw, sizeof v.real);
        break;
      case PrimitiveType::SByte:
        v.integer = static_cast<int8_t>(raw);
        break;
      case PrimitiveType::Int16:
        v.integer = static_cast<int16_t>(raw);
        break;
      case PrimitiveType::Int32:
        v.integer = static_cast<int32_t>(raw);
        break;
      default:  // unsigned kinds, booleans and 64-bit values keep their bits
        v.integer = static_cast<int64_t>(raw);
        break;
    }
    return v;
  }

  // Appends n null values and returns the index of the first. If an outer object with two members
  // takes values 0 and 1, an object with three members written inside it gets 2 to 4. The limit is
  // tested before the list grows. Growing may move the list, so callers hold indexes, not
  // references, across reads that can nest.
  uint32_t reserveValues(uint32_t n, size_t at) {
    if (values_.size() + n > lim_.maxValues)
      fail(at, "more than " + std::to_string(lim_.maxValues) + " values in the stream");
    const auto first = static_cast<uint32_t>(values_.size());
    values_.resize(values_.size() + n);
    return first;
  }

  // Registers the object before its contents are read, so an outer object comes before those
  // nested in it. Duplicate ids are not looked for here; finish() finds them in one go. The result
  // is an index because objects_ may move as it grows.
  uint32_t newObject(int32_t id, Object::Kind kind, size_t at) {
    if (id == 0) fail(at, "object id 0");
    if (objects_.size() >= lim_.maxObjects)
      fail(at, "more than " + std::to_string(lim_.maxObjects) + " objects in the stream");
    Object o;
    o.kind = kind;
    o.id = id;
    objects_.push_back(std::move(o));
    const auto index = static_cast<uint32_t>(objects_.size() - 1);
    byId_.emplace_back(id, index);
    return index;
  }

  // Reads a full class description and returns the id in it, which belongs both to the class
  // record and to the object whose values follow. The layout is by column: all names, then all
  // type bytes, then the extra details of those members that need them, and for user classes a
  // library id at the end.
  int32_t classInfo(RecordType t, size_t at) {
    const bool system = t == RecordType::SystemClassWithMembersAndTypes;
    ClassInfo c;
    const int32_t id = i32("a class record");
    c.name = lpString("a class name");
    c.system = system;
    // A member takes at least two bytes, one for the length of its name and one for its type, so
    // an inflated count fails before the resize.
    const uint32_t n = count("a class's member list", 2, lim_.maxMembers);
    c.members.resize(n);
    for (MemberInfo& m : c.members) m.name = lpString("a member name");
    for (MemberInfo& m : c.members) {
      const size_t typeAt = pos_;
      const uint8_t bt = u8("a member type");
      if (bt > static_cast<uint8_t>(BinaryType::PrimitiveArray))
        fail(typeAt, "unknown member type " + std::to_string(bt));
      m.type = static_cast<BinaryType>(bt);
    }
    for (MemberInfo& m : c.members) {
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          m.primitive = primitiveType("a member's type");
          break;
        case BinaryType::SystemClass:
          m.className = lpString("a member's class name");
          break;
        case BinaryType::Class:
          m.className = lpString("a member's class name");
          m.libraryId = i32("a member's class");
          break;
        default:
          break;
      }
    }
    if (!system) c.libraryId = i32("a class record");
    classes_.push_back(std::move(c));
    const auto classIndex = static_cast<int32_t>(classes_.size() - 1);
    // Entered before the object's members are read, so an object nested in the very first instance
    // can already refer to this description.
    metadata_[id] = classIndex;
    (void)at;
    return id;
  }

  // An object record whose kind byte has been read; returns its id.
  int32_t objectRecord(RecordType t, size_t at) {
    switch (t) {
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const int32_t id = classInfo(t, at);
        classObject(id, static_cast<int32_t>(classes_.size() - 1), at);
        return id;
      }
      case RecordType::ClassWithId: {
        const int32_t id = i32("a class record");
        const int32_t meta = i32("a class record");
        // Only ids of full descriptions are in the map. An object written with this short form
        // cannot serve as the description for another.
        auto it = metadata_.find(meta);
        if (it == metadata_.end())
          fail(at, "object " + std::to_string(id) + " refers to class record " +
                       std::to_string(meta) + ", which has not appeared");
        classObject(id, it->second, at);
        return id;
      }
      case RecordType::BinaryArray:
        return binaryArray(at);
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = i32("an array record");
        // No minimum size is given because the element type comes after the count;
        // primitiveArray() compares the length with the remaining bytes once the type is known.
        const uint32_t n = count("an array", 0, lim_.maxValues);
        const PrimitiveType p = primitiveType("an array record");
        primitiveArray(id, n, p, at);
        return id;
      }
      case RecordType::ArraySingleObject: {
        const int32_t id = i32("an array record");
        const uint32_t n = count("an array", 0, lim_.maxValues);
        const uint32_t index = newObject(id, Object::Kind::ObjectArray, at);
        objects_[index].elementType = BinaryType::Object;
        elements(index, n, at);
        return id;
      }
      default:
        fail(at, "a " + std::string(recordTypeName(t)) + " record is not supported here");
    }
  }

  // Reads one value per member, as the class description dictates: primitive members are bare
  // bytes without a record kind, all others are records read by slot().
  void classObject(int32_t id, int32_t classIndex, size_t at) {
    const uint32_t index = newObject(id, Object::Kind::Class, at);
    const auto n = static_cast<uint32_t>(classes_[classIndex].members.size());
    const uint32_t first = reserveValues(n, at);
    objects_[index].classIndex = classIndex;
    objects_[index].first = first;
    objects_[index].count = n;
    for (uint32_t i = 0; i < n; ++i) {
      // Copied out: reading a nested object may add classes and move the list.
      const BinaryType type = classes_[classIndex].members[i].type;
      const PrimitiveType prim = classes_[classIndex].members[i].primitive;
      if (type == BinaryType::Primitive) {
        values_[first + i] = primitive(prim, "a member value");
      } else {
        // slot() fills a local because a nested object can grow values_ and move it, which would
        // leave a reference to the element dangling.
        Value v;
        slot(v, 1);
        values_[first + i] = v;
      }
    }
  }

  // Reads the general array record, where kind, rank and element type are spelled out. Only one
  // length is read, which is why the rank must be 1. Primitive elements take the same path as the
  // dedicated primitive array record.
  int32_t binaryArray(size_t at) {
    const int32_t id = i32("an array record");
    const size_t kindAt = pos_;
    const uint8_t kind = u8("an array record");
    if (kind != static_cast<uint8_t>(BinaryArrayType::Single))
      fail(kindAt, "array kind " + std::to_string(kind) + " is not supported (single arrays only)");
    const int32_t rank = i32("an array record");
    if (rank != 1) fail(kindAt, "arrays of rank " + std::to_string(rank) + " are not supported");
    const uint32_t n = count("an array", 0, lim_.maxValues);
    const size_t typeAt = pos_;
    const uint8_t bt = u8("an array's element type");
    if (bt > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      fail(typeAt, "unknown element type " + std::to_string(bt));
    const auto type = static_cast<BinaryType>(bt);
    if (type == BinaryType::Primitive) {
      const PrimitiveType p = primitiveType("an array's element type");
      primitiveArray(id, n, p, at);
      return id;
    }
    if (type == BinaryType::String || type == BinaryType::StringArray)
      fail(typeAt, "string arrays are not supported");
    const uint32_t index = newObject(id, Object::Kind::ObjectArray, at);
    objects_[index].elementType = type;
    if (type == BinaryType::PrimitiveArray) {
      objects_[index].elementPrimitive = primitiveType("an array's element type");
    } else if (type == BinaryType::SystemClass) {
      objects_[index].elementClass = lpString("an array's element class");
    } else if (type == BinaryType::Class) {
      objects_[index].elementClass = lpString("an array's element class");
      objects_[index].elementLibraryId = i32("an array's element class");
    }
    elements(index, n, at);
    return id;
  }

  void primitiveArray(int32_t id, uint32_t n, PrimitiveType p, size_t at) {
    const auto size = static_cast<size_t>(primitiveSize(p));
    // Tested before anything is allocated: ten Int32 values need 40 bytes, and with 39 left 39 / 4
    // = 9, so the array is refused. The loop for Int32 below reads without further bounds checks
    // on the strength of this test.
    if (n > remaining() / size)
      fail(at,
           "an array of " + std::to_string(n) + " values is longer than the rest of the stream");
    const uint32_t index = newObject(id, Object::Kind::PrimitiveArray, at);
    const uint32_t first = reserveValues(n, at);
    objects_[index].elementType = BinaryType::Primitive;
    objects_[index].elementPrimitive = p;
    objects_[index].first = first;
    objects_[index].count = n;
    if (p == PrimitiveType::Int32) {  // the common case, without a switch per value
      const uint8_t* b = in_.data() + pos_;
      for (uint32_t i = 0; i < n; ++i, b += 4) {
        Value& v = values_[first + i];
        v.kind = Value::Kind::Primitive;
        v.primitive = p;
        v.integer = static_cast<int32_t>(
            static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
      }
      pos_ += static_cast<size_t>(n) * 4;
      return;
    }
    for (uint32_t i = 0; i < n; ++i) values_[first + i] = primitive(p, "an array");
  }

  // A run of nulls fills several elements from one record. With five elements and two read, slot()
  // may cover at most three; a run of three moves i from 2 to 5 and ends the loop.
  void elements(uint32_t index, uint32_t n, size_t at) {
    const uint32_t first = reserveValues(n, at);
    objects_[index].first = first;
    objects_[index].count = n;
    for (uint32_t i = 0; i < n;) {
      Value v;
      const uint32_t covered = slot(v, n - i);
      values_[first + i] = v;  // nulls beyond the first stay as reserved: null
      i += covered;
    }
  }

  // One value that is a record: a reference, a null (several, in arrays), a boxed primitive or
  // an object written in place. Returns how many elements it covers.
  uint32_t slot(Value& out, uint32_t maxCover) {
    for (;;) {
      const size_t at = pos_;
      const RecordType t = recordType();
      switch (t) {
        case RecordType::BinaryLibrary:
          library(at);
          continue;  // a library may precede the object that first needs it
        case RecordType::MemberReference: {
          const int32_t id = i32("a reference");
          if (id == 0) fail(at, "reference to id 0");
          out.kind = Value::Kind::Reference;
          out.ref = id;
          // The target may come later in the stream, so only the id and offset are noted. Objects
          // written in place need no entry, as they exist once read.
          references_.emplace_back(id, at);
          return 1;
        }
        case RecordType::ObjectNull:
          out = Value{};
          return 1;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          const uint32_t n = t == RecordType::ObjectNullMultiple256
                                 ? u8("a null run")
                                 : count("a null run", 0, maxCover);
          // A run of zero would leave elements() looping without progress, and a longer one would
          // pass the end of the range. For a class member maxCover is 1, so only a run of one is
          // accepted there.
          if (n == 0 || n > maxCover)
            fail(at, "a run of " + std::to_string(n) + " nulls where " + std::to_string(maxCover) +
                         " values remain");
          out = Value{};
          return n;
        }
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType p = primitiveType("a boxed value");
          out = primitive(p, "a boxed value");
          return 1;
        }
        default:
          if (!isObjectRecord(t))
            fail(at, "a " + std::string(recordTypeName(t)) + " record cannot stand for a value");
          // Bounds the recursion and so the use of the call stack. Top-level objects are at depth
          // 0, so with a limit of 64 the 64th nested level is read and the 65th refused. A throw
          // skips the decrement, which does no harm because the parser is then abandoned.
          if (++depth_ > lim_.maxDepth)
            fail(at, "objects nested deeper than " + std::to_string(lim_.maxDepth));
          out.kind = Value::Kind::Reference;
          out.ref = objectRecord(t, at);
          --depth_;
          return 1;
      }
    }
  }

  // Builds the id index first, because the root and reference checks after it go through
  // Document::find. Libraries are checked here too, so a class may appear before the library it
  // names.
  void finish(int32_t root) {
    int32_t maxId = 0;
    bool positive = true;
    for (const auto& e : byId_) {
      positive = positive && e.first > 0;
      maxId = std::max(maxId, e.first);
    }
    // The table may have about two slots per object plus 64 spare: with 100 objects, ids up to 264
    // still use it. A single huge id therefore cannot force a huge allocation, and any id below 1
    // also selects the sorted list.
    if (positive && static_cast<size_t>(maxId) <= 2 * byId_.size() + 64) {
      doc_.dense_.assign(static_cast<size_t>(maxId) + 1, Document::kNoObject);
      for (const auto& [id, index] : byId_) {
        uint32_t& slot = doc_.dense_[static_cast<size_t>(id)];
        if (slot != Document::kNoObject)
          fail(pos_, "object id " + std::to_string(id) + " appears twice");
        slot = index;
      }
    } else {
      std::sort(byId_.begin(), byId_.end());
      // After sorting, equal ids are neighbours, so comparing each entry with the one before finds
      // every duplicate.
      for (size_t i = 1; i < byId_.size(); ++i)
        if (byId_[i].first == byId_[i - 1].first)
          fail(pos_, "object id " + std::to_string(byId_[i].first) + " appears twice");
    }
    if (!doc_.find(root)) fail(pos_, "the root object " + std::to_string(root) + " never appears");
    // Reports the offset of the reference itself, where the other checks in this function can only
    // give the end of the stream.
    for (const auto& [id, at] : references_)
      if (!doc_.find(id))
        fail(at, "reference to object " + std::to_string(id) + ", which never appears");
    auto hasLibrary = [&](int32_t id) { return doc_.libraryName(id) != nullptr; };
    for (const ClassInfo& c : classes_) {
      if (!c.system && !hasLibrary(c.libraryId))
        fail(pos_, "class " + c.name + " names library " + std::to_string(c.libraryId) +
                       ", which is never declared");
      for (const MemberInfo& m : c.members)
        if (m.type == BinaryType::Class && !hasLibrary(m.libraryId))
          fail(pos_, "member " + m.name + " of " + c.name + " names library " +
                         std::to_string(m.libraryId) + ", which is never declared");
    }
  }

  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  const ReadLimits& lim_;
  Document& doc_;
  std::vector<ClassInfo>& classes_;
  std::vector<Object>& objects_;
  std::vector<Value>& values_;
  std::vector<std::pair<int32_t, uint32_t>>& byId_;
  std::vector<std::pair<int32_t, std::string>>& libraries_;
  std::unordered_map<int32_t, int32_t> metadata_;       // class record's id -> class index
  std::vector<std::pair<int32_t, size_t>> references_;  // (id, offset) to check at the end
  int depth_ = 0;
};

// The document is filled in place and returned only if run() succeeds; when it throws, the partly
// filled one is destroyed with the stack frame.
Document Reader::read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  Document d;
  Parser p(bytes, limits, d);
  d.rootId_ = p.run();
  return d;
}

}  // namespace eng::nrbf
