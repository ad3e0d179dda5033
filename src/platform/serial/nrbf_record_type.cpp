/*
 * Maps a record's leading byte to its name with a single switch and returns a view of a string
 * literal, so the result owns nothing and stays valid for the whole run.
 */
#include "platform/serial/nrbf_record_type.h"

namespace velkora {

std::string_view NrbfRecordTypeName(uint8_t type) {
  // The enum has uint8_t as its fixed underlying type, so casting any byte is well defined, even
  // one without an enumerator. The switch has no default, which lets a compiler warn when an
  // enumerator is added without a name.
  switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case NrbfRecordType::ClassWithId:
      return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers:
      return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString:
      return "BinaryObjectString";
    case NrbfRecordType::BinaryArray:
      return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference:
      return "MemberReference";
    case NrbfRecordType::ObjectNull:
      return "ObjectNull";
    case NrbfRecordType::MessageEnd:
      return "MessageEnd";
    case NrbfRecordType::BinaryLibrary:
      return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject:
      return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString:
      return "ArraySingleString";
    case NrbfRecordType::MethodCall:
      return "MethodCall";
    case NrbfRecordType::MethodReturn:
      return "MethodReturn";
  }
  // Reached for 18 to 20 and for 23 and up. The empty result lets a caller tell an unknown byte
  // from a named one.
  return "";
}

}  // namespace velkora
