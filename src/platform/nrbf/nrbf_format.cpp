/*
 * Answers two questions about the format's enumerations, how many bytes a primitive type takes in
 * the stream and what to call a record kind in an error message, through plain switches that keep
 * no state.
 */
#include "platform/nrbf/nrbf_format.h"

namespace eng::nrbf {

int primitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Zero stands for any type without a case above. The reader takes a size above zero as its
    // test of whether a type can be read, so adding a case here also makes the reader accept that
    // type and divide by its size.
    default:
      return 0;
  }
}

std::string_view recordTypeName(RecordType t) {
  switch (t) {
    case RecordType::SerializedStreamHeader:
      return "header";
    case RecordType::ClassWithId:
      return "class-with-id";
    case RecordType::SystemClassWithMembers:
      return "system-class-with-members";
    case RecordType::ClassWithMembers:
      return "class-with-members";
    case RecordType::SystemClassWithMembersAndTypes:
      return "system-class-with-members-and-types";
    case RecordType::ClassWithMembersAndTypes:
      return "class-with-members-and-types";
    case RecordType::BinaryObjectString:
      return "string";
    case RecordType::BinaryArray:
      return "array";
    case RecordType::MemberPrimitiveTyped:
      return "boxed-primitive";
    case RecordType::MemberReference:
      return "reference";
    case RecordType::ObjectNull:
      return "null";
    case RecordType::MessageEnd:
      return "message-end";
    case RecordType::BinaryLibrary:
      return "library";
    case RecordType::ObjectNullMultiple256:
      return "null-run";
    case RecordType::ObjectNullMultiple:
      return "long-null-run";
    case RecordType::ArraySinglePrimitive:
      return "primitive-array";
    case RecordType::ArraySingleObject:
      return "object-array";
    case RecordType::ArraySingleString:
      return "string-array";
  }
  // Reached only by a value that matches no case, such as a raw byte cast to the enumeration.
  // There is no default label, so compilers that check switches over enumerations can point out a
  // kind left without a name.
  return "unknown";
}

}  // namespace eng::nrbf
