// The object-stream reader against streams from the writer and against damaged ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

namespace eng::nrbf {
namespace {

// "Node" has an int32 and a reference to another node; the root also holds an int array and
// an array of nodes with runs of nulls of each encoded length.
ClassInfo nodeClass(int32_t lib) {
  return ClassInfo{"Node",
                   false,
                   lib,
                   {MemberInfo{"value", BinaryType::Primitive, PrimitiveType::Int32, "", 0},
                    MemberInfo{"next", BinaryType::Class, PrimitiveType::None, "Node", lib}}};
}

ClassInfo holderClass() {
  // The closing 2 is the library id that sample() receives from its second nextId() call. Taking
  // ids there in a different order would break this link.
  return ClassInfo{"Holder",
                   true,
                   0,
                   {MemberInfo{"ints", BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0},
                    MemberInfo{"nodes", BinaryType::Class, PrimitiveType::None, "Node[]", 2}}};
}

// Builds a Holder that refers to an int array and a node array, with the two nodes written last.
// Every reference therefore points to an object that comes later in the stream, except none of the
// ids is used before it is reserved, so the reader has to resolve references after reading the
// objects.
std::vector<uint8_t> sample() {
  Writer w;
  const int32_t root = w.nextId(), lib = w.nextId();
  w.header(root);
  w.library(lib, "Sample, Version=1.0.0.0");
  w.beginClass(root, holderClass());
  const int32_t ints = w.nextId(), nodes = w.nextId();
  w.reference(ints);
  w.reference(nodes);
  const std::vector<int32_t> values{7, -1, 2147483647};
  w.int32Array(ints, values);
  const int32_t a = w.nextId(), b = w.nextId();
  // The length adds up to 308: node a at index 0, nulls at 1 to 306, node b at 307. The runs of 1,
  // 5 and 300 take different encodings, as 300 does not fit in a one-byte count.
  w.classArray(nodes, 1 + 1 + 5 + 300 + 1, "Node", lib);
  w.reference(a);
  w.nulls(1);
  w.nulls(5);
  w.nulls(300);
  w.reference(b);
  w.beginClass(a, nodeClass(lib));
  w.int32(10);
  w.reference(b);
  w.beginClass(b, nodeClass(lib));  // the second node refers to the first one's description
  w.int32(20);
  w.null();
  w.messageEnd();
  return w.bytes();
}

TEST(NrbfReader, ReadsWhatTheWriterWrote) {
  const std::vector<uint8_t> bytes = sample();
  const Document d = Reader::read(bytes);
  const Object* root = d.find(d.rootId());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(d.classOf(*root).name, "Holder");
  ASSERT_NE(d.libraryName(2), nullptr);
  EXPECT_EQ(*d.libraryName(2), "Sample, Version=1.0.0.0");

  // A member that refers to an object holds just its id; find() turns that id into the object.
  const Object* ints = d.find(d.member(*root, "ints")->ref);
  ASSERT_NE(ints, nullptr);
  ASSERT_EQ(ints->kind, Object::Kind::PrimitiveArray);
  std::vector<int64_t> got;
  for (const Value& v : d.values(*ints)) got.push_back(v.integer);
  EXPECT_EQ(got, (std::vector<int64_t>{7, -1, 2147483647}));

  const Object* nodes = d.find(d.member(*root, "nodes")->ref);
  ASSERT_NE(nodes, nullptr);
  const auto elems = d.values(*nodes);
  ASSERT_EQ(elems.size(), 308u);
  EXPECT_EQ(elems[0].kind, Value::Kind::Reference);
  for (size_t i = 1; i < 307; ++i) EXPECT_TRUE(elems[i].isNull()) << i;
  const Object* first = d.find(elems[0].ref);
  const Object* second = d.find(elems[307].ref);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(d.classOf(*second).name, "Node");
  EXPECT_EQ(d.member(*first, "value")->integer, 10);
  // Node b is reached both through the array and through a's next, and both ways must lead to one
  // object id.
  EXPECT_EQ(d.member(*first, "next")->ref, second->id);
  EXPECT_EQ(d.member(*second, "value")->integer, 20);
  EXPECT_TRUE(d.member(*second, "next")->isNull());
}

TEST(NrbfReader, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = sample();
  // The cuts go from no bytes at all to a stream lacking only its last byte, the message end. The
  // full length is left out because it is valid.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_THROW(Reader::read(cut), FormatError) << "cut to " << n << " bytes";
  }
}

void putI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  // Overwrites four bytes in place, lowest byte first, so the stream keeps its length. For example
  // 1000000, which is 0x000F4240, becomes 40 42 0F 00. The caller must pass an offset with four
  // bytes left after it.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// A stream of a header, a library and one Node whose value and reference follow.
std::vector<uint8_t> oneNode(const std::function<void(Writer&)>& members) {
  Writer w;
  // Id 1 is both the root and the node, and id 2 is the library, so callers use ids from 3 up for
  // further objects. No message end is added here; the callback writes it when the case needs one.
  w.header(1);
  w.library(2, "L");
  w.beginClass(1, nodeClass(2));
  members(w);
  return w.bytes();
}

// The stream is built by a function, so each one is made only when its row is run.
struct Fault {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  const char* expected;  // part of the error text
};

TEST(NrbfReader, RefusesDamagedStreams) {
  const std::vector<Fault> faults = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "empty"},
      {"no header", [] { return std::vector<uint8_t>{12, 2, 0, 0, 0, 0}; }, "header"},
      {"version 2.0",
       [] {
         auto b = sample();
         // The major version sits at offset 9, after the record kind (1 byte), the root id (4) and
         // the header id (4).
         putI32(b, 9, 2);
         return b;
       },
       "version 2.0"},
      {"unknown record kind",
       [] {
         auto b = sample();
         // The last byte is the message end's record kind. Its replacement 0x30 is 48 in decimal,
         // the number in the expected text.
         b.back() = 0x30;
         return b;
       },
       "unknown record kind 48"},
      {"bytes after the end",
       [] {
         auto b = sample();
         b.push_back(0);
         return b;
       },
       "follow the message end"},
      {"no message end",
       [] {
         auto b = oneNode([](Writer& w) {
           w.int32(1);
           w.null();
         });
         return b;
       },
       "ends inside"},
      {"dangling reference",
       [] {
         auto b = oneNode([](Writer& w) {
           w.int32(1);
           // References may point forward, as they do in sample(), so a missing target can be
           // known only once the stream's objects have been read.
           w.reference(99);
           w.messageEnd();
         });
         return b;
       },
       "object 99, which never appears"},
      {"duplicate id",
       [] {
         return oneNode([](Writer& w) {
           w.int32(1);
           w.reference(3);
           w.beginClass(3, nodeClass(2));
           w.int32(2);
           w.null();
           // The first object with id 3 is what the root's reference points to; this second one
           // reuses the id.
           w.beginClass(3, nodeClass(2));
           w.int32(3);
           w.null();
           w.messageEnd();
         });
       },
       "object id 3 appears twice"},
      {"root never written",
       [] {
         Writer w;
         w.header(5);
         w.library(2, "L");
         w.beginClass(1, nodeClass(2));
         w.int32(1);
         w.null();
         w.messageEnd();
         return w.bytes();
       },
       "root object 5 never appears"},
      {"array longer than the stream",
       [] {
         Writer w;
         w.header(1);
         w.int32Array(1, std::vector<int32_t>{1, 2});
         w.messageEnd();
         auto b = w.bytes();
         // Offset 22 is the array length: 17 header bytes, then the record kind (1) and the array
         // id (4). The stream now claims a million ints, four million bytes, where only two
         // follow.
         putI32(b, 22, 1000000);
         return b;
       },
       "longer than the rest of the stream"},
      {"null run longer than its array",
       [] {
         Writer w;
         w.header(1);
         w.library(2, "L");
         w.classArray(1, 3, "Node", 2);
         w.nulls(4);
         w.messageEnd();
         return w.bytes();
       },
       "a run of 4 nulls where 3 values remain"},
      {"class record not yet seen",
       [] {
         auto b = oneNode([](Writer& w) {
           w.int32(1);
           w.null();
           w.messageEnd();
         });
         // Rewrite the stream as one class-with-id object pointing at a missing description.
         std::vector<uint8_t> s(b.begin(), b.begin() + 17 + 7);  // header and library
         // Record kind 1 holds its own object id, here 1, and the id of an earlier object whose
         // class description it reuses, here 7, which no object has. The 7 library bytes kept
         // above are the kind, a four-byte id, a length byte and the letter L.
         s.push_back(1);
         for (int32_t v : {1, 7})
           for (int i = 0; i < 4; ++i) s.push_back(static_cast<uint8_t>(v >> (8 * i)));
         return s;
       },
       "class record 7, which has not appeared"},
      {"undeclared library",
       [] {
         Writer w;
         w.header(1);
         w.beginClass(1, nodeClass(9));
         w.int32(1);
         w.null();
         w.messageEnd();
         return w.bytes();
       },
       "library 9, which is never declared"},
      {"nesting without end",
       [] {
         return oneNode([](Writer& w) {
           w.int32(0);
           // Each of the 200 nodes begins where the previous one's next member belongs, so every
           // one adds a level and the chain goes far past the limit of 64. The single null after
           // the loop fills the innermost next.
           for (int32_t id = 3; id < 3 + 200; ++id) {
             w.beginClass(id, nodeClass(2));  // written in place of the reference
             w.int32(id);
           }
           w.null();
         });
       },
       "nested deeper than 64"},
      {"huge member count",
       [] {
         // The count lands at offset 34: 24 bytes of header and library, 1 for the kind, 4 for the
         // id and 5 for the length byte and letters of the name. It is raised to 1,073,741,824
         // members.
         auto b = oneNode([](Writer& w) {
           w.int32(1);
           w.null();
           w.messageEnd();
         });
         // The member count follows the record kind, the id and the name "Node".
         putI32(b, 24 + 1 + 4 + 5, 1 << 30);
         return b;
       },
       "allowed"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    try {
      Reader::read(f.make());
      // This records a failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      // Matching the text shows that the stream was refused for the fault the row planted and not
      // for some other damage.
      EXPECT_NE(std::string(e.what()).find(f.expected), std::string::npos) << e.what();
    }
  }
}

TEST(NrbfReader, LimitsBoundWhatAStreamMayClaim) {
  ReadLimits tight;
  // A limit of 100 is below the 308 array elements, while the default limits accept the same
  // bytes, so the refusal comes from the limit alone.
  tight.maxValues = 100;
  EXPECT_THROW(Reader::read(sample(), tight), FormatError);  // 308 array elements
  EXPECT_NO_THROW(Reader::read(sample()));
}

}  // namespace
}  // namespace eng::nrbf
